#!/usr/bin/env python3
"""Reads 8-bit RGB/RGBA PNG files (no interlace) into RGB rows, with the standard library only.

  png_rgb.py colours FILE            prints the number of distinct colours
  png_rgb.py compare A B             prints the share of pixels whose RGB differ by more than 8
  png_rgb.py size FILE               prints WIDTH HEIGHT
  png_rgb.py pixel FILE X Y [X Y...] prints R G B of each pixel, a line each
  png_rgb.py find FILE R G B TOL     prints X Y COUNT: the middle of the pixels within TOL of the
                                     colour on every channel (COUNT 0 when there is none)
"""
import struct
import sys
import zlib


def read_rgb(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit(f"{path}: not a PNG file")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise SystemExit(f"{path}: only 8-bit RGB or RGBA without interlace is read here")
    bpp = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * bpp
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = previous[i]
            c = previous[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * bpp:x * bpp + 3]) for x in range(width)])
        previous = line
    return width, height, rows


def main():
    if sys.argv[1] == "colours":
        _, _, rows = read_rgb(sys.argv[2])
        print(len({p for row in rows for p in row}))
    elif sys.argv[1] == "compare":
        wa, ha, a = read_rgb(sys.argv[2])
        wb, hb, b = read_rgb(sys.argv[3])
        if (wa, ha) != (wb, hb):
            print(1.0)
            return
        differing = sum(1 for ra, rb in zip(a, b) for pa, pb in zip(ra, rb)
                        if max(abs(x - y) for x, y in zip(pa, pb)) > 8)
        print(differing / (wa * ha))
    elif sys.argv[1] == "size":
        data = open(sys.argv[2], "rb").read()
        print(*struct.unpack(">II", data[16:24]))
    elif sys.argv[1] == "pixel":
        _, _, rows = read_rgb(sys.argv[2])
        points = [int(v) for v in sys.argv[3:]]
        for x, y in zip(points[0::2], points[1::2]):
            print(*rows[y][x])
    elif sys.argv[1] == "find":
        _, _, rows = read_rgb(sys.argv[2])
        colour, tol = [int(v) for v in sys.argv[3:6]], int(sys.argv[6])
        xs, ys = [], []
        for y, row in enumerate(rows):
            for x, p in enumerate(row):
                if all(abs(a - b) <= tol for a, b in zip(p, colour)):
                    xs.append(x)
                    ys.append(y)
        if not xs:
            print(0, 0, 0)
        else:
            print(sum(xs) // len(xs), sum(ys) // len(ys), len(xs))


if __name__ == "__main__":
    main()
