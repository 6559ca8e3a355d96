#!/usr/bin/env python3
"""Makes the level data: Resources/target.xml, Resources/Map/map1.tmx .. map<count>.tmx and
Classes/level/LevelCatalogue.h.

Usage: tools/mapgen/mapgen.py [RESOURCES_DIR]   (default: the repository's Resources folder)

Each map holds the raw path of one level (object group "pathway", objects "1", "2", ...) and
its shooter bases (group "shooter", objects "shooter1", ...), in Tiled's top-left, y-down pixel
coordinates on a 25 x 40 map of 32 px tiles (the 800 x 1280 board). Shapes go by theme:
maps 1-15 horizontal serpentines, 16-30 spirals, 31-45 column serpentines, 46-60 zig-zag rows
and square spirals. Every path is sized for its level's first bunch, kept inside the board's
play area, kept clear of itself and of the shooter bases, and checked before it is written.
The output is deterministic: run it again after changing a shape or a level and commit both.
"""

import math
import os
import sys

sys.dont_write_bytecode = True  # keep the source folder free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import levels  # noqa: E402

BOARD_W, BOARD_H = 800, 1280
TILE = 32
X_MIN, X_MAX = 40, 760          # the play area the paths keep to (design units)
Y_MIN, Y_MAX = 180, 1080         # below the bottom panel, under the top panel
BALL = 57                        # a ball's diameter: 114 dense points
RAW_TOLERANCE = 3.0              # how far the raw polyline may stray from the drawn curve
RAW_MAX_SEGMENT = 96             # longest raw segment (straight stretches)
MAX_RAW_POINTS = 100             # segment 99 must not exist: the game reads 99 as "no break"
SHOOTER_CLEARANCE = 80           # path centre line to a shooter base
SELF_CLEARANCE = 62              # two distant stretches of one path
TUNNEL_LENGTH = 220              # the jump of a path break
ROOM_LATE = 1.35                 # the path length the last level would like, over what its chain needs
# Levels whose path keeps more room than the curve gives, by level number: the path length they
# would like over what the chain needs (as far as the shape and the raw points allow). These are
# the levels the casual skill model lost at the hole in four runs of 24 or more (level 3: ten of
# 80) where the shape has room to give (docs/balance.md):
# room is what lets a player who misses now and then survive a bunch, and a run lost at the hole
# is lost whatever the target.
ROOM_CHANGES = {n: 1.8 for n in (3, 10, 20, 21, 22, 23, 24, 25, 28, 32, 33, 36, 38, 39, 43, 44, 46, 49, 50, 51,
                                 57, 58)}
ROOM_CHANGES[26] = 2.3  # 1.8 still lost it at the hole one run in eight
ROOM_CHANGES[56] = 2.3  # keeps the whole shape for its shorter bunches (levels.py SIZE_CHANGES)

BREAKS = {17: 28, 21: 28, 23: 24, 46: 28, 49: 23, 50: 18, 58: 32}


# The first sixty maps are numbered by theme (1-15, 16-30, 31-45, 46-60) while the level order
# walks the themes three levels at a time; a level added after them takes its own level number,
# so a new level writes a new map file and never another level's.
THEMED_MAPS = 60


