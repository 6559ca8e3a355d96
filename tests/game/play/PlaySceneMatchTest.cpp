/*
 * Clears runs of one colour and checks the score, the combo meter and what the chain does
 * afterwards. Chains are laid out head first as colours and path positions, and clearCheack is
 * called on a ball of the run instead of firing a shot. A strict clear bursts the run at once;
 * when the balls on both sides of the hole match, the front one is put among the attracted balls.
 * Stepping frames then rolls it back until it touches, and that join can clear again as a combo.
 */
#include "PlayTestSupport.h"

using namespace engine;
using play_test::levelInfo;

class PlaySceneMatchTest : public play_test::PlayFixture {
protected:
    // Without a jewel kind the level has only its score target; with one it also asks for 3
    // jewels.
    PlayScene* level(int jewelKind = -1) {
        return startStraightLevel(30, levelInfo(31, 1000, 0, jewelKind == -1 ? 0 : 3, jewelKind, 0, 0, 50));
    }
};

TEST_F(PlaySceneMatchTest, ClearsScoreWithTheSquareOfTheRun) {
    struct Case {
        int run;
        int score;
    };
    // The scores follow 5 * n * (n + 1): a run of 3 gives 5 * 3 * 4 = 60, a run of 6 gives 210.
    for (const Case& c : {Case{3, 60}, Case{4, 100}, Case{5, 150}, Case{6, 210}}) {
        PlayScene* play = level();
        std::vector<int> colors = {2};
        for (int i = 0; i < c.run; ++i) colors.push_back(1);
        colors.push_back(3);
        setChain(play, colors, touching(1200, static_cast<int>(colors.size()), 114));
        // Index 2 is the second ball of the run, so the count has to reach both ways and stop at
        // the end colours.
        EXPECT_EQ(play->clearCheack(2, true), c.run);
        EXPECT_EQ(colorsOf(play), (std::vector<int>{2, 3}));
        EXPECT_EQ(play->getScore(), c.score) << c.run;
        EXPECT_FLOAT_EQ(play->view().goals.comboPercent, 12.5f);
        Director::instance().reset();
    }
}

// Positions 1200 and 1086 are 114 apart and touch, while 1086 to 900 is 186, so the strict run
// ends after two balls.
TEST_F(PlaySceneMatchTest, AGapStopsTheRun) {
    PlayScene* play = level();
    setChain(play, {1, 1, 1}, {1200, 1086, 900});
    EXPECT_EQ(play->clearCheack(1, true), 2);
    EXPECT_EQ(play->getBalls().size(), 3u);
    EXPECT_EQ(play->clearCheack(1, false), 3);
    EXPECT_EQ(play->getBalls().size(), 3u);  // not strict: measured only
}

TEST_F(PlaySceneMatchTest, TheEighthClearFillsTheMeterAndSendsItToTheShooter) {
    PlayScene* play = level();
    // One clear adds 12.5, so starting from 87.5 reaches 100 and empties the meter.
    PlaySetUp(*play).setComboPercent(87.5f);
    setChain(play, {2, 1, 1, 1, 3}, touching(1200, 5, 114));
    play->clearCheack(1, true);
    EXPECT_EQ(play->view().goals.comboPercent, 0.0f);
    EXPECT_EQ(play->getPlayLayer()->getPercentage(), 0.0f);
    EXPECT_FALSE(play->view().shots.shootEnabled);
    stepFrames(37);
    EXPECT_TRUE(play->view().shots.shootEnabled);  // the meter sprite reached the shooter after 0.6 s
}

TEST_F(PlaySceneMatchTest, RollBackSpeedsUpFrom16AndClosesExactlyToTheSpacing) {
    PlayScene* play = level();
    // Blue run between two reds: the front red rolls back onto the rear red.
    setChain(play, {1, 2, 2, 2, 1}, touching(1200, 5, 114));
    // The reds are left 456 apart, so the front one has 342 to travel before the distance is the
    // spacing of 114.
    play->clearCheack(2, true);
    ASSERT_EQ(play->getAttractedBalls().size(), 1u);
    std::vector<int> steps;
    for (int frame = 0; frame < 60 && !play->getAttractedBalls().empty(); ++frame) {
        const int before = play->getBalls()[0]->getPos();
        stepFrames(1);
        steps.push_back(before - play->getBalls()[0]->getPos());
    }
    // A fatal check, because the copy of the first six steps below would run past the end of a
    // shorter vector.
    ASSERT_GE(steps.size(), 6u);
    const std::vector<int> start(steps.begin(), steps.begin() + 6);
    EXPECT_EQ(start, (std::vector<int>{16, 16, 17, 17, 18, 18}));
    EXPECT_EQ(play->getBalls()[0]->getPos() - play->getBalls()[1]->getPos(), 114);
    EXPECT_EQ(play->getBalls().size(), 2u);  // two reds: nothing more to clear
}

TEST_F(PlaySceneMatchTest, CascadingJoinsGiveCombosAndTheAward) {
    // Shot-like clear of the blues, then the reds join (combo 1), then the greens (combo 2).
    PlayScene* play = level(2);
    setChain(play, {3, 3, 1, 1, 2, 2, 2, 1, 3}, touching(1400, 9, 114));
    PlaySetUp(*play).setComboCount(0);
    // Index 4 is the first blue; its run leaves 3, 3, 1, 1 facing 1, 3, so each join makes another
    // run of three.
    play->clearCheack(4, true);
    ASSERT_TRUE(stepUntil([&] { return play->getAttractedBalls().empty(); }, 600));
    EXPECT_TRUE(play->getBalls().empty());
    // 60 blues + 60 reds + 100 combo + 60 greens + 200 combo
    EXPECT_EQ(play->getScore(), 480);
    EXPECT_EQ(play->getCollJellyNums(), (std::array<int, 5>{0, 1, 0, 0, 0}));
    EXPECT_EQ(play->getJewelNum(), 1);  // a jewel level of kind 2 collects the combo of 2
}

TEST_F(PlaySceneMatchTest, CheackColorDropsMissingColoursInItsOrder) {
    PlayScene* play = level();
    setChain(play, {2, 6, 2}, {1200, 1086, 972});
    play->getFlog()->getCurBallNode()->setBallColor(3);
    play->getFlog()->getNextBallNode()->setBallColor(5);
    // Of colours 1 to 5 the chain holds only 2, so both shooter balls have to change to it.
    play->cheackColor();
    for (int c : {1, 3, 4, 5}) EXPECT_FALSE(play->getFlog()->isColorExist(c)) << c;
    EXPECT_TRUE(play->getFlog()->isColorExist(2));
    EXPECT_EQ(play->getFlog()->getCurBallNode()->getBallColor(), 2);
    EXPECT_EQ(play->getFlog()->getNextBallNode()->getBallColor(), 2);
}
