// The whole game from an empty store, by touches and the back key only: the loading scene, the
// menu, the map with the first day's calendar, level 1's target dialog, a level played with aimed
// shots to a win and on through next to level 2; and a level left to run into the hole, given up,
// failed and retried.
#include <gtest/gtest.h>

#include "app/AppDelegate.h"
#include "app/LoadingScene.h"
#include "app/MenuScene.h"
#include "dialogs/GameFailLayer.h"
#include "dialogs/GameSuccessLayer.h"
#include "dialogs/ShowGoodsLayer.h"
#include "engine/scene/Label.h"
#include "level/LevelInfo.h"
#include "meta/GameRateLayer.h"
#include "meta/RewardLayer.h"
#include "scenarios/e2e/ChainShooter.h"
#include "scenarios/e2e/ScreenFlowFixture.h"

using namespace engine;

namespace {

constexpr int kLoadingCap = 10 * 60;
constexpr int kPlayCap = 20000;  // frames of play; scripted shots win level 1 in a few thousand

class EndToEnd : public flow_test::ScreenFlowFixture {
protected:
    std::string labelText(Node* root, const std::string& path) {
        auto* label = dynamic_cast<Label*>(under(root, path));
        return label ? label->getString() : "<no label " + path + ">";
    }

    // Launch to level 1 being played: the loading scene, the menu's play button, the map with the
    // first day's calendar closed, level 1's button and its target dialog's play button.
    PlayScene* launchToLevelOne() {
        app.applicationDidFinishLaunching();
        EXPECT_NE(onScreen<LoadingScene>(), nullptr);
        if (!waitForScene<MenuScene>(kLoadingCap)) return nullptr;
        EXPECT_EQ(infosOf("um_starlvel"), (std::vector<std::string>{"0"})) << "the menu's first-run report";

        // On a first launch the calendar opens a second after the map has come on screen (its
        // second runs while the fade brings it in).
        tapWidget(onScreen<MenuScene>(), "Panel_1/Button_1");
        EXPECT_GE(audio().count("effect", "sound/click.mp3"), 1);
        if (!stepUntil([this] { return onScreen<LevelScene>() && onScreen<LevelScene>()->isRunning(); },
                       flow_test::kFadeCap))
            return nullptr;
        int framesToCalendar = 0;
        for (; onScreen<RewardLayer>() == nullptr && framesToCalendar < 2 * 60; ++framesToCalendar) stepFrames(1);
        EXPECT_NEAR(framesToCalendar, 60, 1);
        if (!waitForScene<LevelScene>()) return nullptr;
        LevelScene* map = onScreen<LevelScene>();
        EXPECT_EQ(map->getHighestOpenLevel(), 0);
        EXPECT_TRUE(map->getLevelButton(0)->isOpen());
        EXPECT_FALSE(map->getLevelButton(1)->isOpen());
        EXPECT_EQ(StoredState::get(StoreKeys::lifeCount), 5);
        RewardLayer* calendar = onScreen<RewardLayer>();
        if (!calendar) return nullptr;
        EXPECT_EQ(StoredState::get(StoreKeys::recordId), 1);
        EXPECT_EQ(StoredState::get(StoreKeys::goldNum), 1000);
        // The prize on show goes with a tap; then the calendar's close button.
        if (ShowGoodsLayer* goods = firstOf<ShowGoodsLayer>(calendar)) {
            tap(centreOf(goods->getGoodsSprite()));
            stepFrames(1);
            EXPECT_EQ(firstOf<ShowGoodsLayer>(calendar), nullptr);
        }
        tapWidget(calendar, "Button_2");
        EXPECT_EQ(onScreen<RewardLayer>(), nullptr);

        tap(map->getLevelButton(0)->convertToWorldSpace(Vec2()));
        TargetLayer* dialog = waitForNode<TargetLayer>(2);
        if (!dialog) return nullptr;
        EXPECT_EQ(labelText(dialog, "Panel_1/BitmapFontLabel_1"), "1");
        EXPECT_EQ(labelText(dialog, "Panel_1/BitmapFontLabel_2"),
                  std::to_string(LevelInfo::parse(levelInfoOf(0)).scoreTarget));
        PlayScene* play = playFromTargetDialog(dialog);
        if (!play) return nullptr;
        EXPECT_EQ(play->view().board.levelIndex, 0);
        EXPECT_EQ(StoredState::get(StoreKeys::lifeCount), 4) << "a life is spent on starting";
        if (!waitForPlay(play)) return nullptr;
        return play;
    }

