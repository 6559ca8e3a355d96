// The software renderer's own blitter alone: a ball-sized picture (a clear corner, a soft edge,
// an opaque middle) blended onto a 540 x 960 frame, once over and over at one place (the data
// in the cache) and once as 400 different pictures at 400 places (as a frame of level play
// meets them); pixels a second counts the picture's pixels, clear ones too.
#ifdef QUORVEL_HAVE_SDL
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/sdl2/SpanPicture.h"

using namespace engine;

namespace {

constexpr int kFrameWidth = 540, kFrameHeight = 960, kSide = 52;

std::vector<uint32_t> ballPixels(unsigned seed) {
    std::vector<uint32_t> pixels(kSide * kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const double distance = std::hypot(x - kSide / 2.0 + 0.5, y - kSide / 2.0 + 0.5);
            const double edge = 22.0 - distance;
            const uint32_t alpha = edge >= 1 ? 255 : edge <= -3 ? 0 : static_cast<uint32_t>((edge + 3) / 4 * 255);
            pixels[static_cast<std::size_t>(y * kSide + x)] = alpha << 24 | (x * 5 + seed) << 16 | (y * 3) << 8 | 40;
        }
    return pixels;
}

void BM_SpanPictureBlend(benchmark::State& state) {
    const int pictures = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<SpanPicture>> kept;
    for (int i = 0; i < pictures; ++i) {
        const std::vector<uint32_t> pixels = ballPixels(static_cast<unsigned>(i));
        kept.push_back(std::make_unique<SpanPicture>(pixels.data(), kSide, kSide, kSide));
    }
    std::vector<uint32_t> frame(static_cast<std::size_t>(kFrameWidth) * kFrameHeight, 0xff203040u);
    SpanPicture::Placement at;
    at.clip = SDL_Rect{0, 0, kFrameWidth, kFrameHeight};
    at.source = SDL_Rect{0, 0, kSide, kSide};
    int next = 0;
    for (auto _ : state) {
        at.x = (next * 37) % (kFrameWidth - kSide);
        at.y = (next * 53) % (kFrameHeight - kSide);
        kept[static_cast<std::size_t>(next)]->blendOnto(frame.data(), kFrameWidth, at, SDL_Color{255, 255, 255, 255});
        next = (next + 1) % pictures;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
}

BENCHMARK(BM_SpanPictureBlend)->ArgName("pictures")->Arg(1)->Arg(400);

}  // namespace
#endif  // QUORVEL_HAVE_SDL
