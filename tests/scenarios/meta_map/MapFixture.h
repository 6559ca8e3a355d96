// MapFixture.h -- shared set-up for the level map, menu and loading tests: the sprite sheets loaded
// (button sizes come from their frames), a fake Java side recording the reports, and helpers for
// stored life moments, screen points of nodes and the dialogs on the map.
#pragma once

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "meta/LevelScene.h"
#include "state/DataUtil.h"
#include "state/StoredState.h"
#include "support/FakeJavaSide.h"
#include "support/GameFixture.h"

namespace meta_test {

inline const char* const kSheets[] = {"menu",  "ball", "level", "pic",   "electric", "changecolor",
                                      "fuhuo", "spin", "shop",  "lives", "resourse", "play"};

class MapFixture : public testing_support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        for (const char* sheet : kSheets)
            engine::SpriteFrameCache::instance().addSpriteFramesWithFile(std::string(sheet) + ".plist");
    }
    void TearDown() override {
        GameFixture::TearDown();
        engine::SpriteFrameCache::instance().removeAll();
    }

    // The local moment `seconds` before now in the stored long format.
    static std::string momentAgo(long seconds) {
        const std::tm t = engine::Clock::localTime(engine::Clock::now() - seconds);
        char text[64];
        std::snprintf(text, sizeof text, "%d-%d-%d-%d-%d-%d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
                      t.tm_min, t.tm_sec);
        return text;
    }
    static std::string today() {
        const std::tm t = engine::Clock::localNow();
        return std::to_string(t.tm_year + 1900) + "-" + std::to_string(t.tm_mon + 1) + "-" + std::to_string(t.tm_mday);
    }
    static void storeLives(int count, long secondsAgo) {
        StoredState::set(StoreKeys::lifeCount, count);
        StoredState::set(StoreKeys::lifeTime, momentAgo(secondsAgo));
    }
    // The daily calendar was already given today, so it stays shut.
    static void skipDailyCalendar() { StoredState::set(StoreKeys::rewardTime, today()); }

    // Runs a map scene and returns its layer.
    // With a scene already running, the swap happens in the next frame, which this steps.
    LevelScene* runMap(engine::Scene* scene) {
        const bool replacing = runningScene() != nullptr;
        engine::Director::instance().runWithScene(scene);
        if (replacing) stepFrames(1);
        return dynamic_cast<LevelScene*>(scene->getChildren().front());
    }
    LevelScene* runMap() { return runMap(LevelScene::createScene()); }

    // The screen point of a node's position (its anchor).
    static engine::Vec2 screenPoint(const engine::Node* node) {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }
    void tapNode(const engine::Node* node) { tap(screenPoint(node)); }

    // Direct children of parent of type T.
    template <typename T> static std::vector<T*> childrenOf(const engine::Node* parent) {
        std::vector<T*> out;
        for (engine::Node* child : parent->getChildren())
            if (auto* t = dynamic_cast<T*>(child)) out.push_back(t);
        return out;
    }
    template <typename T> T* runningLayer() const {
        engine::Scene* scene = runningScene();
        if (!scene || scene->getChildren().empty()) return nullptr;
        return dynamic_cast<T*>(scene->getChildren().front());
    }
    // Steps until the running scene holds a T (fades included); capped.
    template <typename T> bool stepUntilScene(int maxFrames = 240) {
        return stepUntil(
            [this] { return runningLayer<T>() != nullptr && !engine::Director::instance().isInTransition(); },
            maxFrames);
    }

    // The "userActions" events sent so far, in order.
    std::vector<std::string> events() const {
        std::vector<std::string> out;
        for (const auto& m : java_.sent())
            if (m.methodName == "userActions") out.push_back(m.param("eventcode"));
        return out;
    }
    int countEvent(const std::string& name) const {
        int n = 0;
        for (const std::string& e : events()) n += e == name ? 1 : 0;
        return n;
    }
    std::string infoOf(const std::string& name) const {
        for (const auto& m : java_.sent())
            if (m.methodName == "userActions" && m.param("eventcode") == name) return m.param("info");
        return "<not sent>";
    }

    testing_support::FakeJavaSide java_;
};

}  // namespace meta_test
