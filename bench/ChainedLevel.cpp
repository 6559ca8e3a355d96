#include "ChainedLevel.h"

#include "BenchEnvironment.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "play/Flog.h"
#include "play/PlayScene.h"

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

}  // namespace bench
