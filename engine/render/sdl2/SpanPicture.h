// engine/render/sdl2/SpanPicture.h -- for the SDL backend's kept pictures: a picture stored as
// runs of pixels per row, blended onto a 32-bit frame (0xAARRGGBB or 0xXXRRGGBB words) with the
// same arithmetic as SDL's own blit of a picture with blend mode BLEND, to the bit, but cheaper:
// clear pixels are skipped, long opaque runs copied, and the rest blended from colours
// multiplied by their alpha ahead of time, eight pixels at once (four without AVX2).
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/sdl2/SpanRows.h"

namespace engine {

class SpanPicture {
public:
    // From `width` x `height` 0xAARRGGBB words of straight (not premultiplied) alpha, `pitch`
    // words a row.
    SpanPicture(const uint32_t* pixels, int width, int height, int pitch);
    // The pixels of a render target of `renderer` that is width x height; null when they cannot
    // be read.
    static std::unique_ptr<SpanPicture> fromTarget(SDL_Renderer* renderer, SDL_Texture* target, int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    // What the picture keeps, in bytes.
    std::size_t bytes() const;

    // Where a picture goes on a target: its `source` part (picture pixels; clipped to the
    // picture) with that part's top left at (x, y), only inside `clip` (target pixels, within
    // the target), as SDL_BlitSurface places it.
    struct Placement {
        SDL_Rect clip{0, 0, 0, 0};
        SDL_Rect source{0, 0, 0, 0};
        int x = 0, y = 0;
    };
    // Blends the picture onto `target` (`pitch` words a row) as SDL_BlitSurface does: with a
    // tint `mod` white and opaque as SDL's plain blend, with any other as its tinted one.
    void blendOnto(uint32_t* target, int pitch, const Placement& at, SDL_Color mod) const;

    // Opaque stretches at least this long are copied rather than blended (the same pixels).
    static constexpr int kShortestCopy = 64;

private:
    void addRow(const uint32_t* row);

    // Calls part(run, offset, start, count) for each run's part within columns from..to of
    // `row`: `count` pixels from column `start`, whose pixels are at `offset` of the runs'.
    template <class Part> void forEachPart(int row, int from, int to, const Part& part) const {
        for (uint32_t r = rowRuns_[row]; r < rowRuns_[row + 1]; ++r) {
            const SpanRun& run = runs_[r];
            if (run.x >= to) break;
            const int start = std::max<int>(run.x, from), end = std::min<int>(run.x + run.length, to);
            if (start < end) part(run, run.offset + static_cast<std::size_t>(start - run.x), start, end - start);
        }
    }
    // Blends the tinted pixels from..to of `row` onto `targetRow`, each shiftX further on.
    void tintRow(int row, int from, int to, uint32_t* targetRow, int shiftX, SDL_Color mod) const;

    int width_ = 0, height_ = 0;
    std::vector<uint32_t> rowRuns_;  // row r's runs are runs_[rowRuns_[r], rowRuns_[r + 1])
    std::vector<SpanRun> runs_;
    // The runs' pixels: each channel times alpha over 256 (alpha itself counts as a channel of
    // 255; an opaque pixel as it is), which makes SDL's plain blend one multiply a channel.
    std::vector<uint32_t> premultiplied_;
    std::vector<uint32_t> straight_;  // as given, for tinted blends
};

}  // namespace engine
