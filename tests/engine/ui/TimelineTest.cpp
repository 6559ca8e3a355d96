/*
 * Plays a timeline read from JSON on a small node tree and checks both the frame counter and what
 * the target node shows. The fixture builds the tree and the timeline from the same text and lets
 * the root node run the timeline, which then advances as game frames are stepped. The tests cover
 * key frames, looping, speed, pausing, and callbacks that change or remove things while a step is
 * under way.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Timeline.h"

using engine::Node;
using namespace engine::ui;

namespace {

// A node "box" that moves from (0, 0) to (100, 200) over frames 0..10, turns 0..90 over 10..20,
// is hidden from frame 15, and fades 0..255 over 0..20.
const char* kMoving = R"({
  "root": { "type": "node", "children": [ { "type": "sprite", "name": "box" } ] },
  "timeline": { "duration": 20, "tracks": [
    { "target": "box", "property": "position", "keys": [ { "frame": 10, "value": [100, 200] }, { "frame": 0, "value": [0, 0] } ] },
    { "target": "box", "property": "rotation", "keys": [ { "frame": 10, "value": 0 }, { "frame": 20, "value": 90 } ] },
    { "target": "box", "property": "visible", "keys": [ { "frame": 0, "value": true }, { "frame": 15, "value": false } ] },
    { "target": "box", "property": "opacity", "keys": [ { "frame": 0, "value": 0 }, { "frame": 20, "value": 255 } ] },
    { "target": "missing/node", "property": "scale", "keys": [ { "frame": 0, "value": 2 } ] } ] }
})";

}  // namespace

class TimelineTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        root_ = LayoutReader::createNodeFromString(kMoving, "moving.csb");
        scene_->addChild(root_);
        box_ = root_->getChildByName("box");
        // In the text the position keys stand with frame 10 before frame 0, and one track aims at
        // a node that does not exist. The tests pass only if keys are taken in frame order and
        // that track does no harm to the others.
        timeline_ = LayoutReader::createTimelineFromString(kMoving, "moving.csb");
        root_->runAction(timeline_);
    }
    Node* root_ = nullptr;
    Node* box_ = nullptr;
    Timeline* timeline_ = nullptr;  // run by root_
};

TEST_F(TimelineTest, InterpolatesKeyFramesAndHoldsStepProperties) {
    timeline_->play(0, false);
    EXPECT_EQ(box_->getPosition(), engine::Vec2(0, 0));
    struct Expect {
        int frames;  // game frames stepped since play
        float x, y, rotation;
        bool visible;
        int opacity;
    };
    // Frame 5 is halfway to the second position key, giving (50, 100). Rotation holds 0 until its
    // first key at frame 10, and position holds (100, 200) after its last. Visibility is not
    // blended but flips at frame 15.
    const Expect table[] = {
        {5, 50, 100, 0, true, 64},
        {10, 100, 200, 0, true, 128},
        {15, 100, 200, 45, false, 191},
        {20, 100, 200, 90, false, 255},
    };
    int stepped = 0;
    for (const Expect& e : table) {
        SCOPED_TRACE(e.frames);
        // The rows count frames from the start of play, so only the difference from the previous
        // row is stepped.
        stepFrames(e.frames - stepped);
        stepped = e.frames;
        EXPECT_EQ(timeline_->getCurrentFrame(), e.frames);
        EXPECT_NEAR(box_->getPositionX(), e.x, 1e-3);
        EXPECT_NEAR(box_->getPositionY(), e.y, 1e-3);
        EXPECT_NEAR(box_->getRotation(), e.rotation, 1e-3);
        EXPECT_EQ(box_->isVisible(), e.visible);
        // Opacity is a whole number: frame 5 gives 255 * 5 / 20 = 63.75, so the check allows 1 for
        // rounding.
        EXPECT_NEAR(box_->getOpacity(), e.opacity, 1);
    }
    EXPECT_FALSE(timeline_->isPlaying());
    stepFrames(5);
    EXPECT_EQ(timeline_->getCurrentFrame(), 20);
}

TEST_F(TimelineTest, RangeLoopsWrapToTheStartAndCallBackAtEachEnd) {
    int ends = 0;
    timeline_->setLastFrameCallFunc([&] { ++ends; });
    // The end of the range coincides with its start, so 8 is shown as 4 and a lap takes four
    // steps. Laps end at steps 4 and 8, hence two callbacks in nine steps.
    timeline_->gotoFrameAndPlay(4, 8, true);
    EXPECT_EQ(timeline_->getCurrentFrame(), 4);
    std::vector<int> frames;
    for (int i = 0; i < 9; ++i) {
        stepFrames(1);
        frames.push_back(timeline_->getCurrentFrame());
    }
    EXPECT_EQ(frames, (std::vector<int>{5, 6, 7, 4, 5, 6, 7, 4, 5}));
    EXPECT_EQ(ends, 2);
    EXPECT_TRUE(timeline_->isPlaying());
}

TEST_F(TimelineTest, SpeedSetsTimelineFramesPerGameFrame) {
    timeline_->gotoFrameAndPlay(0, 20, true);
    timeline_->setTimeSpeed(2.5f);
    stepFrames(2);
    EXPECT_EQ(timeline_->getCurrentFrame(), 5);
    EXPECT_NEAR(box_->getPositionX(), 50.0f, 1e-3);
    timeline_->setTimeSpeed(0.5f);
    // Three steps of 0.5 take the position from 5 to 6.5. The counter reports 6, but the half is
    // kept and counts in the next step.
    stepFrames(3);
    EXPECT_EQ(timeline_->getCurrentFrame(), 6);
    timeline_->setTimeSpeed(15.0f);
    stepFrames(1);  // 6.5 + 15 wraps past 20 to 1.5
    EXPECT_EQ(timeline_->getCurrentFrame(), 1);
}

TEST_F(TimelineTest, OncePlayCallsBackOnTheLastFrameAndMayChainAnotherRange) {
    // The way a dialog plays its intro once and then idles in a loop.
    std::vector<int> seenAtEnd;
    timeline_->setLastFrameCallFunc([&] {
        seenAtEnd.push_back(timeline_->getCurrentFrame());
        // The size check chains the second range only once; without it, the end of each later lap
        // would start the range again.
        if (seenAtEnd.size() == 1) timeline_->gotoFrameAndPlay(12, 16, true);
    });
    timeline_->gotoFrameAndPlay(0, 10, false);
    stepFrames(9);
    EXPECT_TRUE(seenAtEnd.empty());
    stepFrames(1);
    ASSERT_EQ(seenAtEnd.size(), 1u);
    EXPECT_EQ(seenAtEnd[0], 10);
    // The callback ran inside the last step, so the range it started must survive the ending of
    // the old one.
    EXPECT_EQ(timeline_->getCurrentFrame(), 12);
    // The steps go 13, 14, 15, and then 16 wraps to 12 with the second callback.
    stepFrames(4);
    EXPECT_EQ(seenAtEnd.size(), 2u);
    EXPECT_EQ(timeline_->getCurrentFrame(), 12);
}

TEST_F(TimelineTest, GotoFrameAndPauseShowsThatFrameAndStops) {
    timeline_->gotoFrameAndPlay(0, 20, true);
    stepFrames(3);
    // This applies frame 10 to the node at once, with no step in between.
    timeline_->gotoFrameAndPause(10);
    EXPECT_FALSE(timeline_->isPlaying());
    EXPECT_EQ(box_->getPosition(), engine::Vec2(100, 200));
    stepFrames(5);
    EXPECT_EQ(timeline_->getCurrentFrame(), 10);
    // Moving the counter does not redraw: the node keeps showing frame 10.
    timeline_->setCurrentFrame(0);
    EXPECT_EQ(timeline_->getCurrentFrame(), 0);
    EXPECT_EQ(box_->getPosition(), engine::Vec2(100, 200));
    // Playing goes on from the counter as set by hand, so the next step gives frame 1 and not 11.
    timeline_->resume();
    stepFrames(1);
    EXPECT_EQ(timeline_->getCurrentFrame(), 1);
}

TEST_F(TimelineTest, PlayAskedBeforeRunningShowsTheStartFrameOnRun) {
    Node* other = LayoutReader::createNodeFromString(kMoving, "moving.csb");
    scene_->addChild(other);
    Timeline* t = LayoutReader::createTimelineFromString(kMoving, "moving.csb");
    // No node runs this timeline yet, so the start frame has to be remembered and applied by
    // runAction. No frame is stepped before the check.
    t->gotoFrameAndPlay(10, 20, false);
    other->runAction(t);
    EXPECT_EQ(other->getChildByName("box")->getPosition(), engine::Vec2(100, 200));
}

TEST_F(TimelineTest, RemovingTheNodeFromTheLastFrameCallbackIsSafe) {
    engine::RefPtr<Node> keep(root_);  // still readable after it leaves the scene
    timeline_->setLastFrameCallFunc([this] { root_->removeFromParent(); });
    // The callback comes at frame 2 and takes away the node that runs this timeline, leaving three
    // more steps to get through without it.
    timeline_->gotoFrameAndPlay(0, 2, false);
    stepFrames(5);
    EXPECT_EQ(root_->getParent(), nullptr);
}
