/*
 * Drives a menu with one sprite item through simulated touches and checks who receives them. The
 * fixture runs a scene holding the menu and registers a second touch listener behind it, so a test
 * can read two counters: presses that reached the item's callback, and touches the menu declined.
 * Both counters carry over from tap to tap, so the loops zero them before each round.
 */
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Scene.h"
#include "support/GameFixture.h"

using namespace engine;
using testing_support::GameFixture;

namespace {

class MenuTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        scene_test::addFrame("menu_normal.png", 40, 20);
        scene_test::addFrame("menu_pressed.png", 40, 20);
        scene_ = Scene::create();
        Director::instance().runWithScene(scene_);
        // Below the menu: sees only what the menu lets through.
        below_ = EventListenerTouchOneByOne::create();
        below_->onTouchBegan = [this](Touch*) {
            ++belowBegan_;
            return true;
        };
        Director::instance().getEventDispatcher().addEventListenerWithFixedPriority(below_, 1);

        item_ = MenuItemSprite::createWithSpriteFrameNames("menu_normal.png", "menu_pressed.png",
                                                           [this](Ref*) { ++pressed_; });
        // The menu sits at the centre (400, 640); the item's box is 380..420 x 630..650.
        menu_ = Menu::create({item_});
        scene_->addChild(menu_);
    }
    Scene* scene_ = nullptr;
    Menu* menu_ = nullptr;
    MenuItemSprite* item_ = nullptr;
    EventListenerTouchOneByOne* below_ = nullptr;
    int pressed_ = 0;
    int belowBegan_ = 0;
};

TEST_F(MenuTest, PressRunsTheCallbackOnlyWhenTheTouchEndsInside) {
    // Where the finger lands decides who owns the touch, and where it lifts decides whether it
    // counts as a press. The second case runs from one unit inside one corner (381, 631) to one
    // unit inside the opposite corner (419, 649).
    struct Case {
        Vec2 down, up;
        int pressed, reachedBelow;
    } cases[] = {
        {{400, 640}, {400, 640}, 1, 0},  // tap inside
        {{381, 631}, {419, 649}, 1, 0},  // moved within the item
        {{400, 640}, {500, 640}, 0, 0},  // slid off: claimed, but no press
        {{300, 640}, {300, 640}, 0, 1},  // missed: passes on
    };
    for (const Case& c : cases) {
        pressed_ = belowBegan_ = 0;
        touchDown(c.down);
        touchMove(c.up);
        touchUp(c.up);
        EXPECT_EQ(pressed_, c.pressed) << c.down.x << "," << c.down.y;
        EXPECT_EQ(belowBegan_, c.reachedBelow) << c.down.x << "," << c.down.y;
    }
}

TEST_F(MenuTest, SelectedPictureShowsWhileTheFingerIsOnTheItem) {
    touchDown({400, 640});
    EXPECT_TRUE(item_->isSelected());
    EXPECT_TRUE(item_->getSelectedImage()->isVisible());
    EXPECT_FALSE(item_->getNormalImage()->isVisible());
    // x = 600 is well past the item's right edge at 420, so the highlight must go while the finger
    // is still down.
    touchMove({600, 640});
    EXPECT_FALSE(item_->isSelected());
    EXPECT_TRUE(item_->getNormalImage()->isVisible());
    touchUp({600, 640});
}

TEST_F(MenuTest, DisabledOrHiddenMenusAndItemsLetTouchesThrough) {
    // Switches off one thing per round: the menu in round 0, the item in round 1, the menu's
    // visibility in round 2. Running all three setters each time also undoes the previous round's
    // change.
    for (int variant = 0; variant < 3; ++variant) {
        menu_->setEnabled(variant != 0);
        item_->setEnabled(variant != 1);
        menu_->setVisible(variant != 2);
        pressed_ = belowBegan_ = 0;
        tap({400, 640});
        EXPECT_EQ(pressed_, 0) << variant;
        EXPECT_EQ(belowBegan_, 1) << variant;
    }
}

TEST_F(MenuTest, CallbackMayRemoveTheMenu) {
    // The menu leaves the scene while it is still handling the touch that led here. The fixture
    // holds plain pointers, so menu_ and item_ must not be used after this tap.
    item_->setCallback([this](Ref*) {
        ++pressed_;
        menu_->removeFromParent();
    });
    tap({400, 640});
    stepFrames(1);
    EXPECT_EQ(pressed_, 1);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
    tap({400, 640});
    EXPECT_EQ(pressed_, 1);
}

}  // namespace
