// Which frames each kind of callback fires in, how often a timer that is not a whole number of
// frames fires, and what happens when callbacks (un)schedule things while the scheduler steps.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/schedule/Scheduler.h"
#include "support/GameFixture.h"

using namespace engine;

// Puts one node in a running scene as the target for schedules, and gives the callbacks two places
// to record to: frame numbers in fired, labels in order.
class SchedulerTest : public testing_support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Director::instance().runWithScene(Scene::create());
        node = Node::create();
        runningScene()->addChild(node);
    }
    // The director's total still excludes the frame in progress while callbacks run, hence the +
    // 1: a callback in the first frame sees a total of 0 and reports 1. Between steps, frameNow()
    // - 1 is the number of frames already finished.
    static int frameNow() { return static_cast<int>(Director::instance().getTotalFrames()) + 1; }
    Node* node = nullptr;
    std::vector<int> fired;
    std::vector<std::string> order;
};

TEST_F(SchedulerTest, IntervalTimersFireOnTheirFrames) {
    struct Case {
        const char* name;
        float interval;
        unsigned repeat;
        float delay;
        std::vector<int> frames;  // within the first 200 frames
    };
    // The repeat count is the number of firings after the first, so 4 gives five and 0 gives one.
    // A delay replaces the first interval instead of adding to it: with 0.5 s of delay and a 1 s
    // interval the firings fall on frames 30, 90 and 150, not 90, 150 and 210.
    const Case cases[] = {
        {"OneSecondForever", 1.0f, Node::kRepeatForever, 0, {60, 120, 180}},
        {"HalfSecondForever", 0.5f, Node::kRepeatForever, 0, {30, 60, 90, 120, 150, 180}},
        {"EveryFrameForFive", 0.0f, 4, 0, {1, 2, 3, 4, 5}},
        {"OneSecondTwoRepeatsAfterDelay", 1.0f, 2, 0.5f, {30, 90, 150}},
        {"QuarterSecondOnceAfterLongDelay", 0.25f, 0, 2.0f, {120}},
        {"DelayThenEveryThirdOfASecond", 1.0f / 3.0f, 3, 0.1f, {6, 26, 46, 66}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fired.clear();
        // The cases share one running scene, so frame numbers are counted from the moment the
        // case's timer is scheduled.
        const int start = frameNow() - 1;
        node->schedule([this, start](float) { fired.push_back(frameNow() - start); }, c.interval, c.repeat, c.delay,
                       "timer");
        stepFrames(200);
        EXPECT_EQ(fired, c.frames);
        node->unschedule("timer");
    }
}

// A timer carries the part of a frame left over from one firing to the next: it fires at the rate
// it names, at most once a frame, and its dt adds up to the time that passed.
TEST_F(SchedulerTest, TimersFireAtTheRateTheyNameAndTheirDtIsTheTimeSinceTheLastFiring) {
    struct Case {
        const char* name;
        float interval;
        int firingsIn600Frames;
        std::vector<int> firstFrames;
    };
    // Firings land on the frame nearest to their due time. An interval of 0.02 s is 1.2 frames, so
    // the due times 1.2, 2.4, 3.6 and 4.8 become frames 1, 2, 4 and 5, and 600 / 1.2 gives 500
    // firings. For 0.025 s, or 1.5 frames, halves go up: 2, 3, 5, 6, 8. At 0.005 s more than three
    // firings would be due per frame, but one per frame is the cap.
    const Case cases[] = {
        {"FiftyTimesASecond", 0.02f, 500, {1, 2, 4, 5, 6, 7, 8, 10}},
        {"ThreeTenthsOfASecond", 0.3f, 33, {18, 36, 54}},
        {"SevenTenthsOfASecond", 0.7f, 14, {42, 84}},
        {"ForDecimalsThatAreNotFrames", 0.025f, 400, {2, 3, 5, 6, 8}},
        {"FasterThanTheFrameFiresEveryFrame", 0.005f, 600, {1, 2, 3}},
        {"OneFrame", 1.0f / 60.0f, 600, {1, 2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fired.clear();
        float dtSum = 0;
        std::map<int, int> perFrame;
        const int start = frameNow() - 1;
        node->schedule(
            [&, start](float dt) {
                fired.push_back(frameNow() - start);
                ++perFrame[frameNow()];
                dtSum += dt;
            },
            c.interval, "timer");
        stepFrames(600);
        node->unschedule("timer");
        // Has to stop the test on a mismatch, because the lines below read the first few entries
        // and the last one.
        ASSERT_EQ(static_cast<int>(fired.size()), c.firingsIn600Frames);
        EXPECT_EQ(std::vector<int>(fired.begin(), fired.begin() + c.firstFrames.size()), c.firstFrames);
        for (const auto& f : perFrame) EXPECT_EQ(f.second, 1) << "frame " << f.first;
        // Time after the last firing has not been handed out yet. With 0.7 s the 14th firing is on
        // frame 588, so the sum is 9.8 s and not the full 10.
        EXPECT_NEAR(dtSum, fired.back() / 60.0f, 1e-3) << "the dts add up to the time until the last firing";
    }
}

TEST_F(SchedulerTest, OnceCallbacksFireOnceAfterTheirDelay) {
    std::vector<float> dts;
    node->scheduleOnce(
        [&](float dt) {
            fired.push_back(frameNow());
            dts.push_back(dt);
        },
        0.5f, "half");
    node->scheduleOnce(
        [&](float dt) {
            // The minus sign marks the entry as coming from this callback, so one list shows both
            // the order and the source.
            fired.push_back(-frameNow());
            dts.push_back(dt);
        },
        0.0f, "next");
    stepFrames(120);
    EXPECT_EQ(fired, (std::vector<int>{-1, 30}));
    ASSERT_EQ(dts.size(), 2u);
    EXPECT_FLOAT_EQ(dts[0], 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(dts[1], 0.5f) << "a timer's dt is the time since it was scheduled or last fired";
    EXPECT_FALSE(node->isScheduled("half"));
    EXPECT_FALSE(node->isScheduled("next"));
}

TEST_F(SchedulerTest, ReschedulingAKeyReplacesTheOldTimer) {
    node->schedule([this](float) { order.push_back("old"); }, 0.1f, "k");
    // An interval of 0.1 s is six frames, so the old timer is replaced halfway to its first
    // firing. The twelve frames that follow have room for two firings of the new one.
    stepFrames(3);
    node->schedule([this](float) { order.push_back("new"); }, 0.1f, "k");
    stepFrames(12);
    EXPECT_EQ(order, (std::vector<std::string>{"new", "new"}));
}

TEST_F(SchedulerTest, ACallbackCanUnscheduleItself) {
    int calls = 0;
    node->schedule(
        [&](float) {
            // The timer is removed while its own function is still running, so the scheduler must
            // cope with the entry going away in the middle of a step. The per-frame update below
            // does the same through its separate registration.
            if (++calls == 3) node->unschedule("self");
        },
        "self");
    int updates = 0;
    Director::instance().getScheduler().scheduleUpdate(node, 0, [&](float) {
        if (++updates == 2) Director::instance().getScheduler().unscheduleUpdate(node);
    });
    stepFrames(20);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(updates, 2);
}

TEST_F(SchedulerTest, ACallbackCanUnscheduleAnotherThatWouldRunLaterInTheSameFrame) {
    Node* other = Node::create();
    runningScene()->addChild(other);
    int otherCalls = 0;
    // Scheduled before the victim, so its turn comes first within a frame. The test depends on
    // that order.
    node->schedule(
        [&](float) {
            if (frameNow() == 5) other->unschedule("victim");
        },
        "killer");
    other->schedule([&](float) { ++otherCalls; }, "victim");
    stepFrames(10);
    EXPECT_EQ(otherCalls, 4);  // frames 1 to 4; not 5, where it was removed before its turn
}

TEST_F(SchedulerTest, UnschedulingEverythingOfATargetFromACallback) {
    int a = 0, b = 0;
    node->schedule(
        [&](float) {
            ++a;
            // Takes out the running timer and also the one still waiting for its turn in this same
            // frame, which is why the second count stays at 0 rather than 1.
            node->unscheduleAllCallbacks();
        },
        "a");
    node->schedule([&](float) { ++b; }, "b");
    stepFrames(5);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
}

TEST_F(SchedulerTest, SomethingScheduledInsideACallbackStartsOnTheNextFrame) {
    // The delay of 0.05 s is three frames, so the three schedules are added during frame 3 and
    // must wait for frame 4. There the update comes first although it was added last, since
    // per-frame updates run before timers, and the two timers keep the order they were added in.
    node->scheduleOnce(
        [this](float) {
            order.push_back("spawner@" + std::to_string(frameNow()));
            node->schedule([this](float) { order.push_back("every@" + std::to_string(frameNow())); }, "every");
            node->scheduleOnce([this](float) { order.push_back("once@" + std::to_string(frameNow())); }, 0.0f, "once");
            Director::instance().getScheduler().scheduleUpdate(
                node, 0, [this](float) { order.push_back("update@" + std::to_string(frameNow())); });
        },
        0.05f, "spawner");
    stepFrames(4);
    EXPECT_EQ(order, (std::vector<std::string>{"spawner@3", "update@4", "every@4", "once@4"}));
}

// Lower priority numbers run earlier, so -1 precedes 5, and the timer comes after both.
TEST_F(SchedulerTest, PerFrameUpdatesRunBeforeTimersAndByPriority) {
    Node* second = Node::create();
    runningScene()->addChild(second);
    // Registered in the opposite order of how they must run.
    node->schedule([this](float) { order.push_back("timer"); }, "t");
    Director::instance().getScheduler().scheduleUpdate(node, 5, [this](float) { order.push_back("update p5"); });
    Director::instance().getScheduler().scheduleUpdate(second, -1, [this](float) { order.push_back("update p-1"); });
    stepFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"update p-1", "update p5", "timer"}));
}

TEST_F(SchedulerTest, PausingATargetHoldsItsTimersAndResumingContinuesTheCount) {
    Node* other = Node::create();
    runningScene()->addChild(other);
    int otherCalls = 0;
    other->schedule([&](float) { ++otherCalls; }, "other");
    node->schedule([this](float) { fired.push_back(frameNow()); }, 1.0f, "second");
    stepFrames(30);
    // Pausing stops the target's count at 30 of 60 frames without resetting it, while the frame
    // number goes on. The timer therefore fires at 30 + 100 + 30 = 160.
    node->pause();
    stepFrames(100);
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(otherCalls, 130) << "pausing one target held another";
    node->resume();
    stepFrames(40);
    EXPECT_EQ(fired, (std::vector<int>{160}));  // 30 frames before the pause + 30 after it
}

TEST_F(SchedulerTest, SchedulesOfANodeOffStageWaitUntilItEnters) {
    // The node has no parent at the start and again at the end, so this reference is what keeps it
    // alive in between.
    RefPtr<Node> loose = Node::create();
    int calls = 0;
    loose->schedule([&](float) { ++calls; }, "tick");
    stepFrames(10);
    EXPECT_EQ(calls, 0);
    runningScene()->addChild(loose);
    stepFrames(10);
    EXPECT_EQ(calls, 10);
    // Removed without cleanup, the node is off stage again and its callback stops being called,
    // leaving the count at 10.
    loose->removeFromParentAndCleanup(false);
    stepFrames(10);
    EXPECT_EQ(calls, 10);
}