def map_number(index):
    if index >= THEMED_MAPS:
        return index + 1
    return 15 * ((index // 3) % 4) + 3 * (index // 12) + (index % 3) + 1


# ---- polyline helpers ---------------------------------------------------------------------------

def line(p, q, step=2.0):
    n = max(1, int(math.dist(p, q) / step))
    return [(p[0] + (q[0] - p[0]) * k / n, p[1] + (q[1] - p[1]) * k / n) for k in range(1, n + 1)]


def arc(cx, cy, r, a0, a1, step=2.0):
    n = max(2, int(abs(a1 - a0) * r / step))
    return [(cx + r * math.cos(a0 + (a1 - a0) * k / n), cy + r * math.sin(a0 + (a1 - a0) * k / n))
            for k in range(1, n + 1)]


def extend(points, more):
    points.extend(more)
    return points


def length(points):
    return sum(math.dist(points[k], points[k + 1]) for k in range(len(points) - 1))


def truncate(points, wanted):
    out = [points[0]]
    run = 0.0
    for k in range(1, len(points)):
        d = math.dist(points[k - 1], points[k])
        if run + d >= wanted:
            t = (wanted - run) / d if d else 0
            out.append((points[k - 1][0] + (points[k][0] - points[k - 1][0]) * t,
                        points[k - 1][1] + (points[k][1] - points[k - 1][1]) * t))
            return out
        run += d
        out.append(points[k])
    return out


def resample(points, spacing):
    """Points every `spacing` units of arc length, ending on the last point."""
    out = [points[0]]
    need = spacing
    run = 0.0
    for k in range(1, len(points)):
        a, b = points[k - 1], points[k]
        d = math.dist(a, b)
        while run + d >= need:
            t = (need - run) / d
            out.append((a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t))
            need += spacing
        run += d
    if math.dist(out[-1], points[-1]) > spacing * 0.3:
        out.append(points[-1])
    else:
        out[-1] = points[-1]
    return out


def simplify(points, tolerance, max_segment):
    """Raw points for a polyline: few on straight stretches, more along curves (Douglas-Peucker),
    then no segment longer than max_segment."""
    keep = [False] * len(points)
    keep[0] = keep[-1] = True
    stack = [(0, len(points) - 1)]
    while stack:
        i, j = stack.pop()
        a, b = points[i], points[j]
        ab = math.dist(a, b)
        worst, worst_k = 0.0, -1
        for k in range(i + 1, j):
            p = points[k]
            if ab == 0:
                d = math.dist(p, a)
            else:
                d = abs((b[0] - a[0]) * (a[1] - p[1]) - (a[0] - p[0]) * (b[1] - a[1])) / ab
            if d > worst:
                worst, worst_k = d, k
        if worst > tolerance:
            keep[worst_k] = True
            stack.append((i, worst_k))
            stack.append((worst_k, j))
    kept = [p for p, k in zip(points, keep) if k]
    out = [kept[0]]
    for q in kept[1:]:
        p = out[-1]
        parts = max(1, math.ceil(math.dist(p, q) / max_segment))
        for t in range(1, parts + 1):
            out.append((p[0] + (q[0] - p[0]) * t / parts, p[1] + (q[1] - p[1]) * t / parts))
    return out


def rounded(corners, radius):
    """A polyline through corners with each inner corner replaced by a quadratic curve. A corner
    given as (x, y, r) uses its own radius r."""
    def xy(c):
        return (c[0], c[1])
    out = [xy(corners[0])]
    for k in range(1, len(corners) - 1):
        p, c, q = xy(corners[k - 1]), xy(corners[k]), xy(corners[k + 1])
        own = corners[k][2] if len(corners[k]) > 2 else radius
        r = min(own, math.dist(p, c) / 2, math.dist(c, q) / 2)
        a = (c[0] + (p[0] - c[0]) * r / math.dist(p, c), c[1] + (p[1] - c[1]) * r / math.dist(p, c))
        b = (c[0] + (q[0] - c[0]) * r / math.dist(c, q), c[1] + (q[1] - c[1]) * r / math.dist(c, q))
        extend(out, line(out[-1], a))
        n = 12
        for j in range(1, n + 1):
            t = j / n
            out.append(((1 - t) ** 2 * a[0] + 2 * (1 - t) * t * c[0] + t * t * b[0],
                        (1 - t) ** 2 * a[1] + 2 * (1 - t) * t * c[1] + t * t * b[1]))
    extend(out, line(out[-1], xy(corners[-1])))
    return out


# ---- shapes ---------------------------------------------------------------------------------------
# Each returns (polyline, shooter positions) in design units (origin bottom left, y up), with the
# polyline as long as the shape allows; the caller cuts it to the length the level needs.

def row_ys(spacing, band_y, gap, margin):
    """Every row that fits above and below the shooters' band, margin inside the play area."""
    top = int((Y_MAX - margin - band_y - gap) // spacing) + 1
    bottom = int((band_y - gap - Y_MIN - margin) // spacing) + 1
    ys_top = [band_y + gap + spacing * k for k in range(top)]
    ys_bottom = [band_y - gap - spacing * k for k in range(bottom)]
    return ys_top, ys_bottom


def shooters_in_row(count, y, xs=(400,), spread=None):
    if count == 1:
        return [(xs[0], y)]
    spread = spread or (260 if count == 2 else 200)
    first = 400 - spread * (count - 1) / 2
    return [(first + spread * k, y) for k in range(count)]


def serpentine(v, row_fn=None):
    """Horizontal rows joined by U-turns at the sides; the shooters sit in a band between the
    upper and the lower block of rows. row_fn gives a row's inner corner points (waves, teeth)."""
    spacing, band_y, gap = v["spacing"], v["band_y"], v["gap"]
    x_left, x_right = X_MIN + v.get("inset_l", 0), X_MAX - v.get("inset_r", 0)
    ys_top, ys_bottom = row_ys(spacing, band_y, gap, v.get("amp", 0))
    ys = sorted(ys_top, reverse=True) + ys_bottom          # travel from the top down
    if v.get("upwards"):
        ys = sorted(ys_bottom) + sorted(ys_top)
    going_right = v.get("start_left", True)
    corners = [((X_MIN if going_right else X_MAX), ys[0])]
    for y in ys:
        x_end = x_right if going_right else x_left
        if corners[-1][1] != y:
            corners.append((corners[-1][0], y))   # down (or up) the side to the next row
        if row_fn:
            corners.extend(row_fn(corners[-1][0], x_end, y))
        corners.append((x_end, y))
        going_right = not going_right
    # The corners at the row ends become U-turns of half the row spacing.
    pts = rounded(corners, spacing / 2)
    return pts, shooters_in_row(v["shooters"], band_y)


def wave(amplitude, bumps):
    def make(x0, x1, y):
        n = max(4, int(abs(x1 - x0) / 16))
        return [(x0 + (x1 - x0) * k / n, y + amplitude * math.sin(math.pi * bumps * k / n)) for k in range(1, n)]
    return make


def zigzag(amplitude, teeth):
    def make(x0, x1, y):
        inner = x0 + (x1 - x0) * 0.08, x1 - (x1 - x0) * 0.08
        out = []
        for k in range(1, 2 * teeth):
            out.append((inner[0] + (inner[1] - inner[0]) * k / (2 * teeth), y + (amplitude if k % 2 else -amplitude), 3))
        return out
    return make


def spiral(v):
    """An elliptical spiral winding inwards round the shooter."""
    cx, cy = v["cx"], v["cy"]
    a0, b0, pitch, inner = v["a"], v["b"], v["pitch"], v["inner"]
    direction = v.get("dir", 1)
    theta0 = v.get("start", math.pi / 2)
    pts = []
    t = 0.0
    while True:
        shrink = pitch * t / (2 * math.pi)
        a, b = a0 - shrink, b0 - shrink
        if min(a, b) < inner:
            break
        ang = theta0 + direction * t
        pts.append((cx + a * math.cos(ang), cy + b * math.sin(ang)))
        t += 2.0 / max(a, b)
    if v["shooters"] == 1:
        shooters = [(cx, cy)]
    else:
        shooters = [(cx, cy + 50), (cx, cy - 50)]
    return pts, shooters


def columns(v):
    """Vertical runs joined by turns at the top and bottom, in a left and a right block; the
    shooters stand in the free middle strip."""
    spacing = v["spacing"]
    strip = v["strip"]                       # half width of the free middle strip
    y_low, y_high = Y_MIN + v.get("inset_b", 0), Y_MAX - v.get("inset_t", 0)
    per_side = v["per_side"]
    left = [400 - strip - spacing * k for k in range(per_side)][::-1]   # outermost first
    right = [400 + strip + spacing * k for k in range(per_side)]
    xs = left + right
    if v.get("start_right"):
        xs = xs[::-1]
    going_up = v.get("start_up", False)
    amp = v.get("wave", 0)
    corners = [(xs[0], Y_MIN if going_up else Y_MAX)]
    for x in xs:
        y_end = y_high if going_up else y_low
        if corners[-1][0] != x:
            corners.append((x, corners[-1][1]))
        if amp:
            y0 = corners[-1][1]
            n = max(4, int(abs(y_end - y0) / 16))
            corners.extend((x + amp * math.sin(math.pi * 3 * j / n), y0 + (y_end - y0) * j / n) for j in range(1, n))
        corners.append((x, y_end))
        going_up = not going_up
    pts = rounded(corners, spacing / 2)
    n = v["shooters"]
    if n == 1:
        shooters = [(400, v.get("shooter_y", 640))]
    elif n == 2:
        shooters = [(400, 470), (400, 810)]
    else:
        shooters = [(400, 380), (400, 640), (400, 900)]
    return pts, shooters


def square_spiral(v):
    """A rectangular spiral with rounded corners winding inwards round the shooter."""
    spacing = v["spacing"]
    x0, x1, y0, y1 = X_MIN + 10, X_MAX - 10, Y_MIN + 10, Y_MAX - 10
    corners = [(x0, y1)]
    if v.get("mirror"):
        corners = [(x1, y1)]
    # legs: right, down, left, up, shrinking by `spacing` each time a side is passed
    left, right, bottom, top = x0, x1, y0, y1
    heading = 0
    while right - left > 2 * v["inner"] and top - bottom > 2 * v["inner"]:
        if heading == 0:
            corners.append((right, top) if not v.get("mirror") else (left, top))
            top -= spacing
        elif heading == 1:
            corners.append((right, bottom) if not v.get("mirror") else (left, bottom))
            if not v.get("mirror"):
                right -= spacing
            else:
                left += spacing
        elif heading == 2:
            corners.append((left, bottom) if not v.get("mirror") else (right, bottom))
            bottom += spacing
        else:
            corners.append((left, top) if not v.get("mirror") else (right, top))
            if not v.get("mirror"):
                left += spacing
            else:
                right -= spacing
        heading = (heading + 1) % 4
    pts = rounded(corners, v.get("corner", 36))
    cx, cy = (left + right) / 2, (bottom + top) / 2
    shooters = [(cx, cy)] if v["shooters"] == 1 else [(cx, cy + 45), (cx, cy - 45)]
    return pts, shooters


def shape_for(index):
    """The shape family and its parameters for a level index (varied by map number)."""
    n = map_number(index)
    theme = (index // 3) % 4 + 1
    k = (n - 1) % 15                    # position inside the theme's fifteen maps
    shooters = 1 + (k % 3 == 2) + (k % 5 == 4)
    if theme == 1:
        v = dict(spacing=(84, 88, 92)[k % 3], band_y=(640, 600, 680, 620, 660)[k % 5], gap=100 + 4 * (k % 3),
                 rows=10, start_left=(k % 2 == 0), upwards=(k % 4 == 3), shooters=shooters,
                 inset_l=(0, 20, 0, 40)[k % 4], inset_r=(0, 0, 30, 10)[k % 4])
        amp = (0, 10, 0, 12, 8)[k % 5]
        v["amp"] = amp
        return serpentine(v, wave(amp, 2 + k % 3) if amp and v["spacing"] - 2 * amp >= SELF_CLEARANCE else None)
    if theme == 2:
        dx = (0, -15, 15)[k % 3]
        cy = (640, 620, 660, 630, 650)[k % 5]
        v = dict(cx=400 + dx, cy=cy, a=360 - abs(dx), b=min(Y_MAX - cy, cy - Y_MIN) - 1,
                 pitch=(70, 72, 74)[k % 3], inner=(110, 115, 120)[k % 3], dir=(1, -1)[k % 2],
                 start=(math.pi / 2, math.pi, 3 * math.pi / 2, 0.0)[k % 4], shooters=1 + (k % 4 == 1))
        if v["shooters"] == 2:
            v["inner"] = 150
        return spiral(v)
    if theme == 3:
        v = dict(spacing=(84, 88)[k % 2], strip=(105, 100, 110)[k % 3], per_side=3,
                 start_right=(k % 2 == 1), start_up=(k % 4 >= 2), wave=(0, 0, 10, 0, 8)[k % 5],
                 inset_t=(0, 30, 0, 60, 0)[k % 5], inset_b=(0, 0, 40, 0, 20)[k % 5], shooters=shooters,
                 shooter_y=(640, 600, 700)[k % 3])
        return columns(v)
    if k % 2 == 0:
        v = dict(spacing=104, band_y=(640, 610, 670)[k % 3], gap=104, rows=8, start_left=(k % 4 == 0),
                 upwards=(k % 3 == 1), shooters=shooters, amp=18)
        return serpentine(v, zigzag(18, (2, 3, 2, 4)[k % 4]))
    v = dict(spacing=(84, 88, 92)[k % 3], inner=100, mirror=(k % 4 == 3), shooters=1 + (k % 3 == 2),
             corner=(30, 40, 36)[k % 3])
    return square_spiral(v)


# ---- checks ---------------------------------------------------------------------------------------

def dense_count(raw, break_segment):
    """Dense path points the game builds from the raw points (twice the whole distance each)."""
    total = 0
    for k in range(len(raw) - 1):
        if k == break_segment:
            continue
        total += int(int(math.dist(raw[k], raw[k + 1])) / 0.5)
    return total


def min_self_distance(points, skip_arc):
    """The closest approach of two stretches of the path that lie more than skip_arc apart along it."""
    arc_at = [0.0]
    for k in range(1, len(points)):
        arc_at.append(arc_at[-1] + math.dist(points[k - 1], points[k]))
    cell = SELF_CLEARANCE
    grid = {}
    for k, p in enumerate(points):
        grid.setdefault((int(p[0] // cell), int(p[1] // cell)), []).append(k)
    best = float("inf")
    for k, p in enumerate(points):
        gx, gy = int(p[0] // cell), int(p[1] // cell)
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                for j in grid.get((gx + dx, gy + dy), ()):
                    if j > k and arc_at[j] - arc_at[k] > skip_arc:
                        best = min(best, math.dist(p, points[j]))
    return best


def make_level_map(index, level):
    balls = level["rollinNum"] + level["totalNum"]
    progress = min(1.0, index / (levels.CURVE_LEVELS - 1))  # a level past the curve stands at its end
    # Early paths are roomier than the chain needs; later ones keep less room, but as much as
    # the shape gives up to ROOM_LATE: room is what lets a player who misses now and then
    # survive a bunch.
    margin = 1.45 - 0.25 * progress
    wanted = balls * BALL / 0.75 * margin
    polyline, shooters = shape_for(index)
    available = length(polyline)
    if available < wanted:
        raise SystemExit("level %d: shape gives %.0f units, needs %.0f" % (index + 1, available, wanted))
    liked = ROOM_CHANGES.get(index + 1, 1.45 - (1.45 - ROOM_LATE) * progress)
    roomy = max(wanted, min(balls * BALL / 0.75 * liked, available - 1.0))
    # A longer path needs more raw points; give back room until the map holds them.
    while True:
        raw = simplify(truncate(polyline, roomy), RAW_TOLERANCE, RAW_MAX_SEGMENT)
        if len(raw) <= MAX_RAW_POINTS - 4 or roomy <= wanted:
            break
        roomy = max(wanted, roomy - 0.02 * wanted)
    break_segment = BREAKS.get(index, 99)
    if break_segment != 99:
        # The tunnel: from raw point k the path jumps straight to the first later point that lies
        # TUNNEL_LENGTH away; the stretch in between is dropped.
        k = break_segment
        j = k + 1
        while math.dist(raw[k], raw[j]) < TUNNEL_LENGTH:
            j += 1
        raw = raw[:k + 1] + raw[j:]
    check(index, raw, shooters, break_segment, balls)
    return raw, shooters, break_segment


def check(index, raw, shooters, break_segment, balls):
    where = "level %d (map %d)" % (index + 1, map_number(index))
    for x, y in raw:
        if not (X_MIN - 0.01 <= x <= X_MAX + 0.01 and Y_MIN - 0.01 <= y <= Y_MAX + 0.01):
            raise SystemExit("%s: point (%.1f, %.1f) leaves the play area" % (where, x, y))
    for k in range(len(raw) - 1):
        if k != break_segment and math.dist(raw[k], raw[k + 1]) > RAW_MAX_SEGMENT + 0.01:
            raise SystemExit("%s: raw segment %d is too long" % (where, k))
    if len(raw) > MAX_RAW_POINTS:
        raise SystemExit("%s: %d raw points, at most %d" % (where, len(raw), MAX_RAW_POINTS))
    dense = dense_count(raw, break_segment)
    if balls * 114 > 0.75 * dense:
        raise SystemExit("%s: %d dense points are too few for %d balls" % (where, dense, balls))
    fine = []
    for k in range(len(raw) - 1):
        if k == break_segment:
            continue
        fine.extend(line(raw[k], raw[k + 1], 4.0))
    for s in shooters:
        d = min(math.dist(s, p) for p in fine)
        if d < SHOOTER_CLEARANCE:
            raise SystemExit("%s: the path passes %.0f units from shooter %s" % (where, d, s))
    d = min_self_distance(fine, 3 * SELF_CLEARANCE)
    if d < SELF_CLEARANCE:
        raise SystemExit("%s: the path comes within %.0f units of itself" % (where, d))


# ---- output ---------------------------------------------------------------------------------------

def number(v):
    text = "%.2f" % v
    return text.rstrip("0").rstrip(".") if "." in text else text


def tmx(raw, shooters, break_segment):
    object_id = 1
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<map version="1.10" tiledversion="1.10.2" orientation="orthogonal" renderorder="right-down" '
             'width="%d" height="%d" tilewidth="%d" tileheight="%d" infinite="0" nextlayerid="3" '
             'nextobjectid="%d">' % (BOARD_W // TILE, BOARD_H // TILE, TILE, TILE, len(raw) + len(shooters) + 1)]
    if break_segment != 99:
        lines += [' <properties>', '  <property name="pathBreak" type="int" value="%d"/>' % break_segment,
                  ' </properties>']
    lines.append(' <objectgroup id="1" name="pathway">')
    for k, (x, y) in enumerate(raw):
        lines.append('  <object id="%d" name="%d" x="%s" y="%s">' % (object_id, k + 1, number(x), number(BOARD_H - y)))
        lines.append('   <point/>')
        lines.append('  </object>')
        object_id += 1
    lines.append(' </objectgroup>')
    lines.append(' <objectgroup id="2" name="shooter">')
    for k, (x, y) in enumerate(shooters):
        lines.append('  <object id="%d" name="shooter%d" x="%s" y="%s">' % (object_id, k + 1, number(x),
                                                                             number(BOARD_H - y)))
        lines.append('   <point/>')
        lines.append('  </object>')
        object_id += 1
    lines.append(' </objectgroup>')
    lines.append('</map>')
    return "\n".join(lines) + "\n"


def catalogue_header():
    """The per-level facts the game and the art generator take from here, as a C++ header."""
    count = levels.LEVEL_COUNT

    def rows(values):
        return "\n".join("    " + ", ".join("%d" % v for v in values[k:k + 12]) + ","
                         for k in range(0, len(values), 12))

    return "\n".join([
        "// LevelCatalogue.h -- the level count and the per-level map facts, for the game and the tools.",
        "// Written by tools/mapgen/mapgen.py with the tile maps it describes: change the generator and run it",
        "// again, never this file.",
        "#pragma once",
        "",
        "namespace LevelCatalogue {",
        "// clang-format off",
        "inline constexpr int kLevelCount = %d;" % count,
        "// Path break value of a level without a break; larger than any path's segment count.",
        "inline constexpr int kNoPathBreak = 99;",
        "",
        "// The N of \"Map/mapN.tmx\" and \"Map/wayN.png\" of each level index: maps are numbered by theme",
        "// (1-15, 16-30, 31-45, 46-60); the level order walks the themes three levels at a time; a level",
        "// after the sixtieth uses its own level number.",
        "inline constexpr int kMapNumbers[kLevelCount] = {",
        rows([map_number(i) for i in range(count)]),
        "};",
        "",
        "// The raw path segment each level's path jumps over (the map's \"pathBreak\"), or kNoPathBreak.",
        "inline constexpr int kPathBreaks[kLevelCount] = {",
        rows([BREAKS.get(i, 99) for i in range(count)]),
        "};",
        "// clang-format on",
        "",
        "}  // namespace LevelCatalogue",
        "",
    ])


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    resources = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "Resources")
    with open(os.path.join(here, "..", "..", "Classes", "level", "LevelCatalogue.h"), "w") as f:
        f.write(catalogue_header())
    os.makedirs(os.path.join(resources, "Map"), exist_ok=True)
    all_levels = levels.all_levels()
    with open(os.path.join(resources, "target.xml"), "w") as f:
        f.write(levels.target_xml(all_levels))
    for index, level in enumerate(all_levels):
        raw, shooters, break_segment = make_level_map(index, level)
        with open(os.path.join(resources, "Map", "map%d.tmx" % map_number(index)), "w") as f:
            f.write(tmx(raw, shooters, break_segment))
        print("level %2d  map%-2d  %3d raw points  %d shooters%s" % (
            index + 1, map_number(index), len(raw), len(shooters),
            "  break at %d" % break_segment if break_segment != 99 else ""))


if __name__ == "__main__":
    main()
