// The pause dialog opened by the play scene's own pause button on a level entered through the
// map, and each way out of it onto the real screens: resume, restart (the map with the same
// level's target dialog), quit (the plain map).
#include <gtest/gtest.h>

#include "dialogs/GamePauseLayer.h"
#include "engine/scene/Label.h"
#include "scenarios/e2e/ScreenFlowFixture.h"

using namespace engine;

namespace {

constexpr int kLevelIndex = 7;  // level 8: no lesson on it

class PauseButtonFlow : public flow_test::ScreenFlowFixture {
protected:
    void SetUp() override {
        ScreenFlowFixture::SetUp();
        loadSheets();
        calendarDoneToday();
    }
    // The level running, then its pause button pressed.
    GamePauseLayer* pausedLevel(PlayScene*& play) {
        TargetLayer* target = openTargetDialogOnMap(kLevelIndex);
        if (LevelScene* map = onScreen<LevelScene>())
            scrollBeforePlay = map->getScrollView()->getInnerContainerPosition();
        play = playFromTargetDialog(target);
        if (!play || !waitForPlay(play)) return nullptr;
        java.clear();
        clicksBefore = audio().count("effect", "sound/click.mp3");
        Node* button = findNode("pauseButton");
        if (!button) return nullptr;
        tap(centreOf(button));
        stepFrames(1);
        return onScreen<GamePauseLayer>();
    }
    int headPos(const PlayScene* play) const { return play->getBalls().front()->getPos(); }
    int clicksBefore = 0;   // click sounds up to the pause button
    Vec2 scrollBeforePlay;  // where the map stood when the level was started from it
};

TEST_F(PauseButtonFlow, ThePauseButtonStopsTheLevelUnderTheDialog) {
    PlayScene* play = nullptr;
    GamePauseLayer* pause = pausedLevel(play);
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pause->getParent(), play->getParent()) << "over the board, in the level's scene";
    EXPECT_FALSE(play->view().holds.playing);
    EXPECT_EQ(audio().count("effect", "sound/click.mp3"), clicksBefore + 1);
    EXPECT_EQ(countSent("showAdmobIPAUSE"), 1);

    const int head = headPos(play);
    const float aim = play->getFlog()->getRotation();
    stepFrames(60);
    EXPECT_EQ(headPos(play), head) << "the chain stands while paused";
    // A touch beside the panel reaches neither the shooter nor the board.
    tap(Vec2(20, 20));
    tap(screenOf(play, play->getFlog()->getPosition() + Vec2(0, -250)));
    stepFrames(5);
    EXPECT_TRUE(play->getFlyingBalls().empty());
    EXPECT_EQ(play->getFlog()->getRotation(), aim);
    EXPECT_NE(onScreen<GamePauseLayer>(), nullptr);
}

