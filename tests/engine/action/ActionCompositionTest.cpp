// Sequences, spawns and repeats: which frame each part runs in, and how often.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/GameFixture.h"

using namespace engine;

// Each test runs an action on one node and compares the callbacks' marks with the frames worked
// out by hand. A frame is a sixtieth of a second, so 0.5 s is 30 frames.
class ActionCompositionTest : public testing_support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Director::instance().runWithScene(Scene::create());
        node = Node::create();
        runningScene()->addChild(node);
    }

public:  // the case tables call these
    // The number of the frame being stepped, counted from 1 at the start of the test.
    static int frameNow() { return static_cast<int>(Director::instance().getTotalFrames()) + 1; }
    // A callback that writes down its label and the frame it ran in.
    CallFunc* mark(const std::string& label) {
        // The label is copied into the callback, since the caller's string is gone by the time it
        // runs. The frame number is read when the callback runs, not when the action is built.
        return CallFunc::create([this, label] { marks.push_back(label + "@" + std::to_string(frameNow())); });
    }
    // The running scene owns the node; this is a plain pointer, so it has to be set anew whenever
    // the director is reset.
    Node* node = nullptr;
    std::vector<std::string> marks;
};

// The move ends in frame 30, both callbacks behind it run in that frame, and the 15 frames of the
// second move lead to b in frame 45.
TEST_F(ActionCompositionTest, InstantsAfterAnIntervalRunInTheFrameItEnds) {
    node->runAction(Sequence::create({MoveTo::create(0.5f, Vec2(100, 0)), CallFunc::create([this] {
                                          // The cast cuts off decimals, so 99.99 would be written
                                          // as 99. The mark thus shows that the move had set its
                                          // exact end position before the callback ran.
                                          marks.push_back("x=" + std::to_string(int(node->getPositionX())) + "@" +
                                                          std::to_string(frameNow()));
                                      }),
                                      mark("a"), MoveBy::create(0.25f, Vec2(0, 30)), mark("b")}));
    stepFrames(100);
    EXPECT_EQ(marks, (std::vector<std::string>{"x=100@30", "a@30", "b@45"}));
    EXPECT_EQ(node->getPosition(), Vec2(100, 30));
}

// The instants cost no frame: the half second counts from frame 1 and ends in frame 30, not 31.
// Frame 29 is checked to be still short of the target.
TEST_F(ActionCompositionTest, LeadingInstantsRunInTheFirstFrameAndTheIntervalStartsThere) {
    node->runAction(Sequence::create({mark("first"), mark("second"), MoveTo::create(0.5f, Vec2(10, 0)), mark("end")}));
    stepFrames(1);
    EXPECT_EQ(marks, (std::vector<std::string>{"first@1", "second@1"}));
    stepFrames(28);
    EXPECT_NE(node->getPosition(), Vec2(10, 0));
    stepFrames(1);
    EXPECT_EQ(node->getPosition(), Vec2(10, 0));
    EXPECT_EQ(marks.back(), "end@30");
}

