// A won level opens the next one with the win itself: leaving the success dialog by Restart, and
// then the level by Pause and Quit, still finds the next level open on the map.
#include <gtest/gtest.h>

#include "dialogs/GamePauseLayer.h"
#include "dialogs/GameSuccessLayer.h"
#include "scenarios/e2e/ScreenFlowFixture.h"

using namespace engine;

namespace {

class UnlockKept : public flow_test::ScreenFlowFixture {
protected:
    void SetUp() override {
        ScreenFlowFixture::SetUp();
        loadSheets();
        calendarDoneToday();
    }
};

TEST_F(UnlockKept, RestartOnTheSuccessDialogThenQuitKeepsTheNextLevelOpen) {
    PlayScene* play = enterLevel(0);
    ASSERT_NE(play, nullptr);
    play->stageEnd(PlayScene::StagedEnd::Win, 3);
    GameSuccessLayer* success = waitForNode<GameSuccessLayer>(flow_test::kEndingCap);
    ASSERT_NE(success, nullptr);
    EXPECT_EQ(StoredState::get(StoreKeys::lockNum), 1) << "booked with the win";

    tapWidget(success, "Panel_1/Button_7_Copy");  // restart
    ASSERT_TRUE(stepUntil([&] { return onScreen<PlayScene>() && onScreen<PlayScene>() != play; }, flow_test::kFadeCap));
    PlayScene* again = onScreen<PlayScene>();
    ASSERT_TRUE(waitForPlay(again));
    Node* pauseButton = findNode("pauseButton");
    ASSERT_NE(pauseButton, nullptr);
    tap(centreOf(pauseButton));
    GamePauseLayer* pause = waitForNode<GamePauseLayer>(2);
    ASSERT_NE(pause, nullptr);
    tapWidget(pause, "Panel_1/quit");

    ASSERT_TRUE(stepUntil([this] { return onScreen<LevelScene>() && onScreen<LevelScene>()->isRunning(); },
                          flow_test::kFadeCap));
    LevelScene* map = onScreen<LevelScene>();
    EXPECT_EQ(map->getHighestOpenLevel(), 1);
    EXPECT_TRUE(map->getLevelButton(1)->isOpen()) << "level 2 open after a three-star win on level 1";
    EXPECT_EQ(StoredState::get(StoreKeys::lockNum), 1);
}

}  // namespace
