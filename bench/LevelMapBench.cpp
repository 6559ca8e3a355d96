// The level map's build: the layout, the sixty level buttons and the open levels' goals, with
// one level open (a new player) and with all sixty open.
#include <benchmark/benchmark.h>

#include "BenchEnvironment.h"
#include "engine/base/AutoreleasePool.h"
#include "meta/LevelScene.h"
#include "state/StoreKeys.h"
#include "state/StoredState.h"

namespace {

void BM_LevelMapBuild(benchmark::State& state) {
    bench::BenchEnvironment env;
    StoredState::set(StoreKeys::lockNum, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        LevelScene* map = LevelScene::create();
        if (!map) {
            state.SkipWithError("the level map could not be built");
            break;
        }
        benchmark::DoNotOptimize(map);
        state.PauseTiming();
        engine::AutoreleasePool::instance().drain();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LevelMapBuild)->ArgName("locknum")->Arg(0)->Arg(59)->Unit(benchmark::kMillisecond);

}  // namespace