TEST_F(ActionCompositionTest, SequenceTimingTable) {
    struct Case {
        const char* name;
        // The action is built by a function so that it is created after the reset in the loop
        // below, and it takes the test as argument to reach mark().
        std::function<Action*(ActionCompositionTest&)> make;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"TwoIntervalsBackToBack",
         [](ActionCompositionTest& t) {
             return Sequence::create({DelayTime::create(0.5f), t.mark("half"), DelayTime::create(0.5f), t.mark("one")});
         },
         {"half@30", "one@60"}},
        {"OnlyInstants",
         [](ActionCompositionTest& t) {
             return Sequence::create({t.mark("a"), t.mark("b"), t.mark("c")});
         },
         {"a@1", "b@1", "c@1"}},
        {"ZeroDelayIsInstant",
         [](ActionCompositionTest& t) {
             return Sequence::create({DelayTime::create(0), t.mark("now")});
         },
         {"now@1"}},
        {"NestedSequences",
         [](ActionCompositionTest& t) {
             // The inner sequence takes 6 frames and the delay 12 more. The inner end does not
             // cost an extra frame, so the outer mark falls in frame 18.
             return Sequence::create({Sequence::create({DelayTime::create(0.1f), t.mark("inner")}),
                                      DelayTime::create(0.2f), t.mark("outer")});
         },
         {"inner@6", "outer@18"}},
        {"SpawnInsideSequence",
         [](ActionCompositionTest& t) {
             // The spawn is as long as its longest part, 30 frames, while its instant part runs at
             // the start, in frame 1.
             return Sequence::create(
                 {Spawn::create({DelayTime::create(0.25f), DelayTime::create(0.5f), t.mark("spawned")}),
                  t.mark("after")});
         },
         {"spawned@1", "after@30"}},
        {"RepeatOfDelayAndMark",
         [](ActionCompositionTest& t) {
             // The same three-round action marks the end of every round, 15 frames apart, with no
             // frame lost on restarting.
             return Repeat::create(Sequence::create({DelayTime::create(0.25f), t.mark("r")}), 3);
         },
         {"r@15", "r@30", "r@45"}},
        {"RepeatOfAnInstantRunsAllInOneFrame",
         [](ActionCompositionTest& t) { return Repeat::create(t.mark("i"), 4); },
         {"i@1", "i@1", "i@1", "i@1"}},
        {"RepeatZeroTimesDoesNothing",
         [](ActionCompositionTest& t) {
             // Zero rounds take no time and do not hold up the sequence, which goes on to its next
             // part in the same frame.
             return Sequence::create({Repeat::create(t.mark("never"), 0), t.mark("done")});
         },
         {"done@1"}},
        {"SequenceAfterRepeat",
         [](ActionCompositionTest& t) {
             return Sequence::create({Repeat::create(DelayTime::create(0.5f), 2), t.mark("two")});
         },
         {"two@60"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        marks.clear();
        // The reset sets the frame count back to 0, so the expected frames of every case count
        // from 1. It also drops the old scene with its node, hence the new scene and node below.
        Director::instance().reset();
        Director::instance().runWithScene(Scene::create());
        node = Node::create();
        runningScene()->addChild(node);
        node->runAction(c.make(*this));
        // The longest case ends in frame 60. The frames after that would bring out a callback that
        // ran once too often.
        stepFrames(200);
        EXPECT_EQ(marks, c.expected);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

// The move goes one unit per frame, so x reads as the frame number: 15 when the scale is done, 30
// when the fade is done. The mark behind the spawn waits for the move in frame 60.
TEST_F(ActionCompositionTest, SpawnRunsItsPartsTogetherAndEndsWithTheLongest) {
    node->runAction(Sequence::create({Spawn::create({MoveTo::create(1.0f, Vec2(60, 0)), FadeTo::create(0.5f, 0),
                                                     ScaleTo::create(0.25f, 3.0f), mark("instant")}),
                                      mark("spawn done")}));
    stepFrames(15);
    EXPECT_EQ(node->getScale(), 3.0f);
    EXPECT_NEAR(node->getPositionX(), 15.0f, 1e-3);
    EXPECT_EQ(marks, (std::vector<std::string>{"instant@1"}));
    stepFrames(15);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-3);
    stepFrames(29);
    EXPECT_EQ(marks.size(), 1u);
    stepFrames(1);
    EXPECT_EQ(node->getPosition(), Vec2(60, 0));
    EXPECT_EQ(marks.back(), "spawn done@60");
}

// Each round moves 10 on from where the node stands: five rounds take 150 frames and end at 50.
// Starting every round from the first position would end at 10 instead.
TEST_F(ActionCompositionTest, RepeatRestartsByFromWhereTheLastRoundEnded) {
    for (unsigned times : {1u, 2u, 5u}) {
        SCOPED_TRACE(times);
        node->setPosition(0, 0);
        node->runAction(Repeat::create(MoveBy::create(0.5f, Vec2(10, 0)), times));
        // One frame before the end the action must still be running and short of its target; the
        // next frame both finishes and removes it.
        stepFrames(30 * static_cast<int>(times) - 1);
        EXPECT_LT(node->getPositionX(), 10.0f * times);
        EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
        stepFrames(1);
        EXPECT_FLOAT_EQ(node->getPositionX(), 10.0f * times);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        // Another two rounds' worth of frames shows that no extra round is run.
        stepFrames(60);
        EXPECT_FLOAT_EQ(node->getPositionX(), 10.0f * times);
    }
}

// 600 frames are ten seconds, which hold 20 rounds of half a second.
TEST_F(ActionCompositionTest, RepeatForeverKeepsGoingUntilStopped) {
    int rounds = 0;
    node->runAction(
        RepeatForever::create(Sequence::create({DelayTime::create(0.5f), CallFunc::create([&] { ++rounds; })})));
    node->runAction(RepeatForever::create(RotateBy::create(1.0f, 90.0f)));
    stepFrames(600);
    EXPECT_EQ(rounds, 20);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    // The angle adds up past 360 and is not wrapped, so ten rounds of 90 read as 900.
    EXPECT_FLOAT_EQ(node->getRotation(), 900.0f);  // ten quarter turns
    node->stopAllActions();
    // Had the action gone on, these two seconds would have added four rounds.
    stepFrames(120);
    EXPECT_EQ(rounds, 20);
}

// Each delay is 12 frames, so the node hides in frame 1, is placed in frame 12 and shows again in
// frame 24. The tagged fade runs beside this sequence.
TEST_F(ActionCompositionTest, ShowHidePlaceAndTaggedActions) {
    node->runAction(Sequence::create(
        {Hide::create(), DelayTime::create(0.2f), Place::create(Vec2(7, 8)), DelayTime::create(0.2f), Show::create()}));
    Action* tagged = FadeTo::create(2.0f, 0);
    tagged->setTag(42);
    node->runAction(tagged);
    stepFrames(1);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getActionByTag(42), tagged);
    stepFrames(11);
    EXPECT_EQ(node->getPositionY(), 8.0f);
    EXPECT_FALSE(node->isVisible());
    // Stopping by tag takes out the fade alone, about a tenth of the way through its 120 frames.
    // It neither jumps to its end value nor goes back, and the sequence carries on to its Show.
    node->stopActionByTag(42);
    EXPECT_EQ(node->getActionByTag(42), nullptr);
    const uint8_t opacityWhenStopped = node->getOpacity();
    EXPECT_LT(opacityWhenStopped, 255);
    stepFrames(12);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getOpacity(), opacityWhenStopped);
    EXPECT_EQ(node->getPosition(), Vec2(7, 8));
}

