// engine/render/sdl2/SpanPicture.h -- for the SDL backend's kept pictures: a picture stored as
// runs of pixels per row, blended onto a 32-bit frame (0xAARRGGBB or 0xXXRRGGBB words) with the
// same arithmetic as SDL's own blit of a picture with blend mode BLEND, to the bit, but cheaper:
// clear pixels are skipped, long opaque runs copied, and the partly clear ones blended from
// colours multiplied by their alpha ahead of time, four pixels at once.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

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

    // Blends the `source` part of the picture (picture pixels; clipped to the picture) onto
    // `target` (`pitch` words a row) with that part's top left at (x, y), only inside `clip`
    // (target pixels, within the target), as SDL_BlitSurface does: a picture whose tint `mod`
    // is white and opaque as SDL's plain blend, any other as its tinted one.
    void blendOnto(uint32_t* target, int pitch, SDL_Rect clip, SDL_Rect source, int x, int y, SDL_Color mod) const;

    // Opaque stretches at least this long are copied rather than blended (the same pixels).
    static constexpr int kShortestCopy = 4;

private:
    // A stretch of one row that is not wholly clear; the pixels between runs are.
    struct Run {
        uint16_t x = 0, length = 0;
        uint32_t offset = 0;  // into premultiplied_ and straight_
        bool opaque = false;  // every pixel opaque: copied
    };
    void addRow(const uint32_t* row);
    // Blends the picture's pixels from..to of `row` onto `targetRow`, each shiftX further on.
    void blendRow(int row, int from, int to, uint32_t* targetRow, int shiftX, SDL_Color mod) const;

    int width_ = 0, height_ = 0;
    std::vector<uint32_t> rowRuns_;  // row r's runs are runs_[rowRuns_[r], rowRuns_[r + 1])
    std::vector<Run> runs_;
    // The runs' pixels: each channel times alpha over 256 (alpha itself counts as a channel of
    // 255; an opaque pixel as it is), which makes SDL's plain blend one multiply a channel.
    std::vector<uint32_t> premultiplied_;
    std::vector<uint32_t> straight_;  // as given, for tinted blends
};

}  // namespace engine
