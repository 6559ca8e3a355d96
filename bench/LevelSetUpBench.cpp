// Level set-up: the play layer of a shipped level built from its tile map and dense path
// (PlayScene::createLevel), then let go (untimed).
#include <benchmark/benchmark.h>

#include "BenchEnvironment.h"
#include "engine/base/AutoreleasePool.h"
#include "play/PlayScene.h"

namespace {

void BM_LevelSetUp(benchmark::State& state) {
    bench::BenchEnvironment env;
    const int levelIndex = static_cast<int>(state.range(0));
    const std::string info = bench::BenchEnvironment::levelInfo(levelIndex + 1);
    size_t pathPoints = 0;
    for (auto _ : state) {
        PlayScene* play = PlayScene::createLevel(levelIndex, info);
        if (!play) {
            state.SkipWithError("the level could not be built");
            break;
        }
        pathPoints = play->getPathPoints().size();
        state.PauseTiming();
        engine::AutoreleasePool::instance().drain();
        state.ResumeTiming();
    }
    state.counters["path_points"] = static_cast<double>(pathPoints);
}
// The first level, the two with a path break, and the last.
BENCHMARK(BM_LevelSetUp)->Arg(0)->Arg(17)->Arg(23)->Arg(59)->Unit(benchmark::kMillisecond);

}  // namespace
