// A whole level played by the bot, headless and undrawn as --autoplay runs it: simulated frames
// per second, and the same as a multiple of real time (60 frames a second).
#include <benchmark/benchmark.h>

#include "BenchEnvironment.h"
#include "desktop/bot/BotLevelRun.h"
#include "engine/scene/Director.h"

namespace {

void BM_BotPlaysLevel(benchmark::State& state) {
    bench::BenchEnvironment env;
    env.setDrawing(false);
    const int level = static_cast<int>(state.range(0));
    double frames = 0;
    for (auto _ : state) {
        const BotLevelResult r = BotLevelRun::play(level, 1);
        if (r.result == "cap") {
            state.SkipWithError("the level ran to the frame cap");
            break;
        }
        frames += static_cast<double>(r.frames);
        state.PauseTiming();
        engine::Director::instance().reset();
        state.ResumeTiming();
    }
    state.counters["frames_per_s"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["x_real_time"] = benchmark::Counter(frames / 60.0, benchmark::Counter::kIsRate);
}
// An early, a middle and two late levels (score and jewel goals).
BENCHMARK(BM_BotPlaysLevel)->Arg(1)->Arg(30)->Arg(45)->Arg(58)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
