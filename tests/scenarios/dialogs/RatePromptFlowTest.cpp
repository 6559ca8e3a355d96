// The win flow through the level's own end step on real levels entered from the map: levels 5, 10
// and 15 won with three stars ask for a rating first, and either answer leads to the
// level-complete dialog ("rate now" alone reports the rating, once); every other win goes
// straight to the level-complete dialog.
#include <gtest/gtest.h>

#include "dialogs/GameSuccessLayer.h"
#include "engine/scene/Label.h"
#include "meta/GameRateLayer.h"
#include "play/ui/GuideLayer.h"
#include "scenarios/e2e/ScreenFlowFixture.h"

using namespace engine;

namespace {

class RatePromptFlow : public flow_test::ScreenFlowFixture {
protected:
    void SetUp() override {
        ScreenFlowFixture::SetUp();
        loadSheets();
    }

    // Level index running, with any lesson on it closed by a touch inside its frame.
    PlayScene* playing(int levelIndex) {
        Director::instance().reset();
        calendarDoneToday();
        StoredState::set(StoreKeys::lifeCount, 5);  // every entry spends one
        PlayScene* play = enterLevel(levelIndex);
        if (!play) return nullptr;
        if (GuideLayer::lessonFor(levelIndex).shown) {
            stepUntil([play] { return play->getChildByName("GuideLayer") != nullptr; }, 4 * 60);
            if (auto* guide = dynamic_cast<GuideLayer*>(play->getChildByName("GuideLayer")))
                tap(guide->convertToWorldSpace(guide->getBox()->getPosition()));
            stepUntil([play] { return play->view().holds.playing; }, 2 * 60);
        }
        return play;
    }
    // The board cleared with the results given: the level's own end test then judges it.
    void finish(PlayScene* play, bool threeStars) {
        const int score = threeStars ? play->view().goals.targetScore * 2 + 10 : play->view().goals.targetScore;
        const int jewels = threeStars ? play->view().goals.targetJewels * 2 + 2 : play->view().goals.targetJewels;
        play->getPlayLayer()->setScore(score - play->getScore());
        play->getPlayLayer()->setJewel(jewels - play->getJewelNum());
        setChain(play, {}, {});
        PlaySetUp(*play).setNothingMoreToCome();
        play->checkWin();
    }
    std::string levelShown(Node* dialog) {
        auto* label = dynamic_cast<Label*>(under(dialog, "Panel_1/levelfont"));
        return label ? label->getString() : "<none>";
    }
};

TEST_F(RatePromptFlow, ThreeStarsOnLevels5And10And15AskForARatingAndBothAnswersLeadToTheDialog) {
    struct Answer {
        const char* button;
        int ratingReports;
    };
    const Answer answers[] = {{"Button_1", 1}, {"Button_2", 0}};  // rate now, later
    for (int levelIndex : {4, 9, 14}) {
        for (const Answer& answer : answers) {
            SCOPED_TRACE("level " + std::to_string(levelIndex + 1) + ", " + answer.button);
            PlayScene* play = playing(levelIndex);
            ASSERT_NE(play, nullptr);
            finish(play, true);
            EXPECT_EQ(play->view().goals.levelResult, PlayScene::LevelResult::Win);
            GameRateLayer* prompt = waitForNode<GameRateLayer>(flow_test::kEndingCap);
            ASSERT_NE(prompt, nullptr);
            EXPECT_EQ(StoredState::get(StoreKeys::levelStar(levelIndex)), 3);
            EXPECT_EQ(onScreen<GameSuccessLayer>(), nullptr) << "the prompt comes first";
            java.clear();

            const Vec2 at = centreOf(under(prompt, answer.button));
            tapWidget(prompt, answer.button);
            EXPECT_EQ(onScreen<GameRateLayer>(), nullptr);
            GameSuccessLayer* success = onScreen<GameSuccessLayer>();
            ASSERT_NE(success, nullptr);
            EXPECT_EQ(levelShown(success), std::to_string(levelIndex + 1));
            EXPECT_EQ(countSent("Rating"), answer.ratingReports);
            tap(at);  // where the answer was: the prompt has gone and nothing asks again
            stepFrames(1);
            EXPECT_EQ(countSent("Rating"), answer.ratingReports);
        }
    }
}

TEST_F(RatePromptFlow, OtherWinsOpenTheLevelCompleteDialogAtOnce) {
    struct Case {
        int levelIndex;
        bool threeStars;
    };
    const Case cases[] = {
        {4, false}, {9, false}, {14, false},  // the prompt's levels below three stars
        {7, true},  {19, true},               // three stars elsewhere
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.levelIndex + 1) + (c.threeStars ? " three stars" : " fewer"));
        PlayScene* play = playing(c.levelIndex);
        ASSERT_NE(play, nullptr);
        finish(play, c.threeStars);
        GameSuccessLayer* success = waitForNode<GameSuccessLayer>(flow_test::kEndingCap);
        ASSERT_NE(success, nullptr);
        EXPECT_EQ(onScreen<GameRateLayer>(), nullptr);
        EXPECT_EQ(levelShown(success), std::to_string(c.levelIndex + 1));
        EXPECT_EQ(StoredState::get(StoreKeys::levelStar(c.levelIndex)) == 3, c.threeStars);
        EXPECT_EQ(countSent("Rating"), 0);
    }
}

}  // namespace
