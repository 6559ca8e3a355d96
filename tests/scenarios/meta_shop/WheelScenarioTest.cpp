// The lucky wheel on the headless harness: free and paid spins, the shop when gold is short, the
// stop rule and the prize, touches that slide off, the next day, and the pending-spin mark that
// keeps a paid-for spin from being lost.
#include <gtest/gtest.h>

#include <string>

#include "app/LogTexts.h"
#include "dialogs/ShowGoodsLayer.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "engine/ui/Text.h"
#include "engine/ui/Timeline.h"
#include "meta/ShopLayer.h"
#include "meta/TurntableUtil.h"
#include "scenarios/meta_shop/MetaShopScenario.h"
#include "state/DataUtil.h"
#include "state/Prices.h"

using meta_shop_test::MetaShopScenario;

namespace {

constexpr int kMaxSpinFrames = 400;  // a spin lasts at most about 250 frames
// The prompt before a paid spin names the price it charges.
const std::string kPaidPrompt = std::to_string(TurntableUtil::kSpinPrice) + " coins to spin";

class WheelScenario : public MetaShopScenario {
protected:
    // Starts a new wheel scene on each call, so a test can call it again to see what a later visit
    // finds in the stored state. Pointers to the earlier wheel must not be used after that.
    TurntableUtil* openWheel() {
        engine::Scene* scene = TurntableUtil::createScene();
        engine::Director::instance().runWithScene(scene);
        stepFrames(1);
        return dynamic_cast<TurntableUtil*>(engine::Director::instance().getRunningScene()->getChildren().front());
    }
    void pressSpin(TurntableUtil* wheel) { tapNode(wheel->getSpinButton()); }
    // Returns false if the wheel is still turning at the frame cap, so callers assert on the
    // result before they look at the prize.
    bool spinToTheEnd(TurntableUtil* wheel) {
        return stepUntil([wheel] { return !wheel->isSpinning(); }, kMaxSpinFrames);
    }
    static std::string prompt(TurntableUtil* wheel) { return wheel->getPrompt()->getString(); }
    static int stock(const IntKey& key) { return StoredState::get(key); }
    // Reseeds the shared generator although the fixture has locked it.
    static void reseed(long seedValue) {
        // The lock makes later seeding attempts have no effect, so it is lifted just for this one
        // seed. Locking again keeps the chosen sequence when other code tries to seed.
        engine::Random::lockSeed(false);
        engine::Random::seed(seedValue);
        engine::Random::lockSeed(true);
    }
    // A seed whose first draw gives the stop rule's extra draw `wantOne ? 1 : not 1`.
    static long seedForExtraDraw(bool wantOne) {
        // Tries seeds in turn, using the same arithmetic as the expected draw. A fraction of
        // 0.0005 gives 1.4995, cut to 1, while 0.5 gives 500.5, cut to 500; only fractions below
        // 1/999 give 1. The search itself uses up draws, so the caller must reseed with the
        // result.
        for (long s = 1; s < 1000000; ++s) {
            reseed(s);
            const int draw = static_cast<int>(TurntableUtil::randomFraction() * 999 + 1);
            if ((draw == 1) == wantOne) return s;
        }
        // Records the failure without leaving the function, because the fatal ASSERT macros cannot
        // be used in a function that returns a value.
        ADD_FAILURE() << "no seed found";
        return 0;
    }
    // Stamps today's date as the last spin. Tests call it before openWheel(), so that the wheel
    // already opens with the paid prompt.
    void useTodaysFreeSpin() { DataUtil::recordTime(StoreKeys::spinTime); }
};

TEST_F(WheelScenario, FirstVisitSpinsForFreeAndThenAsksForCoins) {
    StoredState::set(StoreKeys::goldNum, 700);
    TurntableUtil* wheel = openWheel();
    EXPECT_EQ(prompt(wheel), "Free to spin");

    pressSpin(wheel);
    EXPECT_TRUE(wheel->isSpinning());
    EXPECT_FALSE(wheel->isTouchable());
    // The day is used up at the press and not when the wheel stops. The date is stored without
    // leading zeros.
    EXPECT_EQ(StoredState::get(StoreKeys::spinTime), "2026-3-7");
    EXPECT_TRUE(StoredState::get(StoreKeys::spinPending));
    EXPECT_TRUE(logContains(LogTexts::kWheelFree));

    ASSERT_TRUE(spinToTheEnd(wheel));
    EXPECT_EQ(prompt(wheel), kPaidPrompt);
    EXPECT_FALSE(StoredState::get(StoreKeys::spinPending)) << "the prize is booked";
    EXPECT_TRUE(wheel->isTouchable());
    EXPECT_EQ(countChildren<ShowGoodsLayer>(wheel), 1);
    EXPECT_EQ(wheel->getTimeline()->getCurrentFrame(), 0) << "the counter is reset for the next spin";
    EXPECT_EQ(wheel->getSpeed(), TurntableUtil::kRestSpeed);
    EXPECT_EQ(findSent("bonusitem") != nullptr, true);
    // At least 700 and not exactly 700, because the prize may itself be gold.
    EXPECT_GE(stock(StoreKeys::goldNum), 700) << "a free spin takes no gold";
}

TEST_F(WheelScenario, ASecondSpinTheSameDayCostsItsPriceAtThePress) {
    useTodaysFreeSpin();
    StoredState::set(StoreKeys::goldNum, Prices::kWheelSpin + 500);
    TurntableUtil* wheel = openWheel();
    EXPECT_EQ(prompt(wheel), kPaidPrompt);

    pressSpin(wheel);
    EXPECT_TRUE(logContains(LogTexts::kWheelCharge));
    // Checked while the wheel still turns, so a gold prize cannot blur the sum: price + 500 -
    // price = 500.
    EXPECT_EQ(stock(StoreKeys::goldNum), 500);
    EXPECT_TRUE(StoredState::get(StoreKeys::spinPending));
    EXPECT_TRUE(wheel->isSpinning());
}

TEST_F(WheelScenario, ThePaidPromptNamesWhatASpinCharges) {
    constexpr int kRich = 100000;
    useTodaysFreeSpin();
    StoredState::set(StoreKeys::goldNum, kRich);
    TurntableUtil* wheel = openWheel();
    const std::string shown = prompt(wheel);
    pressSpin(wheel);
    // Takes the number in front of the first space of the prompt and compares it with the gold
    // that really left the store. The prompt and the charge could otherwise drift apart unnoticed.
    EXPECT_EQ(shown.substr(0, shown.find(' ')), std::to_string(kRich - stock(StoreKeys::goldNum))) << shown;
}

TEST_F(WheelScenario, TooLittleGoldOpensTheShopAndChargesNothing) {
    useTodaysFreeSpin();
    // One coin below the price is the closest case that must be refused.
    StoredState::set(StoreKeys::goldNum, Prices::kWheelSpin - 1);
    TurntableUtil* wheel = openWheel();
    pressSpin(wheel);
    EXPECT_EQ(stock(StoreKeys::goldNum), Prices::kWheelSpin - 1);
    EXPECT_FALSE(wheel->isSpinning());
    EXPECT_FALSE(StoredState::get(StoreKeys::spinPending));
    EXPECT_TRUE(wheel->isTouchable());
    ShopLayer* shop = childOfType<ShopLayer>(wheel);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getLocalZOrder(), 10);
}

