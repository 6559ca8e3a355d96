// web/bench/FrameBenchMain.cpp -- the frame benchmark in the browser: one frame of level play
// with a chain of N balls (the native frame benchmark's level, bench/ChainedLevel), stepped and
// drawn through WebGL in the page's animation frames. The result is left in Module.quorvelBench
// as JSON for tests/browser/perf.test.js (and the page's console): per-frame milliseconds of the
// simulation alone, of simulation and draw calls, and of the same waited until GL is done (the
// median and the 99th percentile of samples of sixty frames each).
#include <GLES2/gl2.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BenchEnvironment.h"
#include "ChainedLevel.h"
#include "ZigzagMap.h"
#include "engine/render/TextureCache.h"
#include "engine/render/webgl/WebGlRenderer.h"
#include "engine/scene/Director.h"
#include "level/LevelTables.h"

using namespace engine;

namespace {

constexpr int kFramesPerPhase = 1200;
// The browser's clock is coarse (0.1 ms): frames are timed sixty at a time, back to back.
constexpr int kFramesPerSample = 60;
constexpr int kWidth = 540, kHeight = 960;

// clang-format off
EM_JS(int, benchBalls, (), {
    const n = Number(new URLSearchParams(location.search).get('balls') || 200);
    return n > 0 && n <= 400 ? n : 200;
});
EM_JS(void, benchDone, (const char* json), {
    Module.quorvelBench = JSON.parse(UTF8ToString(json));
    console.log('bench: ' + UTF8ToString(json));
});
// clang-format on

struct Bench {
    std::unique_ptr<bench::BenchEnvironment> env;
    std::unique_ptr<WebGlRenderer> renderer;
    int balls = 200;
    int phase = 0;  // 0: simulation alone, 1: simulation and draw, 2: the same until GL is done
    int frame = 0;
    std::vector<double> ms[3];
};
Bench* run = nullptr;

double quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1))];
}

void report() {
    const char* names[3] = {"simulation", "simulation_and_draw", "simulation_draw_and_gl_finish"};
    std::string json = "{\"balls\":" + std::to_string(run->balls) + ",\"frames\":" + std::to_string(kFramesPerPhase);
    for (int p = 0; p < 3; ++p) {
        char buf[160];
        std::snprintf(buf, sizeof buf, ",\"%s_ms\":{\"median\":%.4f,\"p99\":%.4f}", names[p], quantile(run->ms[p], 0.5),
                      quantile(run->ms[p], 0.99));
        json += buf;
    }
    json += "}";
    benchDone(json.c_str());
}

void frame() {
    if (run->frame == kFramesPerPhase) {
        run->frame = 0;
        if (++run->phase == 3) {
            emscripten_cancel_main_loop();
            report();
            return;
        }
        bench::startWithChain(run->balls);  // laid afresh for each phase
        bench::BenchEnvironment::stepFrame();
    }
    Director::instance().setRenderer(run->phase == 0 ? nullptr : run->renderer.get());
    const double start = emscripten_get_now();
    for (int i = 0; i < kFramesPerSample; ++i) {
        bench::BenchEnvironment::stepFrame();
        if (run->phase == 2) glFinish();
    }
    run->ms[run->phase].push_back((emscripten_get_now() - start) / kFramesPerSample);
    run->frame += kFramesPerSample;
}

}  // namespace

int main() {
    run = new Bench;
    run->balls = benchBalls();
    run->env = std::make_unique<bench::BenchEnvironment>();
    run->env->writeFile(LevelTables::mapFile(bench::kChainedLevelIndex), bench::zigzagMap(bench::kChainedZigzagRows));
    emscripten_set_canvas_element_size("#canvas", kWidth, kHeight);
    run->renderer = WebGlRenderer::create("#canvas");
    if (!run->renderer) {
        benchDone("{\"error\":\"no WebGL\"}");
        return 1;
    }
    if (!bench::startWithChain(run->balls)) {
        benchDone("{\"error\":\"the level could not be built\"}");
        return 1;
    }
    // Every picture decoded before the timed frames, as the page's loading screen does.
    while (run->renderer->preparePictures(TextureCache::instance(), 1.0) > 0) {
    }
    bench::BenchEnvironment::stepFrame();
    emscripten_set_main_loop(frame, 0, EM_FALSE);
    return 0;
}
