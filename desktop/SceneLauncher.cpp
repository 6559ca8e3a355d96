#include "SceneLauncher.h"

#include <cstdio>

#include "PrintableText.h"
#include "app/LoadingScene.h"
#include "app/MenuScene.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LayoutHelper.h"
#include "engine/ui/Widget.h"
#include "level/XmlUtil.h"
#include "meta/GameRateLayer.h"
#include "meta/LevelScene.h"
#include "meta/LivesLayer.h"
#include "meta/MetaDialogs.h"
#include "play/PlayScene.h"
#include "play/ui/GuideLayer.h"
#include "play/ui/TargetLayer.h"
#include "state/DataUtil.h"
#include "state/StoredState.h"

using namespace engine;

namespace {

constexpr float kFadeSeconds = 1.0f;      // as the loading scene fades in the menu
constexpr long kMaxWaitFrames = 60 * 20;  // a screen that has not come in 20 s never will
// Every screen --scene can open, and where it stands: over a level in play, or on its own
// (with or without a level to set up).
enum class Place { Alone, Map, OverLevel };
struct SceneEntry {
    const char* name;
    Place place;
};
constexpr SceneEntry kScenes[] = {
    {"loading", Place::Alone},    {"menu", Place::Alone},         {"map", Place::Map},
    {"shop", Place::Alone},       {"wheel", Place::Alone},        {"calendar", Place::Alone},
    {"lives", Place::Alone},      {"target", Place::Map},         {"pause", Place::OverLevel},
    {"fail", Place::OverLevel},   {"success", Place::OverLevel},  {"rate", Place::OverLevel},
    {"revive", Place::OverLevel}, {"tutorial", Place::OverLevel},
};

const SceneEntry* findScene(const std::string& name) {
    for (const SceneEntry& s : kScenes)
        if (name == s.name) return &s;
    return nullptr;
}

std::string joinSceneNames() {
    std::string out;
    for (const SceneEntry& s : kScenes) out += (out.empty() ? "" : ", ") + std::string(s.name);
    return out;
}

// Screens that sit over a level in play.
bool overLevel(const std::string& name) {
    const SceneEntry* s = findScene(name);
    return s && s->place == Place::OverLevel;
}

bool isRateLevel(int number) { return GameRateLayer::asksAfter(number - 1, 3); }

// The first child of the running scene that is a T (the game's scenes hold one main layer).
template <typename T> T* runningLayer() {
    Scene* scene = Director::instance().getRunningScene();
    if (!scene) return nullptr;
    for (Node* child : scene->getChildren())
        if (T* layer = dynamic_cast<T*>(child)) return layer;
    return nullptr;
}

template <typename T> T* childOf(Node* parent) {
    if (!parent) return nullptr;
    for (Node* child : parent->getChildren())
        if (T* found = dynamic_cast<T*>(child)) return found;
    return nullptr;
}

LevelScene* mapOf(Scene* scene) { return childOf<LevelScene>(scene); }

std::string levelInfoOf(int number) {
    std::string info;
    XmlUtil::LevelInfoStr(number, info);
    return info;
}

}  // namespace

const char* SceneLauncher::sceneNames() {
    static const std::string names = joinSceneNames();
    return names.c_str();
}

bool SceneLauncher::wanted(const Options& options) { return !options.scene.empty() || options.level > 0; }

bool SceneLauncher::validate(const Options& options, std::string& error) {
    const std::string& name = options.scene;
    if (name.empty()) return true;
    if (!findScene(name)) {
        error = "unknown scene \"" + printableText(name) + "\"; the scenes are: " + sceneNames();
        return false;
    }
    const int level = options.level;
    if (name == "tutorial" && level > 0 && !GuideLayer::lessonFor(level - 1).shown) {
        error = "--scene tutorial takes --level 2, 3, 4, 5 or 7 (the levels with a lesson)";
        return false;
    }
    if (name == "rate" && level > 0 && !isRateLevel(level)) {
        error = "--scene rate takes --level 5, 10 or 15 (the levels that ask for a rating)";
        return false;
    }
    if (level > 0 && findScene(name)->place == Place::Alone) {
        error = "--scene " + name + " takes no --level";
        return false;
    }
    return true;
}

SceneLauncher::~SceneLauncher() {
    if (installed_) Director::instance().setFrameStartHook(nullptr);
}

void SceneLauncher::install() {
    if (!wanted(options_) || options_.scene == "loading") return;
    installed_ = true;
    Director::instance().setFrameStartHook([this]() { onFrameStart(); });
}

int SceneLauncher::levelNumber(int fallback) const { return options_.level > 0 ? options_.level : fallback; }

