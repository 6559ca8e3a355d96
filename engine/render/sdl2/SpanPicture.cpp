#include "engine/render/sdl2/SpanPicture.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define QUORVEL_SPAN_X86 1
#endif

namespace engine {

namespace {

uint32_t channel(uint32_t pixel, int shift) { return (pixel >> shift) & 0xffu; }

// SDL's plain blend of one pixel, from the premultiplied source: each channel (alpha too) is
// source + target * (255 - alpha) / 256, rounded down; an opaque source replaces the target.
uint32_t plainPixel(uint32_t target, uint32_t premultiplied) {
    // For 0 < alpha < 255 the premultiplied alpha is alpha - 1.
    const uint32_t stored = premultiplied >> 24;
    const uint32_t keep = stored == 255 ? 0 : 254 - stored;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8)
        out |= (channel(premultiplied, shift) + ((channel(target, shift) * keep) >> 8)) << shift;
    return out;
}

// SDL's tinted blend of one pixel: the source's colour and alpha are scaled by the tint's
// (divided by 255, rounded down), then each colour is source * alpha / 255 + target * (255 -
// alpha) / 255 and the alpha alpha + target's alpha * (255 - alpha) / 255.
uint32_t tintedPixel(uint32_t target, uint32_t source, SDL_Color mod) {
    const uint32_t alpha = (source >> 24) * mod.a / 255;
    const uint32_t rest = 255 - alpha;
    const uint32_t tint[3] = {mod.b, mod.g, mod.r};
    uint32_t out = (alpha + (target >> 24) * rest / 255) << 24;
    for (int c = 0; c < 3; ++c) {
        const uint32_t colour = channel(source, 8 * c) * tint[c] / 255;
        out |= (colour * alpha / 255 + channel(target, 8 * c) * rest / 255) << (8 * c);
    }
    return out;
}

void plainBlendScalar(uint32_t* target, const uint32_t* premultiplied, int count) {
    for (int i = 0; i < count; ++i) target[i] = plainPixel(target[i], premultiplied[i]);
}

#ifdef QUORVEL_SPAN_X86
// Four pixels at once: the same arithmetic in 16-bit lanes (a channel times 255 - alpha fits).
void plainBlendSse2(uint32_t* target, const uint32_t* premultiplied, int count) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i most = _mm_set1_epi8(static_cast<char>(254));
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i source = _mm_loadu_si128(reinterpret_cast<const __m128i*>(premultiplied + i));
        const __m128i below = _mm_loadu_si128(reinterpret_cast<const __m128i*>(target + i));
        __m128i alpha = _mm_srli_epi32(source, 24);  // the stored alpha in every byte of its pixel
        alpha = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 8));
        alpha = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16));
        const __m128i keep = _mm_subs_epu8(most, alpha);  // 255 - alpha; 0 for an opaque source
        const __m128i low =
            _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(below, zero), _mm_unpacklo_epi8(keep, zero)), 8);
        const __m128i high =
            _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(below, zero), _mm_unpackhi_epi8(keep, zero)), 8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + i), _mm_add_epi8(_mm_packus_epi16(low, high), source));
    }
    plainBlendScalar(target + i, premultiplied + i, count - i);
}

// Eight pixels at once, for processors that have it (the same pixels as the others).
__attribute__((target("avx2"))) inline __m256i blendEight(__m256i source, __m256i below) {
    const __m256i zero = _mm256_setzero_si256();
    __m256i alpha = _mm256_srli_epi32(source, 24);
    alpha = _mm256_or_si256(alpha, _mm256_slli_epi32(alpha, 8));
    alpha = _mm256_or_si256(alpha, _mm256_slli_epi32(alpha, 16));
    const __m256i keep = _mm256_subs_epu8(_mm256_set1_epi8(static_cast<char>(254)), alpha);
    // Unpacking and packing both work within 128-bit halves, so the pixels keep their order.
    const __m256i low =
        _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(below, zero), _mm256_unpacklo_epi8(keep, zero)), 8);
    const __m256i high =
        _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(below, zero), _mm256_unpackhi_epi8(keep, zero)), 8);
    return _mm256_add_epi8(_mm256_packus_epi16(low, high), source);
}

