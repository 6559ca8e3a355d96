// DialogScenario.h -- shared set-up for the dialog scenarios: a real level on a straight path,
// held still, with the results a dialog reads set by hand; the sheets the dialogs' pictures come
// from; the Java-side double; and a level-map builder that records what a dialog asked for.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "dialogs/LevelMapRoute.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutHelper.h"
#include "game/play/PlayTestSupport.h"
#include "play/ui/PlayLayer.h"
#include "support/FakeJavaSide.h"
#include "support/MapRouteStandIn.h"

namespace dialog_test {

// The results the dialogs read off a finished level.
struct LevelResult {
    int score = 0;
    int jewels = 0;
    int timeLeft = 0;
    std::array<int, 5> combos{};
};

class DialogScenario : public play_test::PlayFixture {
protected:
    static constexpr const char* kMapStandIn = testing_support::MapRouteStandIn::kName;

    void SetUp() override {
        PlayFixture::SetUp();
        for (const char* sheet : {"fuhuo.plist", "pic.plist", "menu.plist", "resourse.plist"})
            engine::SpriteFrameCache::instance().addSpriteFramesWithFile(sheet);
        testing_support::MapRouteStandIn::install(mapRequests);
    }
    void TearDown() override {
        testing_support::MapRouteStandIn::uninstall();
        PlayFixture::TearDown();
    }

    // A level on the straight path whose own steps are stopped (as at the end of a level), with
    // the given results. Reports sent so far are forgotten.
    PlayScene* finishedLevel(int levelIndex, const std::string& info, const LevelResult& result) {
        PlayScene* play = startStraightLevel(levelIndex, info);
        if (!play) return nullptr;
        play->setIsPause(false);
        java.clear();  // what the level itself reported on starting
        PlayLayer* display = play->getPlayLayer();
        display->setScore(result.score - display->getScore());
        display->setJewel(result.jewels - display->getJewel());
        PlaySetUp(*play).setTimeLeft(result.timeLeft);
        PlaySetUp(*play).setCollectedJelly(result.combos);
        return play;
    }

    // The design-space centre of a widget, for taps.
    static engine::Vec2 centreOf(engine::Node* node) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    }
    // The first name of path is looked for anywhere under root (a dialog holds its layout's root
    // as a child), the rest as direct children from there.
    static engine::Node* widget(engine::Node* root, const std::string& path) {
        const size_t cut = path.find('/');
        engine::Node* first = root->findDescendant(path.substr(0, cut));
        if (!first || cut == std::string::npos) return first;
        return engine::ui::LayoutHelper::findByPath(first, path.substr(cut + 1));
    }
    static std::string frameOf(engine::Node* root, const std::string& path) {
        auto* sprite = dynamic_cast<engine::Sprite*>(widget(root, path));
        return sprite ? sprite->getPictureName() : "<no sprite at " + path + ">";
    }
    static std::string normalPictureOf(engine::Node* root, const std::string& path) {
        auto* button = dynamic_cast<engine::ui::Button*>(widget(root, path));
        return button ? button->getNormalPicture().name() : "<no button at " + path + ">";
    }
    // Taps the widget at path under root and lets the frame run.
    void tapWidget(engine::Node* root, const std::string& path) {
        engine::Node* node = widget(root, path);
        ASSERT_NE(node, nullptr) << path;
        tap(centreOf(node));
        stepFrames(1);
    }
    // Steps through the 1-second fade; true when the level-map stand-in is then on screen.
    bool mapShownAfterFade() {
        return stepUntil(
            [] {
                engine::Scene* s = engine::Director::instance().getRunningScene();
                return s && s->getName() == kMapStandIn && !engine::Director::instance().isInTransition();
            },
            2 * 60);
    }

    // A node under parent at z that claims every touch it gets, counting them in probeTouches:
    // whatever the dialog lets through below it lands here.
    void addTouchProbe(engine::Node* parent, int z) {
        engine::Node* probe = engine::Node::create();
        parent->addChild(probe, z);
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](engine::Touch*) {
            ++probeTouches;
            return true;
        };
        engine::Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, probe);
    }

    // The event codes the game sent, in order.
    std::vector<std::string> sentEvents() const {
        std::vector<std::string> out;
        for (const auto& m : java.sent()) out.push_back(m.param("eventcode"));
        return out;
    }
    int countSent(const std::string& eventCode) const {
        int n = 0;
        for (const auto& m : java.sent()) n += m.param("eventcode") == eventCode;
        return n;
    }
    const testing_support::FakeJavaSide::Message* findSent(const std::string& eventCode) const {
        for (const auto& m : java.sent())
            if (m.param("eventcode") == eventCode) return &m;
        return nullptr;
    }

    testing_support::FakeJavaSide java;
    std::vector<LevelMapRoute::Request> mapRequests;
    int probeTouches = 0;
};

}  // namespace dialog_test