void SceneLauncher::onFrameStart() {
    if (stage_ == Stage::Done) return;
    if (++framesWaited_ > kMaxWaitFrames) {
        log("launcher: the screen \"%s\" did not come up in %ld frames; leaving the game as it is",
            options_.scene.empty() ? "level" : options_.scene.c_str(), kMaxWaitFrames);
        stage_ = Stage::Done;
        return;
    }
    Director& director = Director::instance();
    switch (stage_) {
        case Stage::WaitingForSheets: {
            LoadingScene* loading = runningLayer<LoadingScene>();
            if (!loading) {
                stage_ = Stage::Done;  // not started from the loading scene: nothing to steer
                return;
            }
            if (loading->getLoadedCount() < LoadingScene::kSheetCount) return;
            // The loading scene has asked for the menu (or is about to): that request is replaced,
            // so the menu is built but never shown.
            loading->unschedule(LoadingScene::kLoadingDoneKey);
            stage_ = openFirstScreen();
            framesWaited_ = 0;
            return;
        }
        case Stage::WaitingForTargetDialog: {
            if (director.isInTransition()) return;
            pressTargetPlay();
            return;
        }
        case Stage::WaitingForIntro: {
            if (director.isInTransition()) return;
            PlayScene* level = PlayScene::inPlay();
            if (!level || level->view().holds.introRunning) return;
            openOverLevel(level);
            stage_ = Stage::Done;
            return;
        }
        case Stage::Done:
            return;
    }
}

SceneLauncher::Stage SceneLauncher::openFirstScreen() {
    Director& director = Director::instance();
    const std::string& name = options_.scene;
    Scene* scene = nullptr;
    Stage next = Stage::Done;

    if (name.empty() || name == "target") {
        // The way a player reaches a level: the map, the level opened, its target dialog.
        scene = LevelScene::createSceneAndPlay(levelNumber(1) - 1, true);
        if (name.empty()) next = Stage::WaitingForTargetDialog;
    } else if (name == "menu") {
        scene = MenuScene::createScene();
    } else if (name == "map") {
        scene =
            options_.level > 0 ? LevelScene::createSceneAndPlay(options_.level - 1, false) : LevelScene::createScene();
    } else if (name == "wheel") {
        scene = MetaDialogs::createWheelScene();
    } else if (name == "shop" || name == "calendar" || name == "lives") {
        scene = LevelScene::createScene();
        LevelScene* map = mapOf(scene);
        if (map && name == "shop") {
            MetaDialogs::openShop(map, map);
        } else if (map && name == "calendar") {
            // A day that is due is collected as the map itself would; otherwise the calendar is
            // opened as its button opens it. Either way the map's own check finds nothing to do.
            const bool due = DataUtil::diffDaysSince(StoredState::get(StoreKeys::rewardTime)) > 0;
            if (due) {
                map->dailyCheck();
            } else {
                MetaDialogs::openRewardCalendar(map, false);
            }
        } else if (map) {
            if (LivesLayer* dialog = LivesLayer::create()) {
                map->addChild(dialog, LevelScene::kDialogZOrder);
                dialog->setLevelScene(map);
            }
        }
    } else if (overLevel(name)) {
        const int fallback = name == "tutorial" ? 2 : name == "rate" ? 5 : 1;
        const int number = levelNumber(fallback);
        scene = PlayScene::createScene(number - 1, levelInfoOf(number));
        next = name == "tutorial" ? Stage::Done : Stage::WaitingForIntro;
    }

    if (!scene) {
        log("launcher: the screen \"%s\" could not be built; showing the menu", name.c_str());
        scene = MenuScene::createScene();
        next = Stage::Done;
    }
    director.replaceSceneWithFade(scene, kFadeSeconds);
    return next;
}

void SceneLauncher::pressTargetPlay() {
    TargetLayer* dialog = childOf<TargetLayer>(mapOf(Director::instance().getRunningScene()));
    if (!dialog) return;  // the panda may still be walking to the level
    Node* layout = dialog->getChildByTag(TargetLayer::kLayoutTag);
    auto* play = dynamic_cast<ui::Widget*>(layout ? ui::LayoutHelper::findByPath(layout, "Panel_1/Button_1") : nullptr);
    if (!play) {
        log("launcher: the target dialog has no play button; staying on the map");
        stage_ = Stage::Done;
        return;
    }
    // A press and release, as the button reports a tap.
    dialog->play(play, ui::Widget::TouchEventType::Began);
    dialog->play(play, ui::Widget::TouchEventType::Ended);
    stage_ = Stage::Done;
}

void SceneLauncher::openOverLevel(PlayScene* level) {
    const std::string& name = options_.scene;
    if (name == "pause") {
        level->showPauseLayer();
    } else if (name == "fail") {
        // Short of the goal at the end of the board: the chain rolls out, the panda, the dialog.
        level->stageEnd(PlayScene::StagedEnd::Fail);
    } else if (name == "revive") {
        // A timed level offers the revive for the time that ran out; others for the hole.
        level->stageEnd(PlayScene::StagedEnd::Revive);
    } else if (name == "success" || name == "rate") {
        // Won with three stars (two for a success on a level that would ask for a rating).
        const int stars = name == "success" && isRateLevel(level->view().board.levelIndex + 1) ? 2 : 3;
        level->stageEnd(PlayScene::StagedEnd::Win, stars);
    }
}
