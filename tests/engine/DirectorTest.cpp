// The director: scene changes with and without the fade, and the visible part of the design
// area for frames of different shapes under the cover policy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TrackedNode.h"
#include "engine/action/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/GameFixture.h"

using namespace engine;
using engine_tests::TrackedNode;
using engine_tests::TrackedScene;

// The tests step the director frame by frame and check both sides of each change: the last frame
// before it and the frame on which it happens.
class DirectorTest : public testing_support::GameFixture {};

// One second is 60 frames, stepped here as 29 + 1 + 29 + 1, so that the swap is pinned to frame 30
// and the end to frame 60. The flags handed to the tracked nodes report when each is freed.
TEST_F(DirectorTest, AOneSecondFadeSwapsScenesHalfwayAndEndsAfterSixtyFrames) {
    Director& d = Director::instance();
    bool oldFreed = false, oldChildFreed = false, newFreed = false;
    auto* oldScene = TrackedScene::create(&oldFreed);
    oldScene->addChild(TrackedNode::create(&oldChildFreed));
    d.runWithScene(oldScene);
    stepFrames(5);

    auto* newScene = TrackedScene::create(&newFreed);
    d.replaceSceneWithFade(newScene, 1.0f);
    EXPECT_TRUE(d.isInTransition());
    stepFrames(29);
    EXPECT_FALSE(oldFreed) << "the old scene went before the swap";
    EXPECT_EQ(d.getRunningScene(), oldScene);
    // The new scene is only held during the first half of the fade; it is not entered before the
    // swap.
    EXPECT_EQ(newScene->enterCount, 0);

    stepFrames(1);  // frame 30 of the fade: the swap
    EXPECT_TRUE(oldFreed) << "the old scene outlived the swap";
    EXPECT_TRUE(oldChildFreed);
    EXPECT_EQ(d.getRunningScene(), newScene);
    EXPECT_EQ(newScene->enterCount, 1);
    // Entering and the end of the transition are separate events: the first comes at the swap, the
    // second when the fade is over.
    EXPECT_EQ(newScene->transitionFinishedCount, 0);
    EXPECT_TRUE(d.isInTransition());

    stepFrames(29);
    EXPECT_TRUE(d.isInTransition());
    stepFrames(1);  // frame 60: the fade is over
    EXPECT_FALSE(d.isInTransition());
    EXPECT_EQ(newScene->transitionFinishedCount, 1);
    EXPECT_EQ(newScene->enterCount, 1);
    // Running on past the fade shows that the new scene stays alive and is neither exited nor
    // entered again.
    stepFrames(30);
    EXPECT_FALSE(newFreed);
    EXPECT_EQ(newScene->exitCount, 0);
}

TEST_F(DirectorTest, FadeLengthsCountInFrames) {
    struct Case {
        float seconds;
        int swapFrame, endFrame;
    };
    // At 60 frames a second, 0.5 s lasts 30 frames with the swap on 15, 2 s lasts 120 with the
    // swap on 60, and 0.2 s lasts 12 with the swap on 6.
    for (const Case& c : {Case{0.5f, 15, 30}, Case{2.0f, 60, 120}, Case{0.2f, 6, 12}}) {
        SCOPED_TRACE(c.seconds);
        Director& d = Director::instance();
        // The cases share one director, so each starts by resetting it.
        d.reset();
        bool oldFreed = false;
        d.runWithScene(TrackedScene::create(&oldFreed));
        stepFrames(1);
        Scene* next = Scene::create();
        d.replaceSceneWithFade(next, c.seconds);
        stepFrames(c.swapFrame - 1);
        EXPECT_FALSE(oldFreed);
        stepFrames(1);
        EXPECT_TRUE(oldFreed);
        EXPECT_EQ(d.getRunningScene(), next);
        // Stops one frame short of the end: for 0.5 s that is 30 - 15 - 1 = 14 frames after the
        // swap, or 29 in all.
        stepFrames(c.endFrame - c.swapFrame - 1);
        EXPECT_TRUE(d.isInTransition());
        stepFrames(1);
        EXPECT_FALSE(d.isInTransition());
    }
}

TEST_F(DirectorTest, OldSceneTimersRunUntilTheSwapAndNeverAfter) {
    Director& d = Director::instance();
    auto* oldScene = TrackedScene::create(nullptr);
    int ticks = 0;
    d.runWithScene(oldScene);
    oldScene->schedule([&](float) { ++ticks; }, "tick");
    d.replaceSceneWithFade(Scene::create(), 1.0f);
    stepFrames(100);
    // One tick for each frame up to and including the swap on frame 30; the 70 frames after it add
    // none.
    EXPECT_EQ(ticks, 30);
}

