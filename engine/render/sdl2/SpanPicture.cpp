/*
 * Turns a picture into per-row runs of pixels that are not clear, then blends those runs onto
 * 32-bit target rows. The constructor scans the rows once and fills the run list, the row index
 * and two parallel pixel stores; blending only reads them. An untinted draw hands the
 * premultiplied store to drawSpanRows, while a tinted one walks the straight store here pixel by
 * pixel. Both first cut the drawn area down to source, picture and clip, because the row loops do
 * no bounds checks of their own.
 */
#include "engine/render/sdl2/SpanPicture.h"

#include "engine/render/sdl2/SpanRows.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

uint32_t channel(uint32_t pixel, int shift) { return (pixel >> shift) & 0xffu; }

// SDL's tinted blend of one pixel: the source's colour and alpha are scaled by the tint's
// (divided by 255, rounded down), then each colour is source * alpha / 255 + target * (255 -
// alpha) / 255 and the alpha alpha + target's alpha * (255 - alpha) / 255.
uint32_t tintedPixel(uint32_t target, uint32_t source, SDL_Color mod) {
    // Alpha 128 under a tint alpha of 128 gives 128 * 128 / 255 = 64, so the target keeps 191 /
    // 255 of itself.
    const uint32_t alpha = (source >> 24) * mod.a / 255;
    const uint32_t rest = 255 - alpha;
    // Lowest byte first, so that index c matches the shift 8 * c.
    const uint32_t tint[3] = {mod.b, mod.g, mod.r};
    uint32_t out = (alpha + (target >> 24) * rest / 255) << 24;
    for (int c = 0; c < 3; ++c) {
        const uint32_t colour = channel(source, 8 * c) * tint[c] / 255;
        out |= (colour * alpha / 255 + channel(target, 8 * c) * rest / 255) << (8 * c);
    }
    return out;
}

// For alpha 1 to 254 the stored alpha comes out one lower: 128 gives 255 * 128 >> 8 = 127. The
// plain blend relies on this, taking 254 - 127 = 127 as the target's share; 255 stays whole and
// marks an opaque pixel.
uint32_t premultiply(uint32_t pixel) {
    const uint32_t alpha = pixel >> 24;
    if (alpha == 255) return pixel;
    uint32_t out = ((255 * alpha) >> 8) << 24;
    for (int shift = 0; shift < 24; shift += 8) out |= ((channel(pixel, shift) * alpha) >> 8) << shift;
    return out;
}

bool isWhiteOpaque(SDL_Color c) { return c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255; }

}  // namespace

SpanPicture::SpanPicture(const uint32_t* pixels, int width, int height, int pitch)
    : width_(std::max(width, 0)), height_(std::max(height, 0)) {
    SDL_assert(width_ <= 0xffff && "SpanPicture: a row's runs hold 16-bit places; split wider pictures");
    rowRuns_.reserve(static_cast<std::size_t>(height_) + 1);
    for (int y = 0; y < height_; ++y) {
        rowRuns_.push_back(static_cast<uint32_t>(runs_.size()));
        addRow(pixels + static_cast<std::ptrdiff_t>(y) * pitch);
    }
    // The closing entry gives the last row an end too; a row without runs has two equal entries.
    rowRuns_.push_back(static_cast<uint32_t>(runs_.size()));
}

std::unique_ptr<SpanPicture> SpanPicture::fromTarget(SDL_Renderer* renderer, SDL_Texture* target, int width,
                                                     int height) {
    if (width <= 0 || height <= 0) return nullptr;
    std::vector<uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    SDL_Texture* before = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, target);
    const int read = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4);
    // The previous target is put back before the result is checked, so a failed read leaves it
    // restored as well.
    SDL_SetRenderTarget(renderer, before);
    if (read != 0) return nullptr;
    return std::make_unique<SpanPicture>(pixels.data(), width, height, width);
}

std::size_t SpanPicture::bytes() const {
    return rowRuns_.size() * sizeof(uint32_t) + runs_.size() * sizeof(SpanRun) +
           (premultiplied_.size() + straight_.size()) * sizeof(uint32_t);
}

void SpanPicture::addRow(const uint32_t* row) {
    auto opaque = [row](int x) { return (row[x] >> 24) == 255; };
    auto push = [this, row](int from, int to, bool allOpaque) {
        if (to <= from) return;
        SpanRun run;
        run.x = static_cast<uint16_t>(from);
        run.length = static_cast<uint16_t>(to - from);
        // Taken before the pixels are appended; both stores grow in step, so one offset serves
        // both.
        run.offset = static_cast<uint32_t>(premultiplied_.size());
        run.opaque = allOpaque;
        runs_.push_back(run);
        for (int x = from; x < to; ++x) {
            premultiplied_.push_back(premultiply(row[x]));
            straight_.push_back(row[x]);
        }
    };
    int x = 0;
    while (x < width_) {
        if ((row[x] >> 24) == 0) {
            ++x;
            continue;
        }
        // A stretch of pixels that are not clear: its long opaque parts are copied, the rest blended.
        int end = x;
        while (end < width_ && (row[end] >> 24) != 0) ++end;
        int blendFrom = x;
        for (int at = x; at < end;) {
            if (!opaque(at)) {
                ++at;
                continue;
            }
            int opaqueEnd = at;
            while (opaqueEnd < end && opaque(opaqueEnd)) ++opaqueEnd;
            // A shorter opaque stretch stays in the pending blended run, since blendFrom does not
            // move. Ten translucent, 70 opaque and five translucent pixels become runs 0..10
            // blended, 10..80 copied and 80..85 blended.
            if (opaqueEnd - at >= kShortestCopy) {
                push(blendFrom, at, false);
                push(at, opaqueEnd, true);
                blendFrom = opaqueEnd;
            }
            at = opaqueEnd;
        }
        push(blendFrom, end, false);
        x = end;
    }
}

void SpanPicture::tintRow(int row, int from, int to, uint32_t* targetRow, int shiftX, SDL_Color mod) const {
    forEachPart(row, from, to, [&](const SpanRun&, std::size_t at, int start, int count) {
        uint32_t* out = targetRow + (start + shiftX);
        for (int i = 0; i < count; ++i) out[i] = tintedPixel(out[i], straight_[at + i], mod);
    });
}

void SpanPicture::blendOnto(uint32_t* target, int pitch, const Placement& at, SDL_Color mod) const {
    // A picture pixel (px, py) lands on the target at (px + shiftX, py + shiftY).
    const SDL_Rect& clip = at.clip;
    const SDL_Rect& source = at.source;
    const int shiftX = at.x - source.x, shiftY = at.y - source.y;
    // With source.x 10 drawn at x 100, shiftX is 90; a clip starting at 105 makes left 15, which
    // lands on 105.
    const int left = std::max({source.x, 0, clip.x - shiftX});
    const int right = std::min({source.x + source.w, width_, clip.x + clip.w - shiftX});
    const int top = std::max({source.y, 0, clip.y - shiftY});
    const int bottom = std::min({source.y + source.h, height_, clip.y + clip.h - shiftY});
    if (left >= right) return;
    // Tinting needs the straight colours, and opaque runs are blended too, as the tint may lower
    // their alpha.
    if (!isWhiteOpaque(mod)) {
        for (int py = top; py < bottom; ++py)
            tintRow(py, left, right, target + static_cast<std::ptrdiff_t>(py + shiftY) * pitch, shiftX, mod);
        return;
    }
    drawSpanRows(SpanRows{runs_.data(), rowRuns_.data(), premultiplied_.data(), target, pitch, top, bottom, left, right,
                          shiftX, shiftY});
}

}  // namespace engine