    AppDelegate app;
};

TEST_F(EndToEnd, FromAnEmptyStoreLevelOneIsWonByAimedShotsAndNextOpensLevelTwo) {
    PlayScene* play = launchToLevelOne();
    ASSERT_NE(play, nullptr);

    flow_test::ChainShooter shooter;
    int shots = 0;
    const bool over = stepUntil(
        [&] {
            if (play->view().goals.levelResult != PlayScene::LevelResult::None) return true;
            shooter.observe(play);
            if (!flow_test::ChainShooter::ready(play)) return false;
            const flow_test::ChainShooter::Plan plan = shooter.choose(play);
            if (plan.swap) {  // a touch on the shooter's own stand swaps its two balls
                tap(screenOf(play, play->getFlog()->getPosition()));
                return false;
            }
            const Vec2 at = screenOf(play, flow_test::ChainShooter::touchPoint(play, plan.direction));
            touchDown(at);
            touchUp(at);
            ++shots;
            return false;
        },
        kPlayCap);
    ASSERT_TRUE(over) << "no end after " << kPlayCap << " frames, " << shots << " shots, score " << play->getScore();
    ASSERT_EQ(play->view().goals.levelResult, PlayScene::LevelResult::Win)
        << "score " << play->getScore() << " after " << shots << " shots";
    EXPECT_GE(play->getScore(), play->view().goals.targetScore);
    EXPECT_EQ(audio().count("effect", "sound/shoot.mp3"), shots);

    GameSuccessLayer* success = waitForNode<GameSuccessLayer>(flow_test::kEndingCap);
    ASSERT_NE(success, nullptr);
    EXPECT_EQ(onScreen<GameRateLayer>(), nullptr) << "level 1 has no rate prompt";
    EXPECT_EQ(audio().count("effect", "sound/succes.wav"), 1);
    const int stars = StoredState::get(StoreKeys::levelStar(0));
    EXPECT_GE(stars, 1);
    EXPECT_EQ(StoredState::get(StoreKeys::levelBestScore(0)), play->getScore());
    EXPECT_EQ(StoredState::get(StoreKeys::lifeCount), 5) << "the life comes back with the win";
    EXPECT_EQ(infosOf("um_finishlevel").back(), "1");
    // The reward is stored at once; the label counts up to what was added once the coins landed.
    const int gained = StoredState::get(StoreKeys::goldNum) - 1000;
    EXPECT_GE(gained, 80 + 20 * stars);
    advanceSeconds(6.0f);
    EXPECT_EQ(labelText(success, "Panel_1/goldfont"), std::to_string(gained));
    EXPECT_EQ(labelText(success, "Panel_1/scorefont"), std::to_string(play->getScore()));

    tapWidget(success, "Panel_1/Button_7");  // next
    // The map comes on with level 2 still locked; the panda waits a second, walks for 0.6 s, the
    // level opens, and its dialog follows 0.1 s later.
    ASSERT_TRUE(stepUntil([this] { return onScreen<LevelScene>() && onScreen<LevelScene>()->isRunning(); },
                          flow_test::kFadeCap));
    LevelScene* map = onScreen<LevelScene>();
    EXPECT_EQ(StoredState::get(StoreKeys::lockNum), 1);
    EXPECT_EQ(map->getHighestOpenLevel(), 1);
    EXPECT_FALSE(map->getLevelButton(1)->isOpen());
    int framesToDialog = 0;
    for (; onScreen<TargetLayer>() == nullptr && framesToDialog < flow_test::kDialogCap; ++framesToDialog)
        stepFrames(1);
    EXPECT_NEAR(framesToDialog, (1.0 + 0.6 + 0.1) * 60, 2);
    TargetLayer* dialog = onScreen<TargetLayer>();
    ASSERT_NE(dialog, nullptr) << "level 2's target dialog after the panda's walk";
    EXPECT_EQ(map->getPanda()->getPosition(), map->levelPosition(1) + Vec2(0, LevelScene::kPandaLift));
    EXPECT_TRUE(map->getLevelButton(1)->isOpen());
    EXPECT_EQ(labelText(dialog, "Panel_1/BitmapFontLabel_1"), "2");
    EXPECT_EQ(onScreen<RewardLayer>(), nullptr) << "the calendar was given today already";

    // Close the dialog and leave the map with the back key.
    tapWidget(dialog, "Panel_1/Button_2");
    EXPECT_EQ(onScreen<TargetLayer>(), nullptr);
    backKey();
    EXPECT_TRUE(waitForScene<MenuScene>());
    // The menu's first-run report came once (before "locknum" rose); the level's own with its number.
    EXPECT_EQ(infosOf("um_starlvel"), (std::vector<std::string>{"0", "1"}));
}

TEST_F(EndToEnd, FromAnEmptyStoreALostLevelOneEndsInTheFailDialogAndRetryOpensItsTargetDialog) {
    PlayScene* play = launchToLevelOne();
    ASSERT_NE(play, nullptr);

    // No shot at all: the chain runs into the hole and the fifth ball brings the revive offer.
    ASSERT_TRUE(stepUntil([&] { return play->getChildByName("FuhuoLayer") != nullptr; }, kPlayCap));
    EXPECT_EQ(play->view().goals.ballsLost, 5);
    EXPECT_EQ(audio().count("effect", "sound/dead.mp3"), 1);
    tapWidget(play->getChildByName("FuhuoLayer"), "Panel_1/Button_7");  // give up
    EXPECT_EQ(play->getChildByName("FuhuoLayer"), nullptr);

    GameFailLayer* fail = waitForNode<GameFailLayer>(flow_test::kEndingCap);
    ASSERT_NE(fail, nullptr);
    EXPECT_TRUE(play->getBalls().empty()) << "rolled out";
    EXPECT_EQ(audio().count("effect", "sound/failed.mp3"), 1);
    EXPECT_EQ(labelText(fail, "Panel_1/levelfont"), "1");
    EXPECT_EQ(infosOf("um_faillevel"), (std::vector<std::string>{"1"}));
    EXPECT_EQ(StoredState::get(StoreKeys::levelStar(0)), 0);
    EXPECT_EQ(StoredState::get(StoreKeys::lockNum), 0);
    EXPECT_EQ(StoredState::get(StoreKeys::lifeCount), 4) << "a lost level keeps the life spent";
    EXPECT_EQ(StoredState::get(StoreKeys::goldNum), 1000);

    tapWidget(fail, "Panel_1/retry");
    // An open level: no walk, the dialog half a second after the map comes on.
    ASSERT_TRUE(stepUntil([this] { return onScreen<LevelScene>() && onScreen<LevelScene>()->isRunning(); },
                          flow_test::kFadeCap));
    LevelScene* map = onScreen<LevelScene>();
    EXPECT_EQ(map->getHighestOpenLevel(), 0);
    const Vec2 pandaAt = map->getPanda()->getPosition();
    int framesToDialog = 0;
    for (; onScreen<TargetLayer>() == nullptr && framesToDialog < flow_test::kDialogCap; ++framesToDialog)
        stepFrames(1);
    EXPECT_NEAR(framesToDialog, 0.5 * 60, 2);
    EXPECT_EQ(map->getPanda()->getPosition(), pandaAt) << "no walk to an open level";
    TargetLayer* dialog = onScreen<TargetLayer>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(labelText(dialog, "Panel_1/BitmapFontLabel_1"), "1");

    // And the level starts again from there.
    PlayScene* again = playFromTargetDialog(dialog);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->view().board.levelIndex, 0);
    EXPECT_EQ(StoredState::get(StoreKeys::lifeCount), 3);
}

}  // namespace