TEST_F(DirectorTest, ReplaceSceneWithoutFadeSwapsOnTheNextFrame) {
    Director& d = Director::instance();
    bool oldFreed = false;
    auto* oldScene = TrackedScene::create(&oldFreed);
    d.runWithScene(oldScene);
    // runWithScene enters the first scene at once, before any frame is stepped.
    EXPECT_EQ(oldScene->enterCount, 1);
    stepFrames(3);
    auto* newScene = TrackedScene::create(nullptr);
    d.replaceScene(newScene);
    // replaceScene only queues the change, so the caller's scene is still running when the call
    // returns.
    EXPECT_EQ(d.getRunningScene(), oldScene);
    stepFrames(1);
    EXPECT_TRUE(oldFreed);
    EXPECT_EQ(d.getRunningScene(), newScene);
    EXPECT_EQ(newScene->enterCount, 1);
    // Without a fade, entering and the end of the transition both fall on the frame of the swap.
    EXPECT_EQ(newScene->transitionFinishedCount, 1);
    EXPECT_FALSE(d.isInTransition());
}

// A screen being built while a change is under way (a button tapped twice before the swap) is
// refused and freed at once with everything it holds: its listeners, and nodes that ran
// actions or timers before the scene ever showed (the action manager holds what it steps).
TEST_F(DirectorTest, ASecondSceneChangeBeforeTheSwapIsRefusedAndFreed) {
    struct Case {
        const char* what;
        bool withFade;  // the second request fades too (else the builder form)
    };
    for (const Case& c : {Case{"a second fade", true}, Case{"a second build", false}}) {
        SCOPED_TRACE(c.what);
        Director& d = Director::instance();
        d.reset();
        d.runWithScene(Scene::create());
        stepFrames(1);
        const std::size_t listenersBefore = d.getEventDispatcher().listenerCount();
        auto* first = TrackedScene::create(nullptr);
        ASSERT_TRUE(d.replaceSceneWithFade(first, 1.0f));
        stepFrames(10);

        bool secondFreed = false, childFreed = false;
        int builds = 0;
        auto buildSecond = [&]() -> Scene* {
            ++builds;
            auto* second = TrackedScene::create(&secondFreed);
            auto* child = TrackedNode::create(&childFreed);
            second->addChild(child);
            child->runAction(DelayTime::create(10.0f));
            child->schedule([](float) {}, 1.0f, "tick");
            auto* listener = EventListenerTouchOneByOne::create();
            listener->onTouchBegan = [](Touch*) { return true; };
            d.getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, child);
            return second;
        };
        if (c.withFade) {
            EXPECT_FALSE(d.replaceSceneWithFade(buildSecond(), 1.0f));
            EXPECT_EQ(builds, 1);
        } else {
            EXPECT_FALSE(d.changeSceneWithFade(buildSecond, 1.0f));
            EXPECT_EQ(builds, 0) << "nothing is built while the change is under way";
        }
        stepFrames(1);  // the pool lets go of what was created this frame
        EXPECT_EQ(secondFreed, builds == 1);
        EXPECT_EQ(childFreed, builds == 1);
        EXPECT_EQ(d.getEventDispatcher().listenerCount(), listenersBefore);
        stepFrames(20);
        EXPECT_EQ(d.getRunningScene(), first) << "the first request is the one that shows";

        // Once the new screen is in, its own requests are taken.
        Scene* third = Scene::create();
        EXPECT_TRUE(d.changeSceneWithFade([third] { return third; }, 1.0f));
        stepFrames(60);
        EXPECT_EQ(d.getRunningScene(), third);
    }
}

