/*
 * Turns a dialog's request into a scene through a replaceable builder held in the engine context,
 * then fades to that scene.
 */
#include "dialogs/LevelMapRoute.h"

#include <utility>

#include "engine/Context.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "meta/LevelScene.h"

namespace {

engine::Scene* buildLevelMap(const LevelMapRoute::Request& request) {
    // A plain request ignores levelIndex and showTarget.
    if (request.plain) return LevelScene::createScene();
    return LevelScene::createSceneAndPlay(request.levelIndex, request.showTarget);
}

// Kept with the engine context: a builder a test puts in ends with its context.
struct RouteBuilder {
    LevelMapRoute::Builder build = buildLevelMap;
};

// Returns a reference into the current context's state, so setBuilder can assign through it and
// open sees the change on its next call.
LevelMapRoute::Builder& builder() { return engine::Context::current().state<RouteBuilder>().build; }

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

void LevelMapRoute::setBuilder(Builder b) { builder() = b ? std::move(b) : Builder(buildLevelMap); }

void LevelMapRoute::open(const Request& request) {
    engine::Scene* scene = builder()(request);
    // A null scene starts no fade, so the current scene keeps running.
    if (scene) engine::Director::instance().replaceSceneWithFade(scene, kFadeSeconds);
}