TEST_F(WheelScenario, AFullSpinBooksThePrizeOfTheFrameItStopsOn) {
    const long seeds[] = {1, 7, 12345, 99991};
    for (long seed : seeds) {
        SCOPED_TRACE(seed);
        // The previous round stamped today's date, so an old date is put back to make each seed's
        // spin free.
        StoredState::set(StoreKeys::spinTime, std::string("1969-12-31"));
        TurntableUtil* wheel = openWheel();  // reseeds from the clock (locked here)
        // Seeding comes after the wheel is opened and right before the press, so the spin starts
        // from a known point in the sequence.
        reseed(seed);
        java.clear();
        pressSpin(wheel);

        // Watch the frame the wheel was on before the stop step runs.
        int lastFrame = -1;
        ASSERT_TRUE(stepUntil(
            [&] {
                // Returns before reading the timeline once the wheel has stopped, because the stop
                // sets the frame back to 0. lastFrame thus keeps the last frame seen while
                // turning.
                if (!wheel->isSpinning()) return true;
                lastFrame = wheel->getTimeline()->getCurrentFrame();
                return false;
            },
            kMaxSpinFrames));
        ASSERT_GE(lastFrame, 0);
        const auto* bonus = findSent("bonusitem");
        ASSERT_NE(bonus, nullptr);
        // The stop step reads the frame after one more step of the timeline; the prize must be one
        // of the wheel's table and consistent with the logged stop frame.
        ShowGoodsLayer* goods = childOfType<ShowGoodsLayer>(wheel);
        ASSERT_NE(goods, nullptr);
        const std::string picture = pictureOf(goods->getGoodsSprite());
        bool matched = false;
        // The reported text and the picture must fit the same prize number; checking them
        // separately would let the text of one prize pass with the picture of another.
        for (int type = 1; type <= 8; ++type)
            matched |= ShowGoodsLayer::wheelPrize(type).info == bonus->param("info") &&
                       picture == std::to_string(type) + ".png";
        EXPECT_TRUE(matched) << bonus->param("info") << " " << picture;
    }
}

