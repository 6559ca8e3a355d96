#include "dialogs/LevelMapRoute.h"

#include <utility>

#include "engine/Context.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "meta/LevelScene.h"

namespace {

engine::Scene* buildLevelMap(const LevelMapRoute::Request& request) {
    if (request.plain) return LevelScene::createScene();
    if (request.afterWin) return LevelScene::createSceneAfterWin(request.levelIndex, request.showTarget);
    return LevelScene::createSceneAndPlay(request.levelIndex, request.showTarget);
}

// Kept with the engine context: a builder a test puts in ends with its context.
struct RouteBuilder {
    LevelMapRoute::Builder build = buildLevelMap;
};

LevelMapRoute::Builder& builder() { return engine::Context::current().state<RouteBuilder>().build; }

}  // namespace

void LevelMapRoute::openMap() {
    Request request;
    request.plain = true;
    open(request);
}

void LevelMapRoute::openMapAndPlay(int levelIndex, bool showTarget, bool afterWin) {
    Request request;
    request.plain = false;
    request.levelIndex = levelIndex;
    request.showTarget = showTarget;
    request.afterWin = afterWin;
    open(request);
}

void LevelMapRoute::setBuilder(Builder b) { builder() = b ? std::move(b) : Builder(buildLevelMap); }

void LevelMapRoute::open(const Request& request) {
    // Built only when no screen change is under way: a double tap builds one map.
    engine::Director::instance().changeSceneWithFade([&request] { return builder()(request); }, kFadeSeconds);
}
