// The power-ups, the bonus icon, the laser and the shop when a power-up cannot be paid for.
#include <algorithm>
#include <cmath>

#include "PlayTestSupport.h"
#include "engine/render/SpriteFrameCache.h"
#include "meta/ShopLayer.h"
#include "state/StoredState.h"

using namespace engine;
using play_test::levelInfo;

class PlayScenePowerUpsTest : public play_test::PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        for (const char* sheet : {"ball.plist", "play.plist", "pic.plist", "electric.plist", "changecolor.plist"})
            SpriteFrameCache::instance().addSpriteFramesWithFile(sheet);
    }
    PlayScene* level() { return startStraightLevel(30, levelInfo(31, 100000, 0, 0, -1, 0, 0, 50)); }
    static std::vector<int> alternating(int n) {
        std::vector<int> out;
        for (int i = 0; i < n; ++i) out.push_back(i % 2 + 1);
        return out;
    }
};

TEST_F(PlayScenePowerUpsTest, LightningBurstsTheFirst25AndCancelsPendingRollBacks) {
    PlayScene* play = level();
    setChain(play, alternating(40), touching(1500, 40, play->view().board.ballSpacing));
    play->addToBallAttracted(play->getBalls()[30].get());
    RefPtr<Ball> first26th = play->getBalls()[25];
    play->effect(2);
    EXPECT_EQ(play->getBalls().size(), 15u);
    EXPECT_EQ(play->getBalls().front().get(), first26th.get());
    EXPECT_TRUE(play->getAttractedBalls().empty());
    EXPECT_EQ(play->getScore(), 3250);
    EXPECT_FALSE(play->view().holds.playing);
    EXPECT_FALSE(play->view().shots.shootEnabled);
    advanceSeconds(25 * 0.04f + 0.36f + 0.05f);
    EXPECT_TRUE(play->view().holds.playing);
    EXPECT_TRUE(play->view().shots.shootEnabled);
}

TEST_F(PlayScenePowerUpsTest, ColourChangeMakesRunsOfSixFromTheHead) {
    PlayScene* play = level();
    setChain(play, std::vector<int>(14, 5), touching(1500, 14, play->view().board.ballSpacing));
    play->effect(1);
    advanceSeconds(2.0f);
    EXPECT_EQ(colorsOf(play), (std::vector<int>{1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 3, 3}));
    EXPECT_EQ(play->getBalls().size(), 14u);  // nothing is cleared
    EXPECT_TRUE(play->view().holds.playing);
}

TEST_F(PlayScenePowerUpsTest, AFireballRingBurnsWhatItTouchesAt50Each) {
    PlayScene* play = level();  // shooter at (400, 700), the chain along y = 100
    std::vector<int> positions;
    for (int p = 1500; p >= 60; p -= play->view().board.ballSpacing) positions.push_back(p);
    setChain(play, std::vector<int>(positions.size(), 1), positions);
    const size_t before = play->getBalls().size();
    play->effect(3);
    EXPECT_EQ(play->view().powerUps.fireBalls.size(), 20u);
    advanceSeconds(1.1f);
    EXPECT_TRUE(play->view().holds.playing);
    const int burnt = static_cast<int>(before - play->getBalls().size());
    EXPECT_GT(burnt, 0);
    EXPECT_EQ(play->getScore(), 50 * burnt);
    // The fireballs heading down cross the path near x = 205, 400 and 595 (every 18 degrees):
    // only balls near those places burn.
    for (const auto& ball : play->getBalls()) {
        const float x = ball->getPosition().x;
        EXPECT_GT(std::min({std::fabs(x - 205), std::fabs(x - 400), std::fabs(x - 595)}), 20.0f) << x;
    }
}

TEST_F(PlayScenePowerUpsTest, OnlyOneBonusIconShowsAtATime) {
    PlayScene* play = level();
    play->showEffect(2);
    RefPtr<Sprite> first = play->view().powerUps.effectItem;  // held: the icon is freed when it fades out
    play->showEffect(1);
    EXPECT_EQ(play->view().powerUps.effectItem.get(), first.get());
    EXPECT_EQ(play->view().powerUps.effectItemType, 2);
    EXPECT_EQ(audio().count("effect", "sound/effect.mp3"), 1);
    advanceSeconds(6.1f);  // 5 s shown, 1 s fading
    EXPECT_FALSE(play->view().powerUps.effectItemShown);
    EXPECT_EQ(first->getParent(), nullptr);
}

