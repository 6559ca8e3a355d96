/*
 * Drives the candy effects and touch callbacks on a running scene and checks them frame by frame
 * with stepFrames. The fixture first puts stand-alone frames in the sprite frame cache and then
 * runs an empty scene, because the effects find their pictures by name and add their sprites to
 * that scene. Tests look a sprite up by its frame name, check how it starts, and then step to the
 * frame just before and just after each change. The frame counts take 60 steps to the second, so a
 * 0.1 s animation frame lasts 6 steps. Sounds are judged by the calls the fixture's audio object
 * has logged.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/action/Animate.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "play/CandyAction.h"
#include "play/CandyUtil.h"
#include "state/StoreKeys.h"
#include "state/StoredState.h"
#include "support/GameFixture.h"

using namespace engine;
using testing_support::GameFixture;
using Type = engine::ui::Widget::TouchEventType;

namespace {

// Frames cut from a picture that exists only in the caches, so the effects have something to show.
void cacheFrames(std::initializer_list<std::string> names) {
    // Built on the first call only and retained, so the one texture outlives the test that made it
    // and later tests can cut their frames from it.
    static Texture* sheet = [] {
        Texture* t = Texture::create("effects_test_sheet.png", "/nonexistent/effects_test_sheet.png", Size(128, 128));
        t->retain();
        return t;
    }();
    // Each name gets its own frame object over the same 40 x 30 rect. The jewel test relies on
    // that size when it expects the light at (20, 15).
    for (const std::string& n : names)
        SpriteFrameCache::instance().addSpriteFrame(
            SpriteFrame::create(sheet, Rect(0, 0, 40, 30), false, Vec2(), Size(40, 30)), n);
}

class CandyEffectsTest : public GameFixture {
protected:
    // The base set-up comes first, then the frames, then the scene, so each test body starts with
    // everything an effect looks up already in place.
    void SetUp() override {
        GameFixture::SetUp();
        cacheFrames({"combo.png", "jewel1.png", "jewel3.png", "light1.png", "light2.png", "light3.png", "light4.png",
                     "change_2_1.png", "change_2_2.png", "change_2_3.png", "change_2_4.png"});
        scene_ = Scene::create();
        Director::instance().runWithScene(scene_);
    }
    // The one sprite the effect added to the scene showing this frame name, or null.
    Sprite* added(const std::string& frame) const {
        // Looks at direct children only, so a label or light nested inside an effect is not found.
        // With several matches the last one wins.
        Sprite* found = nullptr;
        for (Node* n : scene_->getChildren()) {
            auto* s = dynamic_cast<Sprite*>(n);
            if (s && s->getPictureName() == frame) found = s;
        }
        return found;
    }
    int effectCount(const std::string& path) { return audio().count("effect", path); }
    Scene* scene_ = nullptr;
};

// Runs the three cases on one scene. The null check that ends a case also guarantees that the next
// lookup cannot pick up the previous banner.
TEST_F(CandyEffectsTest, ComboBannerShowsStarAndHundredsAndGoesAfterOneSecond) {
    struct Case {
        int n;
        const char* text;
    } cases[] = {{3, "*300"}, {1, "*100"}, {12, "*1200"}};
    for (const Case& c : cases) {
        CandyUtil::showComboEffect(c.n, scene_);
        Sprite* banner = added("combo.png");
        ASSERT_NE(banner, nullptr);
        EXPECT_EQ(banner->getLocalZOrder(), 10);
        EXPECT_FLOAT_EQ(banner->getScaleX(), 0.8f);
        EXPECT_FLOAT_EQ(banner->getScaleY(), 1.0f);
        const Size visible = Director::instance().getVisibleSize();
        EXPECT_EQ(banner->getPosition(), Vec2(visible.width / 2, visible.height / 2));
        // The count is asserted before the child is indexed, so a banner without a label fails
        // here instead of reading past the end.
        ASSERT_EQ(banner->getChildrenCount(), 1u);
        auto* label = dynamic_cast<Label*>(banner->getChildren()[0]);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), c.text);
        EXPECT_EQ(label->getBMFontFilePath(), "font/level_font.fnt");
        EXPECT_EQ(label->getPosition(), Vec2(200, -50));
        EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));
        EXPECT_FLOAT_EQ(label->getScale(), 1.5f);

        stepFrames(30);  // swollen by 1.5
        // The swelling multiplies the uneven starting scale instead of replacing it: 0.8 * 1.5 =
        // 1.2 across and 1.0 * 1.5 = 1.5 up.
        EXPECT_FLOAT_EQ(banner->getScaleX(), 1.2f);
        EXPECT_FLOAT_EQ(banner->getScaleY(), 1.5f);
        EXPECT_EQ(banner->getOpacity(), 255);
        // 30 + 29 = 59 steps: the banner must still be there, and step 60 must remove it. Checking
        // both sides pins the lifetime to one frame.
        stepFrames(29);
        EXPECT_EQ(added("combo.png"), banner);
        stepFrames(1);
        EXPECT_EQ(added("combo.png"), nullptr) << c.n;
    }
}

TEST_F(CandyEffectsTest, SoundsPlayOnlyWhileSoundIsOn) {
    for (bool soundable : {true, false}) {
        StoredState::set(StoreKeys::soundable, soundable);
        // Drops what the previous round logged, otherwise the silent round would still count the
        // sounds of the first.
        audio().calls.clear();
        Node* widget = Node::create();
        scene_->addChild(widget);
        CandyUtil::showComboEffect(2, scene_);
        CandyUtil::touchCallback(widget, Type::Began);
        CandyUtil::touchCallback(widget, Type::Moved);
        CandyUtil::touchCallback(widget, Type::Ended);
        CandyUtil::touchCallback2(widget, Type::Began);
        CandyUtil::touchCallback2(widget, Type::Canceled);
        CandyUtil::showDiamond(1, scene_, Vec2(100, 100));
        CandyUtil::showDiamond2(1, scene_, Vec2(100, 100));
        EXPECT_EQ(effectCount("sound/dengdengdeng.mp3"), soundable ? 1 : 0);
        // Two clicks, one for the Began of each callback; Moved, Ended and Canceled add none.
        EXPECT_EQ(effectCount("sound/click.mp3"), soundable ? 2 : 0);
        // Counts effects of any path. One combo sound and two clicks make 3, so this also proves
        // that both jewel effects are silent.
        EXPECT_EQ(audio().count("effect"), soundable ? 3 : 0);
        // Outlasts the longest effect here, the flying jewel's 126 frames, so nothing is left on
        // the scene for the next round.
        stepFrames(200);
    }
}

TEST_F(CandyEffectsTest, TouchCallbackPressLook) {
    Node* widget = Node::create();
    scene_->addChild(widget);
    const struct {
        Type event;
        uint8_t opacity;
        float scale;
    } steps[] = {
        {Type::Began, 200, 1.1f}, {Type::Moved, 200, 1.1f},    {Type::Ended, 255, 1.0f},
        {Type::Began, 200, 1.1f}, {Type::Canceled, 255, 1.0f},
    };
    // The steps share one widget and their order matters: Moved has to keep the look Began gave,
    // and both Ended and Canceled have to undo it. No frame is stepped, so the changes must be
    // immediate.
    for (const auto& s : steps) {
        CandyUtil::touchCallback(widget, s.event);
        EXPECT_EQ(widget->getOpacity(), s.opacity);
        EXPECT_FLOAT_EQ(widget->getScale(), s.scale);
    }
    CandyUtil::touchCallback(nullptr, Type::Began);  // a sender that is not a node is ignored
}

TEST_F(CandyEffectsTest, TouchCallback2SqueezesWhilePressedAndBouncesOnRelease) {
    Node* widget = Node::create();
    scene_->addChild(widget);
    CandyUtil::touchCallback2(widget, Type::Began);
    EXPECT_EQ(widget->getColor(), Color3B(250, 250, 255));
    // Frames counted from the press, with the scale due at each. The first 6 frames shrink to 0.8,
    // then it swings to 0.9 and back every 12, so frame 30 is at 0.8 again, just as 6 and 18 are.
    const std::pair<int, float> pressed[] = {{6, 0.8f}, {12, 0.9f}, {18, 0.8f}, {30, 0.8f}};
    int done = 0;
    for (const auto& p : pressed) {
        // The table holds running totals, so only the difference is stepped: 6, 6, 6 and then 12.
        stepFrames(p.first - done);
        done = p.first;
        EXPECT_FLOAT_EQ(widget->getScale(), p.second) << p.first;
    }
    CandyUtil::touchCallback2(widget, Type::Moved);
    EXPECT_FLOAT_EQ(widget->getScale(), 0.8f);

    // A second press without a release in between, let go after 3 frames while the widget is still
    // shrinking.
    CandyUtil::touchCallback2(widget, Type::Began);
    stepFrames(3);
    CandyUtil::touchCallback2(widget, Type::Ended);  // stops the squeeze at once
    EXPECT_FLOAT_EQ(widget->getScale(), 1.0f);
    EXPECT_EQ(widget->getColor(), Color3B::white());
    // Exactly one action may run now, the bounce. A second would mean the endless squeeze was
    // still fighting it over the scale.
    EXPECT_EQ(widget->getNumberOfRunningActions(), 1u);
    stepFrames(6);
    EXPECT_FLOAT_EQ(widget->getScale(), 0.85f);
    stepFrames(6);
    EXPECT_FLOAT_EQ(widget->getScale(), 1.0f);
    EXPECT_EQ(widget->getNumberOfRunningActions(), 0u);
}

TEST_F(CandyEffectsTest, JewelsGrowTravelOrSwellAndGoAtTheirTimes) {
    const Size visible = Director::instance().getVisibleSize();
    struct Case {
        bool flies;
        // Counted from creation. The checks below use up 24 + 6 + 18 + 48 = 96 frames for the
        // flying jewel and 24 + 6 + 6 + 48 = 84 for the other, which leaves 30 in both cases.
        int removedAfter;  // frames
    } cases[] = {{true, 126}, {false, 114}};
    for (const Case& c : cases) {
        const Vec2 at(300, 500);
        if (c.flies)
            CandyUtil::showDiamond(3, scene_, at);
        else
            CandyUtil::showDiamond2(3, scene_, at);
        Sprite* jewel = added("jewel3.png");
        ASSERT_NE(jewel, nullptr);
        EXPECT_EQ(jewel->getLocalZOrder(), 100);
        EXPECT_FLOAT_EQ(jewel->getScale(), 0.1f);
        EXPECT_EQ(jewel->getPosition(), at);
        ASSERT_EQ(jewel->getChildrenCount(), 1u);
        Node* light = jewel->getChildren()[0];
        // A negative order draws the light behind its parent jewel.
        EXPECT_EQ(light->getLocalZOrder(), -1);
        EXPECT_EQ(light->getPosition(), Vec2(20, 15));  // centre of the 40 x 30 jewel

        stepFrames(24);  // four light frames of 0.1 s, then the sparkle is gone
        EXPECT_EQ(jewel->getChildrenCount(), 0u);
        stepFrames(6);
        EXPECT_FLOAT_EQ(jewel->getScale(), 1.0f);
        if (c.flies) {
            stepFrames(18 + 48);  // the wait, then the flight
            EXPECT_EQ(jewel->getPosition(), Vec2(60, visible.height - 40));
            EXPECT_EQ(jewel->getOpacity(), 255);
        } else {
            stepFrames(6 + 48);  // the wait, then swelling while fading
            EXPECT_FLOAT_EQ(jewel->getScale(), 5.0f);
            EXPECT_EQ(jewel->getOpacity(), 0);
            EXPECT_EQ(jewel->getPosition(), at);
        }
        // Stops one frame short of removal: 126 - 1 - 96 = 29, or 114 - 1 - 84 = 29.
        stepFrames(c.removedAfter - 1 - (c.flies ? 96 : 84));
        EXPECT_EQ(added("jewel3.png"), jewel);
        stepFrames(1);
        EXPECT_EQ(added("jewel3.png"), nullptr);
    }
}

// Inspects the actions without running them, so no node or stepping is involved.
TEST_F(CandyEffectsTest, FrameAnimationsUseTheNamedFramesOnce) {
    struct Case {
        Animate* action;
        std::vector<std::string> frames;
    } cases[] = {
        {CandyAction::ballAnimaAction("light", 4, 0.1f), {"light1.png", "light2.png", "light3.png", "light4.png"}},
        {CandyAction::changeColorAction(2, 4, 0.1f),
         {"change_2_1.png", "change_2_2.png", "change_2_3.png", "change_2_4.png"}},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.action, nullptr);
        // Four frames of 0.1 s are 0.4 s, or 24 steps.
        EXPECT_EQ(c.action->totalFrames(), 24);
        EXPECT_EQ(c.action->getAnimation()->getLoops(), 1u);
        const auto& frames = c.action->getAnimation()->getFrames();
        ASSERT_EQ(frames.size(), c.frames.size());
        // Compares pointers, so the animation must hold the cached frame itself, in order, and not
        // an equal copy.
        for (std::size_t i = 0; i < frames.size(); ++i)
            EXPECT_EQ(frames[i].get(), SpriteFrameCache::instance().getSpriteFrameByName(c.frames[i])) << c.frames[i];
    }
}

}  // namespace
