// One simulated frame of a level in play, against the chain's length. The chain is laid by hand
// on a long zigzag path (balls touching, colours in pairs so nothing bursts, a tail ball at the
// back pushing it as after a bunch has rolled in), then the game's own per-frame steps run.
#include <benchmark/benchmark.h>

#include "BenchEnvironment.h"
#include "ChainedLevel.h"
#include "ZigzagMap.h"
#include "level/LevelTables.h"
#include "play/PlayScene.h"

using bench::startWithChain;

namespace {

constexpr int kFramesPerChain = 2000;  // then the chain is laid afresh (untimed)

// drawing: with the headless renderer's draw pass (what the program's frame costs), or the
// simulation alone (the scheduled steps and actions).
void runFrames(benchmark::State& state, bool drawing) {
    bench::BenchEnvironment env;
    env.setDrawing(drawing);
    env.writeFile(LevelTables::mapFile(bench::kChainedLevelIndex), bench::zigzagMap(bench::kChainedZigzagRows));
    const int length = static_cast<int>(state.range(0));
    PlayScene* play = startWithChain(length);
    if (!play) {
        state.SkipWithError("the level could not be built");
        return;
    }
    // The roll-in step hands over to the steady push on the first frame.
    bench::BenchEnvironment::stepFrame();
    int frames = 0;
    size_t balls = 0;
    for (auto _ : state) {
        if (++frames == kFramesPerChain) {
            state.PauseTiming();
            play = startWithChain(length);
            bench::BenchEnvironment::stepFrame();
            frames = 0;
            state.ResumeTiming();
        }
        bench::BenchEnvironment::stepFrame();
        balls = play->getBalls().size();
    }
    state.counters["balls"] = static_cast<double>(balls);
}
void BM_PlayFrame(benchmark::State& state) { runFrames(state, true); }
void BM_PlayFrameSimulationOnly(benchmark::State& state) { runFrames(state, false); }
BENCHMARK(BM_PlayFrame)->Arg(20)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayFrameSimulationOnly)->Arg(20)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMicrosecond);

}  // namespace
