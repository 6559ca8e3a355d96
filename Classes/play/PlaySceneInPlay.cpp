// The level in play, found without walking the node tree: the entered scene is kept with the
// engine context, and dropped when it leaves the stage or is freed.
#include "engine/Context.h"
#include "engine/scene/Director.h"
#include "play/PlayScene.h"

using namespace engine;

namespace {
struct EnteredLevel {
    PlayScene* scene = nullptr;  // not owned: cleared by the scene on exit and in its destructor
};
}  // namespace

PlayScene* PlayScene::inPlay() {
    PlayScene* scene = Context::current().state<EnteredLevel>().scene;
    // A level entered on a scene that is not (or no longer) the running one is not in play.
    if (!scene || !scene->getParent() || scene->getParent() != Director::instance().getRunningScene()) return nullptr;
    return scene;
}

void PlayScene::onExit() {
    leavePlay();
    Layer::onExit();
}

void PlayScene::enterPlay() { Context::current().state<EnteredLevel>().scene = this; }

void PlayScene::leavePlay() {
    PlayScene*& entered = Context::current().state<EnteredLevel>().scene;
    if (entered == this) entered = nullptr;
}
