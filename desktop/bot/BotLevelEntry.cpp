/*
 * Puts the bot into a level, by its dialog or directly, and reseeds the random numbers. Each step
 * is noted with ReplayRecorder before it acts, so the note stands even if the dialog or level then
 * fails to build. Both ways in get their info string from levelInfoOf.
 */
#include "BotLevelEntry.h"

#include <string>

#include "desktop/replay/ReplayRecorder.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "level/XmlUtil.h"
#include "play/PlayScene.h"
#include "play/ui/TargetLayer.h"

using namespace engine;

namespace {
std::string levelInfoOf(int levelNumber) {
    std::string info;
    XmlUtil::LevelInfoStr(levelNumber, info);
    return info;
}
}  // namespace

TargetLayer* BotLevelEntry::openTargetDialog(int levelNumber) {
    ReplayRecorder::noteEnter("target", levelNumber);
    Director& director = Director::instance();
    Scene* dialogScene = Scene::create();
    TargetLayer* dialog = TargetLayer::create(levelInfoOf(levelNumber));
    if (!dialog) return nullptr;
    dialogScene->addChild(dialog, 10);
    if (director.getRunningScene())
        director.replaceScene(dialogScene);
    else
        director.runWithScene(dialogScene);
    return dialog;
}

void BotLevelEntry::startDirect(int levelNumber) {
    ReplayRecorder::noteEnter("direct", levelNumber);
    // Level 1 goes in as index 0, but its info is looked up as 1.
    if (Scene* level = PlayScene::createScene(levelNumber - 1, levelInfoOf(levelNumber)))
        Director::instance().replaceScene(level);
}

void BotLevelEntry::reseed(long seed) {
    ReplayRecorder::noteReseed(seed);
    // The lock is lifted just for the new seed.
    Random::lockSeed(false);
    Random::seed(seed);
    Random::lockSeed(true);
}
