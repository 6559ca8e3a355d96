// ScreenFlowFixture.h -- shared set-up for the scenarios that cross screens on the real game: the
// Java-side double, taps on widgets found by name, capped waits for screens and dialogs, and the
// way into a level through the real map and its target dialog. Hand-made tile maps (the play
// fixture's) go first on the search path, so a level can be given a path of a test's own.
#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LayoutHelper.h"
#include "game/play/PlayTestSupport.h"
#include "level/XmlUtil.h"
#include "meta/LevelScene.h"
#include "play/PlayScene.h"
#include "play/ui/TargetLayer.h"
#include "state/StoredState.h"
#include "support/FakeJavaSide.h"

namespace flow_test {

// Frame caps of the waits: generous, but every wait ends.
constexpr int kFadeCap = 3 * 60;    // a 1-second fade with the frame of the swap
constexpr int kDialogCap = 4 * 60;  // a dialog that opens after a walk or a delay
constexpr int kIntroCap = 12 * 60;  // the target banner and the intro of a level
constexpr int kEndingCap = 8 * 60;  // the end step, the panda and the result dialog

class ScreenFlowFixture : public play_test::PlayFixture {
protected:
    // The sprite sheets a test needs when it does not start from the loading scene.
    static void loadSheets() {
        for (const char* sheet : {"menu", "ball", "level", "pic", "electric", "changecolor", "fuhuo", "spin", "shop",
                                  "lives", "resourse", "play"})
            engine::SpriteFrameCache::instance().addSpriteFramesWithFile(std::string(sheet) + ".plist");
    }
    void TearDown() override {
        PlayFixture::TearDown();
        engine::SpriteFrameCache::instance().removeAll();
    }

    // ---- finding things on screen ---------------------------------------------------------
    // The first name of path is looked for anywhere under root, each next name under the match.
    static engine::Node* under(engine::Node* root, const std::string& path) {
        engine::Node* at = root;
        size_t from = 0;
        while (at && from <= path.size()) {
            const size_t cut = path.find('/', from);
            const std::string name = path.substr(from, cut == std::string::npos ? std::string::npos : cut - from);
            if (!name.empty()) at = at->findDescendant(name);
            if (cut == std::string::npos) break;
            from = cut + 1;
        }
        return at;
    }
    // The first node of type T under root, depth first.
    template <typename T> static T* firstOf(engine::Node* root) {
        if (!root) return nullptr;
        if (auto* t = dynamic_cast<T*>(root)) return t;
        for (engine::Node* child : root->getChildren())
            if (T* t = firstOf<T>(child)) return t;
        return nullptr;
    }
    template <typename T> T* onScreen() const { return firstOf<T>(runningScene()); }

    // The running scene holds a T and no fade is in progress.
    template <typename T> bool sceneShows() const {
        return onScreen<T>() != nullptr && !engine::Director::instance().isInTransition();
    }
    template <typename T> bool waitForScene(int cap = kFadeCap) {
        return stepUntil([this] { return sceneShows<T>(); }, cap);
    }
    template <typename T> T* waitForNode(int cap = kDialogCap) {
        stepUntil([this] { return onScreen<T>() != nullptr; }, cap);
        return onScreen<T>();
    }

    // ---- touching things ------------------------------------------------------------------
    // The screen point at the middle of a node's content.
    static engine::Vec2 centreOf(const engine::Node* node) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    }
    // Taps the widget at path under root where it stands on screen, and lets one frame run.
    void tapWidget(engine::Node* root, const std::string& path) {
        engine::Node* node = under(root, path);
        ASSERT_NE(node, nullptr) << "no widget " << path;
        tap(centreOf(node));
        stepFrames(1);
    }

    // ---- what reached the Java side -------------------------------------------------------
    std::vector<std::string> sentEvents() const {
        std::vector<std::string> out;
        for (const auto& m : java.sent())
            if (m.methodName == "userActions") out.push_back(m.param("eventcode"));
        return out;
    }
    int countSent(const std::string& eventCode) const {
        int n = 0;
        for (const std::string& e : sentEvents()) n += e == eventCode ? 1 : 0;
        return n;
    }
    std::vector<std::string> infosOf(const std::string& eventCode) const {
        std::vector<std::string> out;
        for (const auto& m : java.sent())
            if (m.methodName == "userActions" && m.param("eventcode") == eventCode) out.push_back(m.param("info"));
        return out;
    }

    // ---- into a level through the map -------------------------------------------------------
    static std::string levelInfoOf(int levelIndex) {
        std::string info;
        XmlUtil::LevelInfoStr(levelIndex + 1, info);
        return info;
    }
    // The daily calendar was given today, so the map opens without it.
    static void calendarDoneToday() {
        const std::tm t = engine::Clock::localNow();
        StoredState::set(StoreKeys::rewardTime, std::to_string(t.tm_year + 1900) + "-" + std::to_string(t.tm_mon + 1) +
                                                    "-" + std::to_string(t.tm_mday));
    }
    // The map opened on an open level with its target dialog (as a retry opens it).
    TargetLayer* openTargetDialogOnMap(int levelIndex) {
        if (StoredState::get(StoreKeys::lockNum) < levelIndex) StoredState::set(StoreKeys::lockNum, levelIndex);
        engine::Director::instance().runWithScene(LevelScene::createSceneAndPlay(levelIndex, true));
        return waitForNode<TargetLayer>();
    }
    // The target dialog's play button, then the fade into the level; null when it did not open.
    PlayScene* playFromTargetDialog(TargetLayer* dialog) {
        if (!dialog) return nullptr;
        tapWidget(dialog, "Panel_1/Button_1");
        if (!waitForScene<PlayScene>(kFadeCap + 60)) return nullptr;
        return onScreen<PlayScene>();
    }
    // Waits until the banner and the intro have gone and the chain rolls.
    bool waitForPlay(PlayScene* play) {
        return stepUntil([play] { return !play->view().holds.introRunning && !play->getBalls().empty(); }, kIntroCap);
    }
    // From the map to a level running: the target dialog, play, the banner and the intro.
    PlayScene* enterLevel(int levelIndex) {
        PlayScene* play = playFromTargetDialog(openTargetDialogOnMap(levelIndex));
        if (play && !waitForPlay(play)) return nullptr;
        return play;
    }

    // The level's screen point of a board point (the board is the play layer, scaled).
    static engine::Vec2 screenOf(const PlayScene* play, const engine::Vec2& boardPoint) {
        return play->convertToWorldSpace(boardPoint);
    }

    testing_support::FakeJavaSide java;
};

}  // namespace flow_test
