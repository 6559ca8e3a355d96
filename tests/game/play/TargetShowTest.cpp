// The goal banner before a level's intro: its rows, its run over the dimmed board, and the touch
// wall while it shows.
#include "PlayTestSupport.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LayoutHelper.h"
#include "play/ui/TargetShow.h"

using namespace engine;
using play_test::levelInfo;

namespace {
// What one row of the banner shows, as plain values, so that a test can compare them without
// walking the node tree.
struct Row {
    std::string number, icon, words;
    bool background;
};

Row rowOf(Node* row) {
    auto* label = dynamic_cast<Label*>(ui::LayoutHelper::childByName(row, "BitmapFontLabel_2"));
    auto* icon = dynamic_cast<Sprite*>(ui::LayoutHelper::childByName(row, "jewel1"));
    auto* words = dynamic_cast<Sprite*>(ui::LayoutHelper::childByName(row, "ts_collect"));
    Node* bg = ui::LayoutHelper::childByName(row, "ts_bg");
    return {label ? label->getString() : "?", icon ? icon->getPictureName() : "?",
            words ? words->getPictureName() : "?", bg && bg->isVisible()};
}
}  // namespace

class TargetShowTest : public play_test::PlayFixture {};

// The information string decides the rows: with time 0 there is no time row and the getter gives
// null; with time 90 there are two. The goal row shows the score, 2500, or, when jewels are asked
// for, their count and the picture of their kind: 6 jewels of kind 3 give "6" and jewel3.png.
TEST_F(TargetShowTest, ScoreLevelShowsOneRowAndATimedJewelLevelTwo) {
    TargetShow* score = TargetShow::create(levelInfo(4, 2500, 0, 0, -1, 0, 10, 10));
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->getTimeRow(), nullptr);
    const Row goal = rowOf(score->getGoalRow());
    EXPECT_EQ(goal.number, "2500");
    EXPECT_EQ(goal.icon, "score_tg.png");
    EXPECT_EQ(goal.words, "ts_get.png");
    EXPECT_TRUE(goal.background);
    // Kept from the layout of a single row, to show that the two-row height is set only when a
    // time row is added.
    const float untimedBgY = ui::LayoutHelper::childByName(score->getGoalRow(), "ts_bg")->getPositionY();
    EXPECT_NE(untimedBgY, TargetShow::kTwoRowBackgroundY);

    TargetShow* timed = TargetShow::create(levelInfo(20, 0, 90, 6, 3, 0, 10, 10));
    ASSERT_NE(timed->getTimeRow(), nullptr);
    const Row jewels = rowOf(timed->getGoalRow());
    EXPECT_EQ(jewels.number, "6");
    EXPECT_EQ(jewels.icon, "jewel3.png");
    EXPECT_EQ(jewels.words, "ts_collect.png");
    EXPECT_TRUE(jewels.background);
    EXPECT_FLOAT_EQ(ui::LayoutHelper::childByName(timed->getGoalRow(), "ts_bg")->getPositionY(),
                    TargetShow::kTwoRowBackgroundY);
    const Row time = rowOf(timed->getTimeRow());
    EXPECT_EQ(time.number, "90");
    EXPECT_EQ(time.icon, "time.png");
    EXPECT_EQ(time.words, "ts_survive.png");
    EXPECT_FALSE(time.background);  // one background covers both rows
    EXPECT_EQ(timed->getTimeRow()->getPosition(), Vec2(0, 70));
    EXPECT_EQ(timed->getTimeRow()->getLocalZOrder(), 2);
}

TEST_F(TargetShowTest, BannerSlidesInWaitsSlidesAwayThenTheIntroStarts) {
    writeMap(30, play_test::straightPath());
    PlayScene* play = startLevel(30, levelInfo(31, 1000, 0, 0, -1, 0, 10, 10));
    ASSERT_NE(play, nullptr);
    Node* banner = play->getChildByName("TargetShow");
    Node* cover = play->getChildByName("targetCover");
    ASSERT_NE(banner, nullptr);
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(banner->getLocalZOrder(), 10);
    EXPECT_EQ(cover->getLocalZOrder(), 10);
    EXPECT_FLOAT_EQ(cover->getScale(), 10.0f);
    // The banner starts one visible height up, just above the screen, and comes to rest at the
    // origin.
    EXPECT_EQ(banner->getPosition(), Vec2(0, play->view().board.visibleSize.height));
    EXPECT_FLOAT_EQ(banner->getScaleY(), 1.0f);

    // 0.15 s pause and 0.7 s slide: in place; 1.5 s later still there.
    advanceSeconds(0.85f);
    EXPECT_EQ(banner->getPosition(), Vec2(0, 0));
    advanceSeconds(1.5f);
    EXPECT_EQ(banner->getPosition(), Vec2(0, 0));
    EXPECT_FALSE(play->isScheduled(PlayScene::kBeginAnima));

    // The rest of the 3.07 s: up to 80, then away below the screen, and the intro begins.
    int frames = 0;
    // Looks the banner up by name on each pass, because the node leaves the board at the end of
    // its run and the pointer taken earlier should not be used after that. The limit of 120 frames
    // keeps a banner that never leaves from hanging the test.
    while (play->getChildByName("TargetShow") && frames < 120) {
        stepFrames(1);
        ++frames;
    }
    EXPECT_EQ(play->getChildByName("TargetShow"), nullptr);
    EXPECT_EQ(play->getChildByName("targetCover"), nullptr);
    // At 60 frames a second 0.72 s is about 43 frames; the margin of 2 allows for rounding where
    // one step of the run passes into the next.
    EXPECT_NEAR(frames, 43, 2);  // 0.12 s + 0.6 s
    EXPECT_TRUE(play->isScheduled(PlayScene::kBeginAnima));
    EXPECT_TRUE(play->view().holds.introRunning);
    ASSERT_TRUE(stepUntil([&] { return !play->view().holds.introRunning; }, 60));
    EXPECT_EQ(play->getBalls().size(), 1u);
}

TEST_F(TargetShowTest, ATouchDuringTheBannerDoesNothing) {
    // The display's pictures are loaded because one of the taps below goes to a power-up button.
    SpriteFrameCache::instance().addSpriteFramesWithFile("play.plist");
    writeMap(30, play_test::straightPath());
    PlayScene* play = startLevel(30, levelInfo(31, 1000, 0, 0, -1, 0, 10, 10));
    // 30 frames are 0.5 s, which falls within the slide in (0.15 s to 0.85 s), so the taps come
    // while the banner is moving.
    stepFrames(30);
    const Vec2 shooterAt = play->getFlog()->getPosition();
    tap(Vec2(400, 1000));  // would start play during the intro
    tap(shooterAt);        // would swap the shooter's balls
    tap(Vec2(400, 70));    // a power-up button
    // Each tap would leave its own trace if it got through: the first would end the intro and
    // bring in a ball, and the last could open the shop layer. The playing flag must stay set as
    // well.
    EXPECT_TRUE(play->view().holds.introRunning);
    EXPECT_TRUE(play->getBalls().empty());
    EXPECT_TRUE(play->getFlyingBalls().empty());
    EXPECT_TRUE(play->view().holds.playing);
    EXPECT_EQ(play->getChildByName("ShopLayer"), nullptr);
    // No press may be left half done, or the first touch after the banner would start from a wrong
    // state.
    EXPECT_TRUE(play->view().shots.touchReleased);
}