TEST_F(PauseButtonFlow, ResumeRestartAndQuitLeadWhereTheySay) {
    struct Case {
        const char* button;
        bool staysInLevel;
        bool targetDialogOnMap;
    };
    const Case cases[] = {
        {"Panel_1/resume", true, false},
        {"Panel_1/retry", false, true},
        {"Panel_1/quit", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Director::instance().reset();
        PlayScene* play = nullptr;
        GamePauseLayer* pause = pausedLevel(play);
        ASSERT_NE(pause, nullptr);
        const int livesInLevel = StoredState::get(StoreKeys::lifeCount);
        const int head = headPos(play);
        tapWidget(pause, c.button);

        if (c.staysInLevel) {
            EXPECT_EQ(onScreen<GamePauseLayer>(), nullptr);
            EXPECT_TRUE(play->view().holds.playing);
            stepFrames(30);
            EXPECT_GT(headPos(play), head) << "the chain rolls again";
            EXPECT_EQ(onScreen<PlayScene>(), play);
            continue;
        }
        ASSERT_TRUE(waitForScene<LevelScene>());
        LevelScene* map = onScreen<LevelScene>();
        EXPECT_EQ(map->getHighestOpenLevel(), kLevelIndex);
        EXPECT_EQ(map->getScrollView()->getInnerContainerPosition(), scrollBeforePlay) << "the map as it was left";
        stepFrames(2 * 60);
        TargetLayer* dialog = onScreen<TargetLayer>();
        EXPECT_EQ(dialog != nullptr, c.targetDialogOnMap);
        if (dialog) {
            auto* number = dynamic_cast<Label*>(under(dialog, "Panel_1/BitmapFontLabel_1"));
            ASSERT_NE(number, nullptr);
            EXPECT_EQ(number->getString(), std::to_string(kLevelIndex + 1));
        }
        EXPECT_EQ(StoredState::get(StoreKeys::lifeCount), livesInLevel) << "leaving gives no life back";
        EXPECT_EQ(StoredState::get(StoreKeys::levelStar(kLevelIndex)), 0);
    }
}

TEST_F(PauseButtonFlow, TheSoundSwitchSilencesTheLevelAtOnce) {
    PlayScene* play = nullptr;
    GamePauseLayer* pause = pausedLevel(play);
    ASSERT_NE(pause, nullptr);
    tapWidget(pause, "Panel_1/sound");
    EXPECT_FALSE(StoredState::get(StoreKeys::soundable));
    tapWidget(pause, "Panel_1/resume");
    ASSERT_TRUE(stepUntil([play] { return play->getFlog()->getCanShoot() && play->view().shots.shootEnabled; }, 60));
    const int shotSounds = audio().count("effect", "sound/shoot.mp3");
    const Vec2 at = screenOf(play, play->getFlog()->getPosition() + Vec2(0, -250));
    touchDown(at);
    touchUp(at);
    EXPECT_EQ(play->getFlyingBalls().size(), 1u) << "the shot flies";
    EXPECT_EQ(audio().count("effect", "sound/shoot.mp3"), shotSounds) << "but makes no sound";
}

// The revive offer stands over a level that has stopped; pausing and resuming there must not
// set the chain rolling under the offer.
TEST_F(PauseButtonFlow, PausingWhileTheReviveIsOfferedLeavesTheLevelStopped) {
    PlayScene* play = enterLevel(kLevelIndex);
    ASSERT_NE(play, nullptr);
    ASSERT_TRUE(stepUntil([&] { return play->getChildByName("FuhuoLayer") != nullptr; }, 6000));
    const int head = headPos(play);
    Node* button = findNode("pauseButton");
    ASSERT_NE(button, nullptr);
    tap(centreOf(button));
    stepFrames(1);
    GamePauseLayer* pause = onScreen<GamePauseLayer>();
    EXPECT_EQ(pause, nullptr) << "no pause over a decided level";
    if (pause) tapWidget(pause, "Panel_1/resume");
    stepFrames(60);
    EXPECT_FALSE(play->view().holds.playing);
    EXPECT_EQ(headPos(play), head) << "the chain stands while the offer is open";
    EXPECT_EQ(play->view().goals.ballsLost, 5);
    EXPECT_NE(play->getChildByName("FuhuoLayer"), nullptr);
}

// After a paid revive the chain backs away for 361 frames before play resumes; a pause in that
// time would let resume turn play on under the back-up.
TEST_F(PauseButtonFlow, NoPauseWhileAPaidReviveBacksTheChainUp) {
    StoredState::set(StoreKeys::goldNum, 5000);
    PlayScene* play = enterLevel(kLevelIndex);
    ASSERT_NE(play, nullptr);
    ASSERT_TRUE(stepUntil([&] { return play->getChildByName("FuhuoLayer") != nullptr; }, 6000));
    stepFrames(30);  // the offer's pop-in
    Node* revive = findNode("Button_8");
    ASSERT_NE(revive, nullptr);
    tap(centreOf(revive));
    ASSERT_TRUE(stepUntil([&] { return play->isScheduled(PlayScene::kUpdateBallBack); }, 30));
    stepFrames(30);
    Node* button = findNode("pauseButton");
    ASSERT_NE(button, nullptr);
    tap(centreOf(button));
    stepFrames(1);
    EXPECT_EQ(onScreen<GamePauseLayer>(), nullptr) << "no pause during the back-up";
    EXPECT_FALSE(play->view().holds.playing);
    ASSERT_TRUE(stepUntil([&] { return play->view().holds.playing && play->view().shots.shootEnabled; }, 400));
    EXPECT_EQ(play->view().goals.ballsLost, 0);
    tap(centreOf(button));
    stepFrames(1);
    EXPECT_NE(onScreen<GamePauseLayer>(), nullptr) << "the pause is back once play is";
}

}  // namespace
