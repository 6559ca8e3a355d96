#include "dialogs/LevelMapRoute.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

// The level map is written alongside the dialogs; until its header is in the tree the default
// builder only logs, and the dialogs stay open.
#if __has_include("meta/LevelScene.h")
#include "meta/LevelScene.h"
#define QUORVEL_HAS_LEVEL_SCENE 1
#else
#define QUORVEL_HAS_LEVEL_SCENE 0
#endif

namespace {

engine::Scene* buildLevelMap(const LevelMapRoute::Request& request) {
#if QUORVEL_HAS_LEVEL_SCENE
    if (request.plain) return LevelScene::createScene();
    return LevelScene::createSceneAndPlay(request.levelIndex, request.showTarget);
#else
    engine::log("LevelMapRoute: no level map in this build; staying (level %d, plain %d)", request.levelIndex,
                request.plain ? 1 : 0);
    return nullptr;
#endif
}

LevelMapRoute::Builder& builder() {
    static LevelMapRoute::Builder current = buildLevelMap;
    return current;
}

}  // namespace

void LevelMapRoute::openMap() {
    Request request;
    request.plain = true;
    open(request);
}

void LevelMapRoute::openMapAndPlay(int levelIndex, bool showTarget) {
    Request request;
    request.plain = false;
    request.levelIndex = levelIndex;
    request.showTarget = showTarget;
    open(request);
}

void LevelMapRoute::setBuilder(Builder b) {
    builder() = b ? std::move(b) : Builder(buildLevelMap);
}

void LevelMapRoute::open(const Request& request) {
    engine::Scene* scene = builder()(request);
    if (scene) engine::Director::instance().replaceSceneWithFade(scene, kFadeSeconds);
}
