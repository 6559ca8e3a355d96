/*
 * Drives a vertically scrolling view through jumps, direct positioning and simulated touches, and
 * reads the result as the y of its inner container. The fixture puts one view into the running
 * scene, and each test starts from that fresh state. The y runs from -1400, where the top of the
 * content shows, up to 0, where the bottom shows, so content moving up means y growing. The later
 * tests add children to the view and check how touches are shared between them and the scrolling,
 * and the last one draws the view with a renderer that only counts stencil calls.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiTestScene.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

using engine::Vec2;
using namespace engine::ui;

namespace {

// Counts stencil use so a test can see that a scroll view clips.
class StencilCountingRenderer : public engine::HeadlessRenderer {
public:
    void beginStencilShape(float) override { ++shapes; }
    void beginStencilContent(bool inverted) override {
        ++contents;
        lastInverted = inverted;
    }
    void endStencil() override { ++ends; }
    int shapes = 0, contents = 0, ends = 0;
    // Starts as true so that the check for false passes only if beginStencilContent really ran
    // with false.
    bool lastInverted = true;
};

}  // namespace

// A 400 x 600 view at (100, 100) onto a 400 x 2000 content: the scroll range is 1400.
class ScrollViewTest : public UiTest {
protected:
    void SetUp() override {
        // Must run first: it creates the scene, and scene_ is null until then.
        UiTest::SetUp();
        view_ = ScrollView::create();
        view_->setContentSize(engine::Size(400, 600));
        view_->setPosition(100, 100);
        view_->setInnerContainerSize(engine::Size(400, 2000));
        scene_->addChild(view_);
    }
    // Negative while content lies below the view's lower edge: at -1400 the lowest 1400 units of
    // the content are hidden there.
    float innerY() const { return view_->getInnerContainerPosition().y; }
    ScrollView* view_ = nullptr;
};

TEST_F(ScrollViewTest, StartsWithTheTopOfTheContentInView) {
    EXPECT_FLOAT_EQ(innerY(), -1400.0f);
    EXPECT_FLOAT_EQ(view_->getScrolledPercentVertical(), 0.0f);
}

// A percentage p maps to y = -1400 + 14 * p, so 25 gives -1050 and 50 gives -700. Values outside 0
// to 100 are pinned to the nearer end: -5 acts as 0 and 180 as 100.
TEST_F(ScrollViewTest, JumpsToTopBottomAndPercent) {
    struct Case {
        float percent;
        float y;
    };
    for (const Case& c :
         {Case{0, -1400}, Case{100, 0}, Case{50, -700}, Case{25, -1050}, Case{-5, -1400}, Case{180, 0}}) {
        SCOPED_TRACE(c.percent);
        view_->jumpToPercentVertical(c.percent);
        EXPECT_NEAR(innerY(), c.y, 1e-3);
    }
    view_->jumpToPercentVertical(40);
    // Reads the percentage back through the getter: 40 puts y at -840, which is 560 of the 1400
    // range above the start.
    EXPECT_NEAR(view_->getScrolledPercentVertical(), 40.0f, 1e-3);
    view_->jumpToBottom();
    EXPECT_FLOAT_EQ(innerY(), 0.0f);
    view_->jumpToTop();
    EXPECT_FLOAT_EQ(innerY(), -1400.0f);
}

TEST_F(ScrollViewTest, SettingThePositionClampsIntoTheRange) {
    view_->setInnerContainerPosition(Vec2(0, -300));
    EXPECT_FLOAT_EQ(innerY(), -300.0f);
    view_->setInnerContainerPosition(Vec2(0, 500));
    EXPECT_FLOAT_EQ(innerY(), 0.0f);
    view_->setInnerContainerPosition(Vec2(0, -5000));
    EXPECT_FLOAT_EQ(innerY(), -1400.0f);
}

TEST_F(ScrollViewTest, DraggingMovesTheContentWithTheFingerAndClamps) {
    touchDown(Vec2(300, 200));
    touchMove(Vec2(300, 230));
    EXPECT_TRUE(view_->isDragging());
    // The whole 30 units count once the drag has begun; the threshold is not taken off the
    // distance.
    EXPECT_FLOAT_EQ(innerY(), -1370.0f);
    touchMove(Vec2(300, 330));
    EXPECT_FLOAT_EQ(innerY(), -1270.0f);
    touchMove(Vec2(300, 100));  // down past the top of the content: clamps
    EXPECT_FLOAT_EQ(innerY(), -1400.0f);
    touchUp(Vec2(300, 100));
    // 99 percent is y = -14, so the 450 units dragged next would reach 436 and must stop at 0.
    view_->jumpToPercentVertical(99);
    touchDown(Vec2(300, 200));
    touchMove(Vec2(300, 650));
    EXPECT_FLOAT_EQ(innerY(), 0.0f);
    touchUp(Vec2(300, 650));
}

TEST_F(ScrollViewTest, SmallMovesAndTouchesOutsideDoNotScroll) {
    touchDown(Vec2(300, 200));
    // Moving by exactly the threshold is still no drag; the distance has to exceed it.
    touchMove(Vec2(300, 200 + ScrollView::kDragThreshold));
    EXPECT_FALSE(view_->isDragging());
    EXPECT_FLOAT_EQ(innerY(), -1400.0f);
    touchUp(Vec2(300, 205));
    touchDown(Vec2(600, 200));  // right of the view
    touchMove(Vec2(600, 400));
    touchUp(Vec2(600, 400));
    EXPECT_FLOAT_EQ(innerY(), -1400.0f);
}

TEST_F(ScrollViewTest, ADragIsNoTapOnAButtonInside) {
    Button* button = Button::create();
    button->setContentSize(engine::Size(200, 100));
    button->setPosition(200, 1700);  // in view at the start: scene y = 100 - 1400 + 1700 = 400
    view_->addChild(button);
    // The view hands its children to the inner container, so their positions are in content
    // coordinates and they move along when it scrolls.
    EXPECT_EQ(button->getParent(), view_->getInnerContainer());
    std::vector<Widget::TouchEventType> events;
    int clicks = 0;
    button->addTouchEventListener([&](engine::Ref*, Widget::TouchEventType t) { events.push_back(t); });
    button->addClickEventListener([&](engine::Ref*) { ++clicks; });

    tap(Vec2(300, 400));
    EXPECT_EQ(clicks, 1);

    // Drops the events of the tap above, so front() and back() below belong to the drag alone.
    events.clear();
    touchDown(Vec2(300, 400));
    touchMove(Vec2(300, 460));
    touchUp(Vec2(300, 460));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(events.front(), Widget::TouchEventType::Began);
    // Once the drag takes over, the button's touch ends as Canceled instead of Ended, which is why
    // the click count stays at 1.
    EXPECT_EQ(events.back(), Widget::TouchEventType::Canceled);
    EXPECT_FLOAT_EQ(innerY(), -1400.0f + 60.0f);
}

TEST_F(ScrollViewTest, ContentScrolledOutOfTheViewTakesNoTouches) {
    Button* button = Button::create();
    button->setContentSize(engine::Size(200, 100));
    button->setPosition(200, 100);  // scene y = -1300: far below the view
    view_->addChild(button);
    int clicks = 0;
    button->addClickEventListener([&](engine::Ref*) { ++clicks; });
    view_->jumpToBottom();  // now at scene y 200, inside the view
    tap(Vec2(300, 200));
    EXPECT_EQ(clicks, 1);
    view_->setInnerContainerPosition(Vec2(0, -60));  // at scene y 140: its lower half is clipped away
    // The view's lower edge is at y 100, so this tap falls outside it. A 100 high button centred
    // on y 140 spans 90 to 190 and would contain the point, so it is the view that has to keep the
    // touch out.
    tap(Vec2(300, 95));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollViewTest, AChildsOwnNonSwallowingListenerSeesTheTouchAndTheViewStillScrolls) {
    engine::Node* child = engine::Node::create();
    child->setPosition(200, 1700);
    view_->addChild(child);
    int began = 0, moved = 0, ended = 0;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](engine::Touch*) {
        ++began;
        // Claims the touch without looking at where it is; the moved and ended counts below depend
        // on that.
        return true;
    };
    listener->onTouchMoved = [&](engine::Touch*) { ++moved; };
    listener->onTouchEnded = [&](engine::Touch*) { ++ended; };
    engine::Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, child);
    touchDown(Vec2(300, 400));
    touchMove(Vec2(300, 450));
    touchUp(Vec2(300, 450));
    EXPECT_EQ(began, 1);
    EXPECT_EQ(moved, 1);
    EXPECT_EQ(ended, 1);
    EXPECT_FLOAT_EQ(innerY(), -1350.0f);
}

TEST_F(ScrollViewTest, ChildrenAreFoundThroughTheView) {
    engine::Node* a = engine::Node::create();
    a->setName("level_1");
    view_->addChild(a, 2);
    EXPECT_EQ(view_->getChildByName("level_1"), a);
    // Counts only the child that was added, not the view's own inner container.
    EXPECT_EQ(view_->getChildrenCount(), 1u);
    view_->removeChild(a);
    EXPECT_EQ(view_->getChildByName("level_1"), nullptr);
}

TEST_F(ScrollViewTest, ClipsItsContentWithTheStencil) {
    StencilCountingRenderer renderer;
    engine::DrawContext root;
    // Visits the view directly instead of stepping a frame, so nothing else in the scene adds to
    // the counts.
    view_->visit(renderer, root);
    EXPECT_EQ(renderer.shapes, 1);
    EXPECT_EQ(renderer.contents, 1);
    EXPECT_FALSE(renderer.lastInverted);
    EXPECT_EQ(renderer.ends, 1);
}
