// Replays: what recording costs per input noted (a touch, as the window and the bot make them),
// and reading a replay back (its text parsed strictly), per input line.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchEnvironment.h"
#include "desktop/replay/ReplayFile.h"
#include "desktop/replay/ReplayRecorder.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"

namespace {

ReplayFile header() {
    ReplayFile r;
    r.program = "bench";
    r.resources = "0000000000000000";
    r.timezone = "QRV-00:00:00";
    return r;
}

// One touch noted by a recorder that keeps its replay in memory, as the window's does (the input
// goes on to the dispatcher, which has no listener here).
void BM_ReplayNoteTouch(benchmark::State& state) {
    bench::BenchEnvironment env;
    ReplayRecorder recorder(header(), ReplayRecorder::Keep::Ring, env.tempDir() + "/crash.replay");
    engine::EventDispatcher& input = engine::Director::instance().getEventDispatcher();
    float x = 0;
    for (auto _ : state) {
        input.touchMoved(0, engine::Vec2(x, 640.5f));
        x += 0.25f;
        if (x > 800) x = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReplayNoteTouch)->Unit(benchmark::kNanosecond);

// A replay of 10 000 touches read back, per input line.
void BM_ReplayParse(benchmark::State& state) {
    ReplayFile r = header();
    for (int i = 0; i < 10000; ++i) {
        ReplayEvent e;
        e.frame = i * 3;
        e.kind = i % 2 ? ReplayEvent::Kind::Up : ReplayEvent::Kind::Down;
        e.x = 123.456f + static_cast<float>(i % 500);
        e.y = 789.25f;
        r.events.push_back(e);
    }
    const std::string text = r.text();
    for (auto _ : state) {
        ReplayFile back;
        std::string error;
        benchmark::DoNotOptimize(back.parse(text, "bench.replay", error));
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_ReplayParse)->Unit(benchmark::kMillisecond);

}  // namespace