TEST_F(PlayScenePowerUpsTest, AShotIntoTheLightningIconTriggersItFree) {
    StoredState::set(StoreKeys::goldNum, 5000);
    PlayScene* play = level();
    setChain(play, alternating(30), touching(1500, 30, play->view().board.ballSpacing));
    play->showEffect(2);
    Ball* shot = Ball::createBall(1);
    shot->setPosition(play->view().powerUps.effectItem->getPosition());
    shot->setRotation(0);
    play->addChild(shot);
    PlaySetUp(*play).addFlyingBall(shot);
    stepFrames(1);
    EXPECT_FALSE(play->view().powerUps.effectItemShown);
    EXPECT_EQ(play->getBalls().size(), 5u);  // 25 burst
    EXPECT_EQ(StoredState::get(StoreKeys::effLightning), 0);
    EXPECT_EQ(StoredState::get(StoreKeys::goldNum), 5000);
    EXPECT_TRUE(play->getFlyingBalls().empty());
}

TEST_F(PlayScenePowerUpsTest, APowerUpWithNoStockAndNoGoldOpensTheShopAndPausesUntilItCloses) {
    PlayScene* play = level();
    setChain(play, alternating(10), touching(1500, 10, play->view().board.ballSpacing));
    play->usePowerUp(2);
    EXPECT_EQ(play->getBalls().size(), 10u);
    ShopLayer* shop = dynamic_cast<ShopLayer*>(play->getChildByName("ShopLayer"));
    ASSERT_NE(shop, nullptr);
    EXPECT_FALSE(play->view().holds.playing);
    shop->close(nullptr);
    EXPECT_TRUE(play->view().holds.playing);
}

// A path that climbs the beam's line under the shooter, then turns right: the head part lies
// off the beam, the tail part on it.
class PlaySceneLaserTest : public PlayScenePowerUpsTest {};

TEST_F(PlaySceneLaserTest, EightClearsBringTheLaserThatBurnsABallAFrameThenClosesMatchingGaps) {
    writeMap(30, {{380, 60}, {400, 660}, {700, 660}, {700, 200}}, {{400, 700}, {200, 700}});
    PlayScene* play = startLevel(30, levelInfo(31, 100000, 0, 0, -1, 0, 0, 50));
    ASSERT_NE(play, nullptr);
    ASSERT_TRUE(passBanner(play));
    play->startPlay();
    const int S = play->view().board.ballSpacing;
    for (int shot = 0; shot < 8; ++shot) {
        setChain(play, {shot % 2 + 1, shot % 2 + 1, shot % 2 + 1, 3}, touching(2000, 4, S));
        play->clearCheack(0, true);
    }
    ASSERT_TRUE(stepUntil([&] { return play->view().powerUps.laserOn; }, 60));
    EXPECT_NE(play->getChildByName("LaserShan"), nullptr);

    // Head part on the right-hand leg (ends in colour 1), then 12 balls on the beam's line; the
    // sixth, the first left after five frames of burning, is colour 1 too.
    std::vector<int> colors = {2, 2, 1};
    std::vector<int> positions = touching(2000, 3, S);
    const int onBeam = 1100;  // well inside the first leg
    for (int i = 0; i < 12; ++i) {
        colors.push_back(i == 5 ? 1 : (i % 2 ? 4 : 5));
        positions.push_back(onBeam - i * 40);
    }
    setChain(play, colors, positions);
    const int scoreBefore = play->getScore();
    // Aim down the first leg, above the display's bottom panel.
    const Vec2 aim = play->convertToWorldSpace(play->getPathPoints()[900]);
    touchDown(aim);
    stepFrames(5);
    touchUp(aim);
    EXPECT_EQ(play->getBalls().size(), 15u - 5u);  // one ball a frame
    EXPECT_EQ(play->getScore() - scoreBefore, 5 * 50);
    advanceSeconds(4.1f);
    EXPECT_FALSE(play->view().powerUps.laserOn);
    EXPECT_EQ(play->getChildByName("LaserShan"), nullptr);
    // The gap between the head part and the rest of the beam's line closes.
    ASSERT_EQ(play->getBalls().size(), 10u);
    EXPECT_GT(play->getBalls()[2]->getPos() - play->getBalls()[3]->getPos(), S);
    stepFrames(1);
    EXPECT_FALSE(play->getAttractedBalls2().empty());
    EXPECT_TRUE(stepUntil([&] { return play->getAttractedBalls2().empty(); }, 600));
    EXPECT_EQ(play->getBalls()[2]->getPos() - play->getBalls()[3]->getPos(), S);
}
