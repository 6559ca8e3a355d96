/*
 * Drives a button with simulated touches and checks which touch events and clicks come out. The
 * fixture puts the button under an offset holder node, so its scene position differs from its
 * local one, and its listeners record what they receive in events_ and clicks_. The tests send
 * touches in scene coordinates, or ask for a hit test directly, and compare the results.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiTestScene.h"
#include "engine/ui/Button.h"

using engine::Vec2;
using namespace engine::ui;
using Type = Widget::TouchEventType;

class ButtonTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        holder_ = engine::Node::create();
        holder_->setPosition(100, 0);
        scene_->addChild(holder_);
        button_ = Button::create();
        button_->setContentSize(engine::Size(200, 100));
        button_->setPosition(200, 200);  // anchor in the middle: spans (200..400, 150..250) in the scene
        holder_->addChild(button_);
        button_->addTouchEventListener([this](engine::Ref* sender, Type t) {
            EXPECT_EQ(sender, button_);
            events_.push_back(t);
        });
        button_->addClickEventListener([this](engine::Ref*) { ++clicks_; });
    }

public:  // the case table below reaches in
    // The table's lambdas take a ButtonTest&, and a TEST_F body belongs to a derived class, which
    // may not reach protected members through a base reference.
    engine::Node* holder_ = nullptr;
    Button* button_ = nullptr;
    std::vector<Type> events_;
    int clicks_ = 0;
};

TEST_F(ButtonTest, ATapInsideSendsBeganEndedAndOneClick) {
    touchDown(Vec2(300, 200));
    EXPECT_TRUE(button_->isHighlighted());
    // This move stays within the button, so the release counts as Ended and brings the click.
    touchMove(Vec2(310, 205));
    touchUp(Vec2(310, 205));
    EXPECT_EQ(events_, (std::vector<Type>{Type::Began, Type::Moved, Type::Ended}));
    EXPECT_EQ(clicks_, 1);
    EXPECT_FALSE(button_->isHighlighted());
}

TEST_F(ButtonTest, ReleasingOutsideCancelsWithoutAClick) {
    touchDown(Vec2(300, 200));
    touchMove(Vec2(600, 600));
    // The highlight goes as soon as the finger leaves, before the release. The button still
    // receives this move, and the release arrives as Canceled in place of Ended.
    EXPECT_FALSE(button_->isHighlighted());
    touchUp(Vec2(600, 600));
    EXPECT_EQ(events_, (std::vector<Type>{Type::Began, Type::Moved, Type::Canceled}));
    EXPECT_EQ(clicks_, 0);
}

TEST_F(ButtonTest, UnclaimedTouchesSendNothing) {
    struct Case {
        const char* what;
        std::function<void(ButtonTest&)> setUp;
        Vec2 at;
    };
    const Case cases[] = {
        {"outside", [](ButtonTest&) {}, Vec2(450, 200)},
        {"hidden ancestor", [](ButtonTest& t) { t.holder_->setVisible(false); }, Vec2(300, 200)},
        {"hidden itself", [](ButtonTest& t) { t.button_->setVisible(false); }, Vec2(300, 200)},
        {"disabled", [](ButtonTest& t) { t.button_->setEnabled(false); }, Vec2(300, 200)},
        {"touch off", [](ButtonTest& t) { t.button_->setTouchEnabled(false); }, Vec2(300, 200)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes what the previous case switched off, so each row tests one cause alone. clicks_
        // is not reset, since it has to stay 0 throughout.
        holder_->setVisible(true);
        button_->setVisible(true);
        button_->setEnabled(true);
        button_->setTouchEnabled(true);
        events_.clear();
        c.setUp(*this);
        tap(c.at);
        EXPECT_TRUE(events_.empty());
        EXPECT_EQ(clicks_, 0);
    }
}

TEST_F(ButtonTest, HitTestFollowsScaleAndRotationInWorldSpace) {
    holder_->setScale(2.0f);  // the button now spans (300..700, 300..500) in the scene
    EXPECT_TRUE(button_->hitTest(Vec2(650, 480)));
    // This point lay inside the button before the scaling, so it would still hit if the holder's
    // scale were ignored.
    EXPECT_FALSE(button_->hitTest(Vec2(350, 200)));
    holder_->setScale(1.0f);
    button_->setRotation(90);  // now 100 wide and 200 tall around (300, 200)
    // The turned button spans (250..350, 100..300), so y 290 is inside only after the turn and x
    // 390 only before it.
    EXPECT_TRUE(button_->hitTest(Vec2(300, 290)));
    EXPECT_FALSE(button_->hitTest(Vec2(390, 200)));
}

TEST_F(ButtonTest, ItSwallowsTheTouchSoWidgetsBelowSeeNothing) {
    Button* below = Button::create();
    below->setContentSize(engine::Size(800, 800));
    below->setPosition(400, 400);
    // The big button covers (0..800, 0..800), including the first point tapped, and z-order -1
    // puts it behind holder_.
    scene_->addChild(below, -1);
    int belowEvents = 0;
    below->addTouchEventListener([&](engine::Ref*, Type) { ++belowEvents; });
    tap(Vec2(300, 200));
    EXPECT_EQ(clicks_, 1);
    EXPECT_EQ(belowEvents, 0);
    tap(Vec2(600, 600));
    // Away from the front button, one tap reaches this one as Began and Ended.
    EXPECT_EQ(belowEvents, 2);
}

TEST_F(ButtonTest, AHandlerMayRemoveTheButtonOnBegan) {
    // This listener takes the place of the one from SetUp: if both were called, Began would be
    // recorded twice. The touch ends after the button has left the scene, so no Ended follows.
    button_->addTouchEventListener([this](engine::Ref*, Type t) {
        events_.push_back(t);
        if (t == Type::Began) button_->removeFromParent();
    });
    tap(Vec2(300, 200));
    EXPECT_EQ(events_, (std::vector<Type>{Type::Began}));
}

TEST_F(ButtonTest, PressedPictureAndTitleAreKept) {
    button_->loadTextures("a.png", "b.png", "", TextureResType::Plist);
    EXPECT_EQ(button_->getNormalPicture().name(), "a.png");
    EXPECT_EQ(button_->getPressedPicture().name(), "b.png");
    EXPECT_EQ(button_->getPressedPicture().type(), TextureResType::Plist);
    button_->setTitleText("Go");
    EXPECT_EQ(button_->getTitleText(), "Go");
    // Content size set by hand stays when pictures change.
    EXPECT_EQ(button_->getContentSize(), engine::Size(200, 100));
}