__attribute__((target("avx2"))) void plainBlendAvx2(uint32_t* target, const uint32_t* premultiplied, int count) {
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i source = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(premultiplied + i));
        const __m256i below = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(target + i));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(target + i), blendEight(source, below));
    }
    if (i == count) return;
    // The last one to seven pixels: the lanes past the end are neither read nor written.
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i mask = _mm256_cmpgt_epi32(_mm256_set1_epi32(count - i), lanes);
    const __m256i source = _mm256_maskload_epi32(reinterpret_cast<const int*>(premultiplied + i), mask);
    const __m256i below = _mm256_maskload_epi32(reinterpret_cast<const int*>(target + i), mask);
    _mm256_maskstore_epi32(reinterpret_cast<int*>(target + i), mask, blendEight(source, below));
}
#endif

using PlainBlend = void (*)(uint32_t*, const uint32_t*, int);

PlainBlend choosePlainBlend() {
#ifdef QUORVEL_SPAN_X86
    return __builtin_cpu_supports("avx2") ? plainBlendAvx2 : plainBlendSse2;
#else
    return plainBlendScalar;
#endif
}

const PlainBlend plainBlend = choosePlainBlend();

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
    rowRuns_.push_back(static_cast<uint32_t>(runs_.size()));
}

std::unique_ptr<SpanPicture> SpanPicture::fromTarget(SDL_Renderer* renderer, SDL_Texture* target, int width,
                                                     int height) {
    if (width <= 0 || height <= 0) return nullptr;
    std::vector<uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    SDL_Texture* before = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, target);
    const int read = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4);
    SDL_SetRenderTarget(renderer, before);
    if (read != 0) return nullptr;
    return std::make_unique<SpanPicture>(pixels.data(), width, height, width);
}

std::size_t SpanPicture::bytes() const {
    return rowRuns_.size() * sizeof(uint32_t) + runs_.size() * sizeof(Run) +
           (premultiplied_.size() + straight_.size()) * sizeof(uint32_t);
}

void SpanPicture::addRow(const uint32_t* row) {
    auto opaque = [row](int x) { return (row[x] >> 24) == 255; };
    auto push = [this, row](int from, int to, bool allOpaque) {
        if (to <= from) return;
        Run run;
        run.x = static_cast<uint16_t>(from);
        run.length = static_cast<uint16_t>(to - from);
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

void SpanPicture::blendRow(int row, int from, int to, uint32_t* targetRow, int shiftX, SDL_Color mod) const {
    const bool tinted = !isWhiteOpaque(mod);
    for (uint32_t r = rowRuns_[row]; r < rowRuns_[row + 1]; ++r) {
        const Run& run = runs_[r];
        if (run.x >= to) break;
        const int start = std::max<int>(run.x, from), end = std::min<int>(run.x + run.length, to);
        if (start >= end) continue;
        const std::size_t at = run.offset + static_cast<std::size_t>(start - run.x);
        const int count = end - start;
        uint32_t* out = targetRow + (start + shiftX);
        if (tinted) {
            for (int i = 0; i < count; ++i) out[i] = tintedPixel(out[i], straight_[at + i], mod);
        } else if (run.opaque) {
            std::memcpy(out, premultiplied_.data() + at, static_cast<std::size_t>(count) * sizeof(uint32_t));
        } else {
            plainBlend(out, premultiplied_.data() + at, count);
        }
    }
}

void SpanPicture::blendOnto(uint32_t* target, int pitch, SDL_Rect clip, SDL_Rect source, int x, int y,
                            SDL_Color mod) const {
    // A picture pixel (px, py) lands on the target at (px + shiftX, py + shiftY).
    const int shiftX = x - source.x, shiftY = y - source.y;
    const int left = std::max({source.x, 0, clip.x - shiftX});
    const int right = std::min({source.x + source.w, width_, clip.x + clip.w - shiftX});
    const int top = std::max({source.y, 0, clip.y - shiftY});
    const int bottom = std::min({source.y + source.h, height_, clip.y + clip.h - shiftY});
    for (int py = top; py < bottom && left < right; ++py) {
        blendRow(py, left, right, target + static_cast<std::ptrdiff_t>(py + shiftY) * pitch, shiftX, mod);
    }
}

}  // namespace engine
