/*
 * Puts a level into a known state for timing: the Director is reset, a new scene run and its
 * opening cut short, then its balls are replaced through PlaySetUp. The returned layer belongs to
 * the running scene, so a pointer from an earlier call must not be used after the next one.
 */
#include "ChainedLevel.h"

#include <vector>

#include "BenchEnvironment.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "play/Flog.h"
#include "play/PlayScene.h"
#include "play/PlaySetUp.h"

using namespace engine;

namespace bench {

PlayScene* startWithChain(int length) {
    Director::instance().reset();
    AutoreleasePool::instance().drain();
    Scene* scene = PlayScene::createScene(kChainedLevelIndex, "31#1000000#0#0#-1#0#0#1");
    if (!scene) return nullptr;
    Director::instance().runWithScene(scene);
    PlayScene* play = dynamic_cast<PlayScene*>(scene->getChildren().front());
    play->startPlay();
    // The intro's dimmed cover and goal banner would stay over the board for three seconds.
    play->removeChildByName("targetCover");
    play->removeChildByName("TargetShow");
    BenchEnvironment::stepFrame();

    PlaySetUp setUp(*play);
    setUp.setBallsToCome(0, 0);
    const int spacing = play->view().board.ballSpacing;
    // Head first, one spacing apart: length 4 gives 5, 4, 3, 2 and 1 spacings, the tail last.
    const int head = (length + 1) * spacing;
    std::vector<int> colours, positions;
    for (int i = 0; i <= length; ++i) {
        colours.push_back(i == length ? Ball::kTailColor : (i / 2) % Flog::kColors + 1);
        positions.push_back(head - i * spacing);
    }
    setUp.layChain(colours, positions);
    return play;
}

}  // namespace bench
