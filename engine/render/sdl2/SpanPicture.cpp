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

// The rows of one blend: row r's runs are runs[rowRuns[r]..rowRuns[r + 1]), for rows top to
// bottom, clipped to the picture's columns from..to; picture pixel (x, y) goes to
// target[(y + shiftY) * pitch + x + shiftX]. Opaque runs are copied, the others blended from
// their premultiplied pixels.
struct Rows {
    const SpanPicture::Run* runs;
    const uint32_t* rowRuns;
    const uint32_t* pixels;
    uint32_t* target;
    std::ptrdiff_t pitch;
    int top, bottom, from, to, shiftX, shiftY;

    // The columns of `run` within from..to: false when none.
    bool part(const SpanPicture::Run& run, int& start, int& count) const {
        start = std::max<int>(run.x, from);
        count = std::min<int>(run.x + run.length, to) - start;
        return count > 0;
    }
    uint32_t* out(int row, int start) const { return target + (row + shiftY) * pitch + (start + shiftX); }
    const uint32_t* in(const SpanPicture::Run& run, int start) const { return pixels + run.offset + (start - run.x); }
};

using PixelsDraw = void (*)(uint32_t* target, const uint32_t* source, int count);

// Every run of the rows: the opaque ones copied by Copy, the others blended by Blend.
template <PixelsDraw Copy, PixelsDraw Blend> inline void drawRows(const Rows& rows) {
    for (int row = rows.top; row < rows.bottom; ++row)
        for (uint32_t r = rows.rowRuns[row]; r < rows.rowRuns[row + 1]; ++r) {
            const SpanPicture::Run& run = rows.runs[r];
            int start = 0, count = 0;
            if (!rows.part(run, start, count)) continue;
            if (run.opaque) {
                Copy(rows.out(row, start), rows.in(run, start), count);
            } else {
                Blend(rows.out(row, start), rows.in(run, start), count);
            }
        }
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

// Copies `count` opaque pixels; the last eight again when the count is not a multiple of eight
// (copying twice gives the same), fewer than eight through a mask.
__attribute__((target("avx2"))) inline void copyAvx2(uint32_t* target, const uint32_t* source, int count) {
    if (count < 8) {
        const __m256i mask = _mm256_cmpgt_epi32(_mm256_set1_epi32(count), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
        _mm256_maskstore_epi32(reinterpret_cast<int*>(target), mask,
                               _mm256_maskload_epi32(reinterpret_cast<const int*>(source), mask));
        return;
    }
    for (int i = 0; i + 8 <= count; i += 8)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(target + i),
                            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + i)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(target + count - 8),
                        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + count - 8)));
}

__attribute__((target("avx2"))) inline __m256i load(const uint32_t* pixels) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels));
}

// Blends `count` pixels; when the count is not a multiple of eight the last eight are blended
// again from the target as it was before (read first), which gives the same pixels, and fewer
// than eight go through a mask: the lanes past the end are neither read nor written.
__attribute__((target("avx2"))) inline void blendAvx2(uint32_t* target, const uint32_t* premultiplied, int count) {
    if (count < 8) {
        const __m256i mask = _mm256_cmpgt_epi32(_mm256_set1_epi32(count), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
        const __m256i source = _mm256_maskload_epi32(reinterpret_cast<const int*>(premultiplied), mask);
        const __m256i below = _mm256_maskload_epi32(reinterpret_cast<const int*>(target), mask);
        _mm256_maskstore_epi32(reinterpret_cast<int*>(target), mask, blendEight(source, below));
        return;
    }
    const __m256i lastSource = load(premultiplied + count - 8), lastBelow = load(target + count - 8);
    int i = 0;
    const __m256i opaque = _mm256_set1_epi32(static_cast<int>(0xff000000u));
    for (; i + 8 <= count; i += 8) {
        const __m256i source = load(premultiplied + i);
        // Eight opaque pixels replace what is below: no need to read it.
        const __m256i out = _mm256_testc_si256(source, opaque) ? source : blendEight(source, load(target + i));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(target + i), out);
    }
    if (i < count)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(target + count - 8), blendEight(lastSource, lastBelow));
}

// The AVX2 loops inlined into the walk over the rows, which is compiled once more for AVX2 here.
__attribute__((target("avx2"), flatten)) void rowsAvx2(const Rows& rows) { drawRows<copyAvx2, blendAvx2>(rows); }

#endif

void copyPortable(uint32_t* target, const uint32_t* source, int count) {
    std::memcpy(target, source, static_cast<std::size_t>(count) * sizeof(uint32_t));
}

#ifdef QUORVEL_SPAN_X86
void rowsPortable(const Rows& rows) { drawRows<copyPortable, plainBlendSse2>(rows); }
#else
void rowsPortable(const Rows& rows) { drawRows<copyPortable, plainBlendScalar>(rows); }
#endif

using RowsBlend = void (*)(const Rows&);

bool hasAvx2() {
#ifdef QUORVEL_SPAN_X86
    __builtin_cpu_init();  // asked while globals are made, maybe before the compiler's own start-up
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

RowsBlend rowsFor(SpanPicture::Kernel kernel) {
#ifdef QUORVEL_SPAN_X86
    if (kernel == SpanPicture::Kernel::Avx2) return rowsAvx2;
#endif
    (void)kernel;
    return rowsPortable;
}

RowsBlend blendRows = rowsFor(hasAvx2() ? SpanPicture::Kernel::Avx2 : SpanPicture::Kernel::Portable);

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

bool SpanPicture::useKernel(Kernel kernel) {
    if (kernel == Kernel::Avx2 && !hasAvx2()) return false;
    blendRows = rowsFor(kernel);
    return true;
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

void SpanPicture::tintRow(int row, int from, int to, uint32_t* targetRow, int shiftX, SDL_Color mod) const {
    forEachPart(row, from, to, [&](const Run&, std::size_t at, int start, int count) {
        uint32_t* out = targetRow + (start + shiftX);
        for (int i = 0; i < count; ++i) out[i] = tintedPixel(out[i], straight_[at + i], mod);
    });
}

void SpanPicture::blendOnto(uint32_t* target, int pitch, const Placement& at, SDL_Color mod) const {
    // A picture pixel (px, py) lands on the target at (px + shiftX, py + shiftY).
    const SDL_Rect& clip = at.clip;
    const SDL_Rect& source = at.source;
    const int shiftX = at.x - source.x, shiftY = at.y - source.y;
    const int left = std::max({source.x, 0, clip.x - shiftX});
    const int right = std::min({source.x + source.w, width_, clip.x + clip.w - shiftX});
    const int top = std::max({source.y, 0, clip.y - shiftY});
    const int bottom = std::min({source.y + source.h, height_, clip.y + clip.h - shiftY});
    if (left >= right) return;
    if (!isWhiteOpaque(mod)) {
        for (int py = top; py < bottom; ++py)
            tintRow(py, left, right, target + static_cast<std::ptrdiff_t>(py + shiftY) * pitch, shiftX, mod);
        return;
    }
    blendRows(Rows{runs_.data(), rowRuns_.data(), premultiplied_.data(), target, pitch, top, bottom, left, right,
                   shiftX, shiftY});
}

}  // namespace engine
