// engine/render/sdl2/SpanRows.h -- for SpanPicture: the loops that draw a picture's runs onto a
// 32-bit frame (0xAARRGGBB or 0xXXRRGGBB words), copying the opaque ones and blending the others
// from premultiplied pixels with SDL's plain blend, to the bit: eight pixels at once where the
// processor has AVX2, four (SSE2) or one otherwise, chosen at start.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace engine {

// A stretch of one row of a picture that is not wholly clear (the pixels between runs are).
struct SpanRun {
    uint16_t x = 0, length = 0;
    uint32_t offset = 0;  // into the picture's pixels
    bool opaque = false;  // every pixel opaque: copied
};

// The rows of one blend: row r's runs are runs[rowRuns[r]..rowRuns[r + 1]), for rows top to
// bottom, clipped to the picture's columns from..to; picture pixel (x, y) goes to
// target[(y + shiftY) * pitch + x + shiftX]. Opaque runs are copied, the others blended from
// their premultiplied pixels.
struct SpanRows {
    const SpanRun* runs;
    const uint32_t* rowRuns;
    // The runs' pixels, premultiplied: each channel times alpha over 256, rounded down (alpha
    // itself counting as a channel of 255), an opaque pixel as it is.
    const uint32_t* pixels;
    uint32_t* target;
    std::ptrdiff_t pitch;
    int top, bottom, from, to, shiftX, shiftY;

    // The columns of `run` within from..to: false when none.
    bool part(const SpanRun& run, int& start, int& count) const {
        start = std::max<int>(run.x, from);
        count = std::min<int>(run.x + run.length, to) - start;
        return count > 0;
    }
    uint32_t* out(int row, int start) const { return target + (row + shiftY) * pitch + (start + shiftX); }
    const uint32_t* in(const SpanRun& run, int start) const { return pixels + run.offset + (start - run.x); }
};

// Draws every run of `rows` with the loop in use.
void drawSpanRows(const SpanRows& rows);

// The loops: all give the same pixels. The fastest there is is used; tests make each in turn
// the one used. False when the processor lacks it.
enum class SpanLoop { Portable, Avx2 };
bool useSpanLoop(SpanLoop loop);

}  // namespace engine