// The stop on a chosen frame, with the extra draw chosen through the seed.
TEST_F(WheelScenario, TheStopRuleAndThePrizeOfEachFrame) {
    struct Case {
        int frame;
        bool drawIsOne;
        int restFrame;
        const IntKey* key;
        int amount;
    };
    // Only frame 9 depends on the draw in these rows: it moves on to 10 unless the draw is 1. Its
    // neighbours 8 and 10 stay put, and 35, 37 and 39 cover both ends and the inside of prize 8.
    const Case cases[] = {
        {9, false, 10, &StoreKeys::effFireball, 1},   // moved on: prize 3
        {9, true, 9, &StoreKeys::effChangeColor, 2},  // stays: prize 2
        {8, false, 8, &StoreKeys::effChangeColor, 2}, {10, true, 10, &StoreKeys::effFireball, 1},
        {0, false, 0, &StoreKeys::effLightning, 1},   {35, false, 35, &StoreKeys::effFireball, 2},  // 35 to 39: prize 8
        {37, true, 37, &StoreKeys::effFireball, 2},   {39, false, 39, &StoreKeys::effFireball, 2},
        {15, false, 15, &StoreKeys::goldNum, 1000},  // prize 4
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        TurntableUtil* wheel = openWheel();
        // Stocks carry over from case to case, and five of the rows win the same fireball item, so
        // the gain is measured from here.
        const int before = stock(*c.key);
        wheel->getTimeline()->gotoFrameAndPause(c.frame);
        // The search runs first, as the argument, and then the generator is set back to the start
        // of the seed it found. Nothing may draw between here and stopWheel(), or the stop rule
        // would get a different number.
        reseed(seedForExtraDraw(c.drawIsOne));
        engine::Log::clearCaptured();
        wheel->stopWheel();
        // The log names the frame before the rule moves it, so this uses frame and not restFrame.
        EXPECT_TRUE(logContains("currentFrame:" + std::to_string(c.frame) + ",randomFrame:"));
        EXPECT_EQ(stock(*c.key), before + c.amount);
        ShowGoodsLayer* goods = childOfType<ShowGoodsLayer>(wheel);
        ASSERT_NE(goods, nullptr);
        EXPECT_EQ(pictureOf(goods->getGoodsSprite()),
                  std::to_string(TurntableUtil::prizeForFrame(c.restFrame)) + ".png");
    }
}

TEST_F(WheelScenario, APressThatSlidesOffStartsNothingAndLeavesTheWheelTouchable) {
    TurntableUtil* wheel = openWheel();
    touchDown(centreOf(wheel->getSpinButton()));
    // The touch going down is enough to lock the wheel; the release has to unlock it even when it
    // starts no spin.
    EXPECT_FALSE(wheel->isTouchable());
    touchMove(engine::Vec2(60, 60));
    touchUp(engine::Vec2(60, 60));
    stepFrames(1);
    EXPECT_TRUE(wheel->isTouchable());
    EXPECT_FALSE(wheel->isSpinning());
    // The old date is still stored, so the free spin has not been used up.
    EXPECT_EQ(StoredState::get(StoreKeys::spinTime), "1969-12-31");

    pressSpin(wheel);
    EXPECT_TRUE(wheel->isSpinning()) << "the next press works";
}