// Actions of no length, alone or put together, reach their end state in the first frame.
TEST_F(ActionCompositionTest, ZeroTimeActionsApplyTheirEndStateInTheFirstFrame) {
    struct Case {
        const char* name;
        std::function<Action*()> make;
        // Only the position differs between cases; the scale has to reach 2 in all of them.
        Vec2 position;
    };
    const Case cases[] = {
        {"ScaleToAlone", [] { return ScaleTo::create(0, 2.0f); }, Vec2(0, 0)},
        {"SpawnOfZeroTimeParts",
         [] {
             return Spawn::create({ScaleTo::create(0, 2.0f), MoveBy::create(0, Vec2(0, 5))});
         },
         Vec2(0, 5)},
        {"SequenceOfZeroTimeParts",
         [] {
             return Sequence::create({ScaleTo::create(0, 2.0f), MoveBy::create(0, Vec2(0, 5))});
         },
         Vec2(0, 5)},
        {"RepeatOfAZeroTimeSpawn",
         [] {
             // MoveTo is used here because a MoveBy of 5 would add up over the three rounds to 15.
             return Repeat::create(Spawn::create({ScaleTo::create(0, 2.0f), MoveTo::create(0, Vec2(0, 5))}), 3);
         },
         Vec2(0, 5)},
        {"SpawnInsideASpawn",
         [] {
             return Spawn::create({Spawn::create({ScaleTo::create(0, 2.0f)}), MoveBy::create(0, Vec2(0, 5))});
         },
         Vec2(0, 5)},
        {"EasedZeroTimeMoveInASpawn",
         [] {
             // The easing must not disturb the end state: even with no time to run its curve, the
             // move has to land exactly on (0, 5).
             return Spawn::create({EaseElasticOut::create(MoveTo::create(0, Vec2(0, 5))), ScaleTo::create(0, 2.0f)});
         },
         Vec2(0, 5)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one node, so position and scale go back to their start values; otherwise
        // the previous case's result could pass for this one's.
        node->stopAllActions();
        node->setPosition(0, 0);
        node->setScale(1.0f);
        node->runAction(c.make());
        stepFrames(1);
        EXPECT_EQ(node->getScale(), 2.0f);
        EXPECT_EQ(node->getPosition(), c.position);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}
