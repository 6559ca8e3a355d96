// One simulated frame of a level in play, against the chain's length. The chain is laid by hand
// on a long zigzag path (balls touching, colours in pairs so nothing bursts, a tail ball at the
// back pushing it as after a bunch has rolled in), then the game's own per-frame steps run.
#include <benchmark/benchmark.h>

#include "BenchEnvironment.h"
#include "ZigzagMap.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "level/LevelTables.h"
#include "play/Flog.h"
#include "play/PlayScene.h"

using namespace engine;

namespace {

constexpr int kLevelIndex = 30;        // no colour sequence, no path break
constexpr int kZigzagRows = 60;        // 93 000 path points: room for 400 balls and 15 000 frames
constexpr int kFramesPerChain = 2000;  // then the chain is laid afresh (untimed)

// Builds the level on the zigzag map, ends its intro and replaces the chain by `length` balls.
PlayScene* startWithChain(int length) {
    Director::instance().reset();
    AutoreleasePool::instance().drain();
    Scene* scene = PlayScene::createScene(kLevelIndex, "31#1000000#0#0#-1#0#0#1");
    if (!scene) return nullptr;
    Director::instance().runWithScene(scene);
    PlayScene* play = dynamic_cast<PlayScene*>(scene->getChildren().front());
    play->startPlay();
    bench::BenchEnvironment::stepFrame();

    for (auto& b : play->balls) b->removeFromParent();
    play->balls.clear();
    play->rollinLeft = 0;
    play->totalLeft = 0;
    const int spacing = play->ballSpacing;
    const int head = (length + 1) * spacing;
    for (int i = 0; i <= length; ++i) {
        Ball* b = i == length ? Ball::createTail() : Ball::createBall((i / 2) % Flog::kColors + 1);
        play->addChild(b);
        const int p = head - i * spacing;
        b->setPos(p);
        b->setPosition(play->pathPoints[p]);
        play->balls.emplace_back(b);
    }
    return play;
}

// drawing: with the headless renderer's draw pass (what the program's frame costs), or the
// simulation alone (the scheduled steps and actions).
void runFrames(benchmark::State& state, bool drawing) {
    bench::BenchEnvironment env;
    env.setDrawing(drawing);
    env.writeFile(LevelTables::mapFile(kLevelIndex), bench::zigzagMap(kZigzagRows));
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
        balls = play->balls.size();
    }
    state.counters["balls"] = static_cast<double>(balls);
}
void BM_PlayFrame(benchmark::State& state) { runFrames(state, true); }
void BM_PlayFrameSimulationOnly(benchmark::State& state) { runFrames(state, false); }
BENCHMARK(BM_PlayFrame)->Arg(20)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayFrameSimulationOnly)->Arg(20)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMicrosecond);

}  // namespace
