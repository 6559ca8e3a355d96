// The rate prompt: both answers lead to the level-complete dialog; only "rate now" asks for the
// rating page, once.
#include "DialogScenario.h"

#include "dialogs/GameSuccessLayer.h"
#include "meta/GameRateLayer.h"
#include "state/StoredState.h"

using dialog_test::LevelResult;
using engine::Node;
using play_test::levelInfo;

namespace {

// Opens the rate prompt on a won level, taps one of its two answers and checks that the prompt
// gives way to the level-complete dialog, with a rating request sent for one answer only. prompt()
// stores the stars and finishes the level first, since the reward paid after the answer depends on
// them. Prompt and level-complete dialog are both children of the play scene, which is where
// successDialog() searches.
class GameRateLayerTest : public dialog_test::DialogScenario {
protected:
    // The prompt as the win flow opens it after a three-star win of the level index.
    GameRateLayer* prompt(int levelIndex) {
        StoredState::set(StoreKeys::levelStar(levelIndex), 3);
        LevelResult result;
        result.score = 9500;
        play = finishedLevel(levelIndex, levelInfo(levelIndex + 1, 6000, 0, 0, -1, 0, 10, 10), result);
        if (!play) return nullptr;
        GameRateLayer* rate = GameRateLayer::create();
        rate->setPosition(play->view().board.visibleOrigin.x / 2, 0);
        play->addChild(rate, 100);
        // A new prompt stands at index 0, so the real index must be set before an answer is
        // tapped; the level-complete dialog takes it over.
        rate->setLevelIndex(levelIndex);
        return rate;
    }
    // Returns null while no level-complete dialog is open, which the test uses to show that the
    // prompt comes first.
    GameSuccessLayer* successDialog() const {
        for (Node* n : play->getChildren())
            if (auto* s = dynamic_cast<GameSuccessLayer*>(n)) return s;
        return nullptr;
    }

    PlayScene* play = nullptr;
};

TEST_F(GameRateLayerTest, BothAnswersLeadToTheLevelCompleteDialogAndOnlyRateNowAsksForARating) {
    struct Case {
        const char* button;
        int ratings;
    };
    for (const Case& c : {Case{"Button_1", 1}, Case{"Button_2", 0}}) {
        SCOPED_TRACE(c.button);
        java.clear();
        // Starting from no gold makes the stored amount equal to the payment of this one win.
        StoredState::set(StoreKeys::goldNum, 0);
        GameRateLayer* rate = prompt(9);
        ASSERT_NE(rate, nullptr);
        EXPECT_EQ(successDialog(), nullptr);
        EXPECT_TRUE(java.sent().empty()) << "the prompt reports nothing on opening";
        // The answer takes the prompt off its parent, which could free it. This reference keeps it
        // alive for the getParent() check.
        engine::RefPtr<GameRateLayer> keep(rate);
        // The point is worked out while the button is still on screen, because it is tapped again
        // after the prompt has gone.
        const engine::Vec2 where = centreOf(widget(rate, c.button));
        tap(where);
        stepFrames(1);
        EXPECT_EQ(rate->getParent(), nullptr) << "the prompt has gone";
        GameSuccessLayer* success = successDialog();
        ASSERT_NE(success, nullptr);
        EXPECT_EQ(success->getLevelIndex(), 9);
        EXPECT_EQ(success->getPosition(), engine::Vec2(0, 0));
        // Three stars pay 140 and no combos were set, so nothing is added to it.
        EXPECT_EQ(StoredState::get(StoreKeys::goldNum), 140) << "the win is paid as after any win";
        EXPECT_EQ(countSent("Rating"), c.ratings);
        // Only an answer that asks for a rating has that request as its last event.
        if (c.ratings) {
            EXPECT_EQ(sentEvents().back(), "Rating") << "the rating request follows the win reports";
        }
        // Another tap where the button was lands on the level-complete dialog, not the prompt.
        tap(where);
        stepFrames(1);
        EXPECT_EQ(countSent("Rating"), c.ratings);
        engine::Director::instance().reset();
    }
}

TEST_F(GameRateLayerTest, StartsAtLevelIndexZeroAndHasNoTouchWallOfItsOwn) {
    GameRateLayer* rate = GameRateLayer::create();
    ASSERT_NE(rate, nullptr);
    EXPECT_EQ(rate->getLevelIndex(), 0);
    // The prompt made above was never added to a scene; this one stands on a real level, where
    // touches can be tried.
    ASSERT_NE(prompt(4), nullptr);
    addTouchProbe(play, 99);
    tap(engine::Vec2(20, 20));
    // The probe at 99 lies below the prompt at 100 and still hears the tap, unlike under the pause
    // and level-complete dialogs.
    EXPECT_EQ(probeTouches, 1);
}

}  // namespace