TEST_F(DirectorTest, VisibleAreaUnderTheCoverPolicy) {
    struct Case {
        const char* name;
        Size frame;
        Size visible;
        Vec2 origin;
        float pixelsPerUnit;
    };
    // Cover takes the larger of width / 800 and height / 1280 as the scale, so the frame is filled
    // and the excess is cut equally on both sides. For the square, 1000 / 800 = 1.25 beats 0.78;
    // 1000 / 1.25 = 800 units show each way, and (1280 - 800) / 2 = 240 are cut below and above.
    const Case cases[] = {
        {"DesignSize", {800, 1280}, {800, 1280}, {0, 0}, 1.0f},
        {"SameShapeSmaller", {400, 640}, {800, 1280}, {0, 0}, 0.5f},
        {"SameShapeLarger", {1200, 1920}, {800, 1280}, {0, 0}, 1.5f},
        // Taller: scale by height 1600 / 1280 = 1.25; 720 / 1.25 = 576 units wide show, 112 cut each side.
        {"Taller720x1600", {720, 1600}, {576, 1280}, {112, 0}, 1.25f},
        {"Taller1080x1920", {1080, 1920}, {720, 1280}, {40, 0}, 1.5f},
        // Wider: scale by width 1080 / 800 = 1.35; 1280 / 1.35 = 948.15 units tall show.
        {"Wider1080x1280", {1080, 1280}, {800, 1280 / 1.35f}, {0, (1280 - 1280 / 1.35f) / 2}, 1.35f},
        {"Square", {1000, 1000}, {800, 800}, {0, 240}, 1.25f},
    };
    Director& d = Director::instance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The frame size is set first, so that the policy is applied to this case's frame.
        setFrameSize(c.frame.width, c.frame.height);
        d.setDesignResolutionSize(800, 1280, ResolutionPolicy::Cover);
        EXPECT_NEAR(d.getVisibleSize().width, c.visible.width, 1e-2);
        EXPECT_NEAR(d.getVisibleSize().height, c.visible.height, 1e-2);
        EXPECT_NEAR(d.getVisibleOrigin().x, c.origin.x, 1e-2);
        EXPECT_NEAR(d.getVisibleOrigin().y, c.origin.y, 1e-2);
        EXPECT_NEAR(d.getContentScale(), c.pixelsPerUnit, 1e-4);
        // The window size stays the whole design area, even where part of it is cut off.
        EXPECT_EQ(d.getWinSize(), Size(800, 1280));

        // The frame's corners are the visible area's corners (frame pixels: y down).
        const Vec2 topLeft = d.frameToDesign(Vec2(0, 0));
        const Vec2 bottomRight = d.frameToDesign(Vec2(c.frame.width, c.frame.height));
        EXPECT_NEAR(topLeft.x, c.origin.x, 1e-2);
        // Frame y runs down and design y runs up, so pixel row 0 is the top of the visible area:
        // 240 + 800 = 1040 for the square.
        EXPECT_NEAR(topLeft.y, c.origin.y + c.visible.height, 1e-2);
        EXPECT_NEAR(bottomRight.x, c.origin.x + c.visible.width, 1e-2);
        EXPECT_NEAR(bottomRight.y, c.origin.y, 1e-2);

        // Some of these points lie outside the visible part in the cut cases, so the conversions
        // must not clamp. On the 720 by 1600 frame, design x 0 falls at (0 - 112) * 1.25 = -140
        // pixels and must still come back as 0.
        for (const Vec2& p : {Vec2(0, 0), Vec2(400, 640), Vec2(123.5f, 1000), Vec2(799, 1)}) {
            const Vec2 back = d.frameToDesign(d.designToFrame(p));
            EXPECT_NEAR(back.x, p.x, 1e-3);
            EXPECT_NEAR(back.y, p.y, 1e-3);
        }
    }
}

// Input feeds run first in every mainLoop call, in the order they were added, also while the
// loop is stopped, where a feed may start it again (a replay brings the app back to the front).
TEST_F(DirectorTest, InputFeedsRunFirstInOrderEvenWhileTheLoopIsStopped) {
    Director& d = Director::instance();
    std::vector<std::string> calls;
    const unsigned long long start = d.getTotalFrames();
    d.setFrameStartHook([&] { calls.push_back("hook"); });
    const int first = d.addInputFeed([&] { calls.push_back("first"); });
    const int second = d.addInputFeed([&] {
        calls.push_back("second");
        if (!d.isAnimating()) d.startAnimation();
    });
    d.mainLoop();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "hook"}));
    calls.clear();
    d.stopAnimation();
    d.mainLoop();  // the second feed starts the loop again: the frame is stepped
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "hook"}));
    EXPECT_EQ(d.getTotalFrames(), start + 2);
    d.removeInputFeed(second);
    calls.clear();
    d.stopAnimation();
    d.mainLoop();
    EXPECT_EQ(calls, std::vector<std::string>{"first"}) << "a stopped loop ran more than its feeds";
    EXPECT_EQ(d.getTotalFrames(), start + 2);
    d.removeInputFeed(first);
    d.startAnimation();
    d.setFrameStartHook(nullptr);
}