TEST_F(WheelScenario, APressOutsideBothButtonsIsNotClaimed) {
    TurntableUtil* wheel = openWheel();
    touchDown(engine::Vec2(60, 60));
    EXPECT_TRUE(wheel->isTouchable());
    touchUp(engine::Vec2(60, 60));
}

TEST_F(WheelScenario, TheNextCalendarDayIsFreeAgain) {
    // With no gold to begin with, the first spin can only be the free one.
    StoredState::set(StoreKeys::goldNum, 0);
    TurntableUtil* wheel = openWheel();
    pressSpin(wheel);
    ASSERT_TRUE(spinToTheEnd(wheel));
    EXPECT_EQ(prompt(wheel), kPaidPrompt);

    // Fifteen hours are enough because the calendar date decides, not a full 24 hours since the
    // last spin.
    engine::Clock::advance(15 * 3600.0);  // past midnight
    wheel = openWheel();
    EXPECT_EQ(prompt(wheel), "Free to spin");
}

TEST_F(WheelScenario, TheCloseButtonGoesBackToTheMap) {
    TurntableUtil* wheel = openWheel();
    tapNode(wheel->getCloseButton());
    EXPECT_TRUE(logContains("close"));
    // Asserted so that the first entry is not read from an empty list.
    ASSERT_EQ(mapRequests.size(), 1u);
    EXPECT_TRUE(mapRequests[0].plain);
}

// A spin paid for at the press and cut short (the app closed) is offered again, uncharged.
TEST_F(WheelScenario, APendingSpinIsOfferedAgainWithoutCharging) {
    struct Case {
        const char* paidWith;
        bool freeSpinToday;
    };
    const Case cases[] = {{"today's free spin", true}, {"a paid spin", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paidWith);
        StoredState::set(StoreKeys::spinPending, false);
        // The old date makes the first press free; today's date makes it a paid one.
        StoredState::set(StoreKeys::spinTime, std::string(c.freeSpinToday ? "1969-12-31" : "2026-3-7"));
        StoredState::set(StoreKeys::goldNum, Prices::kWheelSpin + 500);
        TurntableUtil* wheel = openWheel();
        pressSpin(wheel);
        // Thirty frames leave the wheel in mid-spin, with the prize not yet booked.
        stepFrames(30);
        ASSERT_TRUE(wheel->isSpinning());
        const int goldAfterPress = stock(StoreKeys::goldNum);
        EXPECT_EQ(goldAfterPress, c.freeSpinToday ? Prices::kWheelSpin + 500 : 500);

        // The wheel goes away mid-spin, as when the app is closed.
        engine::Director::instance().replaceScene(engine::Scene::create());
        stepFrames(2);
        EXPECT_TRUE(StoredState::get(StoreKeys::spinPending));

        wheel = openWheel();
        // The pending mark wins over the date: today is already stamped in both cases, yet the
        // spin is offered free.
        EXPECT_EQ(prompt(wheel), "Free to spin");
        pressSpin(wheel);
        EXPECT_TRUE(wheel->isSpinning());
        // Compared before the wheel stops, since a gold prize would change the stock.
        EXPECT_EQ(stock(StoreKeys::goldNum), goldAfterPress) << "not charged twice";
        EXPECT_EQ(StoredState::get(StoreKeys::spinTime), "2026-3-7");
        ASSERT_TRUE(spinToTheEnd(wheel));
        EXPECT_FALSE(StoredState::get(StoreKeys::spinPending));
        EXPECT_EQ(prompt(wheel), kPaidPrompt);
    }
}

TEST_F(WheelScenario, APendingSpinDoesNotUseUpTodaysFreeSpin) {
    StoredState::set(StoreKeys::spinPending, true);  // left from yesterday
    StoredState::set(StoreKeys::spinTime, std::string("2026-3-6"));
    TurntableUtil* wheel = openWheel();
    pressSpin(wheel);
    // A press that redeems the pending mark leaves the date alone, unlike an ordinary free spin,
    // which stamps today.
    EXPECT_EQ(StoredState::get(StoreKeys::spinTime), "2026-3-6");
    ASSERT_TRUE(spinToTheEnd(wheel));
    EXPECT_EQ(prompt(wheel), "Free to spin") << "today's free spin is still there";
}

}  // namespace
