#include "engine/render/sdl2/SpanRows.h"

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

using PixelsDraw = void (*)(uint32_t* target, const uint32_t* source, int count);

// Every run of the rows: the opaque ones copied by Copy, the others blended by Blend.
template <PixelsDraw Copy, PixelsDraw Blend> inline void drawRows(const SpanRows& rows) {
    for (int row = rows.top; row < rows.bottom; ++row)
        for (uint32_t r = rows.rowRuns[row]; r < rows.rowRuns[row + 1]; ++r) {
            const SpanRun& run = rows.runs[r];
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
__attribute__((target("avx2"), flatten)) void rowsAvx2(const SpanRows& rows) { drawRows<copyAvx2, blendAvx2>(rows); }

#endif

void copyPortable(uint32_t* target, const uint32_t* source, int count) {
    std::memcpy(target, source, static_cast<std::size_t>(count) * sizeof(uint32_t));
}

#ifdef QUORVEL_SPAN_X86
void rowsPortable(const SpanRows& rows) { drawRows<copyPortable, plainBlendSse2>(rows); }
#else
void rowsPortable(const SpanRows& rows) { drawRows<copyPortable, plainBlendScalar>(rows); }
#endif

using RowsBlend = void (*)(const SpanRows&);

bool hasAvx2() {
#ifdef QUORVEL_SPAN_X86
    __builtin_cpu_init();  // asked while globals are made, maybe before the compiler's own start-up
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

RowsBlend rowsFor(SpanLoop loop) {
#ifdef QUORVEL_SPAN_X86
    if (loop == SpanLoop::Avx2) return rowsAvx2;
#endif
    (void)loop;
    return rowsPortable;
}

RowsBlend chosen = rowsFor(hasAvx2() ? SpanLoop::Avx2 : SpanLoop::Portable);

}  // namespace

void drawSpanRows(const SpanRows& rows) { chosen(rows); }

bool useSpanLoop(SpanLoop loop) {
    if (loop == SpanLoop::Avx2 && !hasAvx2()) return false;
    chosen = rowsFor(loop);
    return true;
}

}  // namespace engine
