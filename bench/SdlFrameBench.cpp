// One frame of level play at 540 x 960 drawn through the SDL backend, with the cost of one
// opaque full-screen copy of the same size measured in the same run, between the frames, as the
// unit: "copies" is the frame's cost over the copy's; "cpu_ms" the process's CPU per frame, every
// thread's. On SDL's software renderer (an off-screen
// canvas, as headless screenshots draw) and on the accelerated driver where SDL's off-screen
// video driver offers one (an OpenGL of the machine's; the frame is waited for with a read-back
// of one pixel, so the driver's work is in the figure).
#ifdef QUORVEL_HAVE_SDL
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "BenchEnvironment.h"
#include "ChainedLevel.h"
#include "ZigzagMap.h"
#include "desktop/FrameStats.h"
#include "engine/render/sdl2/OffscreenCanvas.h"
#include "engine/render/sdl2/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/View.h"
#include "level/LevelTables.h"
#include "play/PlayScene.h"

using namespace engine;

namespace {

constexpr int kWidth = 540, kHeight = 960;
constexpr int kFramesPerChain = 2000;  // then the chain is laid afresh (untimed)

using Clock = std::chrono::steady_clock;

// A window of SDL's off-screen video driver with an accelerated renderer; null when there is none.
struct OffscreenWindow {
    SDL_Window* window = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
    static std::unique_ptr<OffscreenWindow> open() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
        auto w = std::make_unique<OffscreenWindow>();
        w->window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL);
        SDL_Renderer* r = w->window
                              ? SDL_CreateRenderer(w->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE)
                              : nullptr;
        if (!r) return nullptr;
        w->renderer = std::make_unique<SdlRenderer>(r);
        return w;
    }
    ~OffscreenWindow() {
        renderer.reset();
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

// Waits until the renderer has done what it was given.
void finish(SDL_Renderer* r) {
    SDL_RenderFlush(r);
    uint32_t pixel = 0;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
}

void runFrames(benchmark::State& state, SdlRenderer& renderer, bench::BenchEnvironment& env) {
    Director& director = Director::instance();
    director.getView()->setFrameSize(Size(kWidth, kHeight));
    director.setRenderer(&renderer);
    renderer.setStillLayerCache(state.range(1) != 0);
    renderer.setTurnedPictures(state.range(2) != 0);
    env.writeFile(LevelTables::mapFile(bench::kChainedLevelIndex), bench::zigzagMap(bench::kChainedZigzagRows));
    const int length = static_cast<int>(state.range(0));
    PlayScene* play = bench::startWithChain(length);
    if (!play) {
        state.SkipWithError("the level could not be built");
        return;
    }
    SDL_Renderer* sdl = renderer.sdlRenderer();
    // The unit: an opaque picture the size of the frame copied over it, unscaled.
    std::vector<uint32_t> pattern(static_cast<std::size_t>(kWidth) * kHeight);
    for (std::size_t i = 0; i < pattern.size(); ++i)
        pattern[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
    SDL_Texture* full = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kWidth, kHeight);
    if (!full) {
        state.SkipWithError("no full-screen texture");
        return;
    }
    SDL_UpdateTexture(full, nullptr, pattern.data(), kWidth * 4);
    SDL_SetTextureBlendMode(full, SDL_BLENDMODE_NONE);
    bench::BenchEnvironment::stepFrame();  // the roll-in step hands over to the steady push
    finish(sdl);

    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdl, &info);
    state.SetLabel(info.name ? info.name : "?");
    int frames = 0;
    double cpuSeconds = 0;
    double frameSeconds = 0, copySeconds = 0;
    long long triangles = 0, drawCalls = 0, sdlCalls = 0, stillRedraws = 0, stillHits = 0;
    for (auto _ : state) {
        if (++frames == kFramesPerChain) {
            play = bench::startWithChain(length);
            bench::BenchEnvironment::stepFrame();
            finish(sdl);
            frames = 0;
        }
        const double cpu0 = FrameStats::processCpuSeconds();
        const Clock::time_point t0 = Clock::now();
        bench::BenchEnvironment::stepFrame();
        finish(sdl);
        const Clock::time_point t1 = Clock::now();
        cpuSeconds += FrameStats::processCpuSeconds() - cpu0;
        SDL_RenderCopy(sdl, full, nullptr, nullptr);
        finish(sdl);
        const Clock::time_point t2 = Clock::now();
        const double frame = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(frame);
        frameSeconds += frame;
        copySeconds += std::chrono::duration<double>(t2 - t1).count();
        triangles += renderer.trianglesThisFrame();
        drawCalls += renderer.drawCallsThisFrame();
        sdlCalls += renderer.submittedCallsThisFrame();
        stillRedraws += renderer.stillRedrawsThisFrame();
        stillHits += renderer.stillHitsThisFrame();
    }
    const double n = static_cast<double>(state.iterations());
    if (n > 0) {
        state.counters["cpu_ms"] = cpuSeconds / n * 1e3;
        state.counters["copy_us"] = copySeconds / n * 1e6;
        state.counters["copies"] = frameSeconds / copySeconds;
        state.counters["triangles"] = static_cast<double>(triangles) / n;
        state.counters["draws"] = static_cast<double>(drawCalls) / n;
        state.counters["sdl_calls"] = static_cast<double>(sdlCalls) / n;
        state.counters["still_redraws"] = static_cast<double>(stillRedraws);
        state.counters["still_hits"] = static_cast<double>(stillHits) / n;
    }
    state.counters["turned_kept"] = static_cast<double>(renderer.turnedPicturesKept());
    state.counters["balls"] = static_cast<double>(play->getBalls().size());
    SDL_DestroyTexture(full);
    director.reset();
    director.setRenderer(nullptr);
}

void BM_SdlPlayFrameSoftware(benchmark::State& state) {
    bench::BenchEnvironment env;
    std::unique_ptr<OffscreenCanvas> canvas = OffscreenCanvas::create(kWidth, kHeight);
    if (!canvas) {
        state.SkipWithError("no software canvas");
        return;
    }
    runFrames(state, canvas->renderer(), env);
}

void BM_SdlPlayFrameAccelerated(benchmark::State& state) {
    bench::BenchEnvironment env;
    std::unique_ptr<OffscreenWindow> window = OffscreenWindow::open();
    if (!window) {
        state.SkipWithError("no accelerated renderer on the off-screen video driver here");
        return;
    }
    runFrames(state, *window->renderer, env);
}

// Arguments: the balls of the chain, whether still layers are kept as pictures, and whether
// small turned pictures are kept turned (software renderer only; the others turn them for free).
BENCHMARK(BM_SdlPlayFrameSoftware)
    ->ArgNames({"balls", "still_cache", "turned"})
    ->Args({200, 0, 0})
    ->Args({200, 1, 0})
    ->Args({200, 1, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SdlPlayFrameAccelerated)
    ->ArgNames({"balls", "still_cache", "turned"})
    ->Args({200, 0, 0})
    ->Args({200, 1, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
#endif  // QUORVEL_HAVE_SDL
