// The lives on the level map with the clock seam: the display derived from the stored pair, the
// countdown, the refill, and a clock set back.
#include <gtest/gtest.h>

#include "dialogs/PriceLabel.h"
#include "engine/scene/Label.h"
#include "engine/ui/LayoutHelper.h"
#include "meta/LivesLayer.h"
#include "meta/MetaDialogs.h"
#include "meta/ShopLayer.h"
#include "scenarios/meta_map/MapFixture.h"
#include "state/Prices.h"

using namespace engine;

namespace {

// Checks how the map turns the stored pair of life count and moment into lives, a countdown and a
// full mark, and how the buy-lives dialog changes that pair. Tests store a count and a moment
// relative to the test clock, run the map, and advance time to drive its one-second countdown. A
// life takes 600 seconds and five are the most the map shows. Purchases go through the real
// dialog, opened from the top bar, and are judged by gold, stored pair and display together.
class LivesTest : public meta_test::MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        skipDailyCalendar();
    }
    Node* top(LevelScene* map, const char* name) {
        for (Node* child : map->getChildren())
            if (child->getLocalZOrder() == LevelScene::kTopBarZOrder) return ui::LayoutHelper::findByPath(child, name);
        return nullptr;
    }
    std::string text(LevelScene* map, const char* name) {
        auto* label = dynamic_cast<Label*>(top(map, name));
        return label ? label->getString() : "<none>";
    }
    // Full means three things at once: the full mark is visible, the countdown is hidden and the
    // count reads 5. Checking one alone would miss a display left half updated.
    bool showsFull(LevelScene* map) {
        return top(map, "lv_full")->isVisible() && !top(map, "BitmapFontLabel_3")->isVisible() &&
               text(map, "BitmapFontLabel_2") == "5";
    }
    // Opens the buy-lives dialog from the top bar and presses one of its buttons.
    LivesLayer* openLivesDialog(LevelScene* map) {
        tapNode(top(map, "Button_1"));
        auto dialogs = childrenOf<LivesLayer>(map);
        return dialogs.empty() ? nullptr : dialogs[0];
    }
    // The dialog's second child is the root of its layout, so the index depends on the order in
    // which the dialog adds its children. "Button_1" buys the refill and "Button_2" closes.
    void press(LivesLayer* dialog, const char* button) {
        tapNode(ui::LayoutHelper::findByPath(dialog->getChildren()[1], std::string("Panel_1/") + button));
    }
};

TEST_F(LivesTest, TheDisplayFollowsTheStoredPair) {
    struct Case {
        int stored;
        long secondsAgo;
        int lives;
        const char* countdown;  // null: full
    };
    // The elapsed time gives one life per 600 seconds and the rest runs the countdown, which
    // starts one second below what remains. For 1 life and 1500 seconds: 2 lives are added, 300
    // seconds are left over, and 300 remain, shown as 04:59. A count of -1 with 610 seconds comes
    // to 0 lives and 590 remaining, shown as 09:49. Anything above five is cut to five, be it a
    // stored 7 or the result of 23 hours away.
    for (const Case& c :
         {Case{4, 300, 4, "04:59"}, Case{1, 1500, 3, "04:59"}, Case{0, 0 + 1, 0, "09:58"}, Case{-1, 610, 0, "09:49"},
          Case{4, 600, 5, nullptr}, Case{2, 82800, 5, nullptr}, Case{7, 5, 5, nullptr}}) {
        storeLives(c.stored, c.secondsAgo);
        LevelScene* map = runMap();
        EXPECT_EQ(map->getLives(), c.lives) << c.stored << " / " << c.secondsAgo;
        EXPECT_EQ(text(map, "BitmapFontLabel_2"), std::to_string(c.lives));
        if (c.countdown) {
            EXPECT_EQ(text(map, "BitmapFontLabel_3"), c.countdown) << c.stored << " / " << c.secondsAgo;
            EXPECT_TRUE(map->isScheduled(LevelScene::kLifeTimerKey));
            EXPECT_FALSE(top(map, "lv_full")->isVisible());
        } else {
            EXPECT_TRUE(showsFull(map)) << c.stored << " / " << c.secondsAgo;
            EXPECT_FALSE(map->isScheduled(LevelScene::kLifeTimerKey));
            // Reaching five writes the pair back with the present moment, so time already passed
            // cannot count again once a life is spent.
            EXPECT_EQ(StoredState::get(StoreKeys::lifeCount), 5);
            EXPECT_EQ(StoredState::get(StoreKeys::lifeTime), momentAgo(0));
        }
    }
}

TEST_F(LivesTest, FourLivesAndFiveMinutesBecomeFullAfterTheCountdown) {
    storeLives(4, 300);
    LevelScene* map = runMap();
    EXPECT_EQ(text(map, "BitmapFontLabel_3"), "04:59");
    advanceSeconds(1.0f);
    EXPECT_EQ(text(map, "BitmapFontLabel_3"), "04:58");
    // The display began at 299 seconds. After 1 + 297 ticks it stands at 1, and the next tick
    // brings the fifth life.
    advanceSeconds(297.0f);
    EXPECT_EQ(text(map, "BitmapFontLabel_3"), "00:01");
    EXPECT_EQ(map->getLives(), 4);
    EXPECT_EQ(StoredState::get(StoreKeys::lifeCount), 4) << "the tick does not write below five";
    advanceSeconds(1.0f);
    EXPECT_TRUE(showsFull(map));
    EXPECT_FALSE(map->isScheduled(LevelScene::kLifeTimerKey));
    EXPECT_EQ(StoredState::get(StoreKeys::lifeCount), 5);
    EXPECT_EQ(StoredState::get(StoreKeys::lifeTime), momentAgo(0));
}

TEST_F(LivesTest, ALifeRegeneratedOnTheMapRestartsTheCountdownAtTenMinutes) {
    // One second short of a life, so the countdown opens at 00:00 and the very next tick adds it.
    storeLives(2, 599);
    LevelScene* map = runMap();
    EXPECT_EQ(text(map, "BitmapFontLabel_3"), "00:00");
    advanceSeconds(1.0f);
    EXPECT_EQ(map->getLives(), 3);
    EXPECT_EQ(text(map, "BitmapFontLabel_2"), "3");
    // The tick that adds a life sets the full 600 seconds; the tick after it is the first to show
    // 09:59.
    EXPECT_EQ(map->getSecondsToNextLife(), 600);
    advanceSeconds(1.0f);
    EXPECT_EQ(text(map, "BitmapFontLabel_3"), "09:59");
}

TEST_F(LivesTest, AClockSetBackKeepsTheCountAndRestartsTheMoment) {
    StoredState::set(StoreKeys::lifeCount, 3);
    // A negative age puts the moment ahead of the clock. The map cannot derive regenerated lives
    // from it, so the count stays at 3 and the moment becomes now.
    StoredState::set(StoreKeys::lifeTime, momentAgo(-86400));  // a day ahead of the clock
    LevelScene* map = runMap();
    EXPECT_EQ(map->getLives(), 3);
    EXPECT_EQ(text(map, "BitmapFontLabel_3"), "09:59");
    EXPECT_EQ(StoredState::get(StoreKeys::lifeCount), 3);
    EXPECT_EQ(StoredState::get(StoreKeys::lifeTime), momentAgo(0));
    EXPECT_TRUE(logContains("time is wrong!"));
}

// A count below 0 is balanced by lives regenerated since the stored moment; when the clock goes
// back behind that moment, the moment restarts and the regeneration is gone, so the count must not
// stay below 0 (the map showed "-4 09:58").
TEST_F(LivesTest, AClockSetBackNeverLeavesACountBelowZero) {
    for (int stored : {-1, -4}) {
        StoredState::set(StoreKeys::lifeCount, stored);
        StoredState::set(StoreKeys::lifeTime, momentAgo(-600));  // ten minutes ahead of the clock
        LevelScene* map = runMap();
        EXPECT_EQ(map->getLives(), 0) << stored;
        EXPECT_EQ(text(map, "BitmapFontLabel_2"), "0") << stored;
        EXPECT_EQ(text(map, "BitmapFontLabel_3"), "09:59") << stored;
        EXPECT_EQ(StoredState::get(StoreKeys::lifeCount), 0) << stored;
        EXPECT_EQ(StoredState::get(StoreKeys::lifeTime), momentAgo(0)) << stored;
        // One whole interval after the restart gives exactly one life, which shows that counting
        // began at 0 and not at the negative stored number.
        advanceSeconds(600.0f);
        EXPECT_EQ(map->getLives(), 1) << stored;
    }
}

TEST_F(LivesTest, TheRefillButtonShowsWhatTheRefillCharges) {
    // Far more gold than the refill costs, so the purchase goes through and the drop in gold is
    // the price really charged.
    constexpr int kRich = 100000;
    storeLives(1, 100);
    StoredState::set(StoreKeys::goldNum, kRich);
    LivesLayer* dialog = openLivesDialog(runMap());
    ASSERT_NE(dialog, nullptr);
    // Read before the press, because a successful purchase removes the dialog and its label with
    // it.
    const std::string shownPrice =
        PriceLabel::shown(ui::LayoutHelper::findByPath(dialog->getChildren()[1], "Panel_1/Button_1"));
    press(dialog, "Button_1");
    EXPECT_EQ(shownPrice, std::to_string(kRich - StoredState::get(StoreKeys::goldNum)));
}

TEST_F(LivesTest, BuyingWithEnoughGoldRefillsAndClosesTheDialog) {
    storeLives(1, 100);
    // Exactly the price is the smallest amount that must be enough, and it leaves 0 gold.
    StoredState::set(StoreKeys::goldNum, Prices::kLivesRefill);
    LevelScene* map = runMap();
    LivesLayer* dialog = openLivesDialog(map);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getLevelScene(), map);
    press(dialog, "Button_1");
    stepFrames(1);
    EXPECT_EQ(StoredState::get(StoreKeys::goldNum), 0);
    EXPECT_EQ(text(map, "BitmapFontLabel_1"), "0");
    EXPECT_EQ(StoredState::get(StoreKeys::lifeCount), 5);
    EXPECT_EQ(StoredState::get(StoreKeys::lifeTime), momentAgo(0));
    EXPECT_TRUE(showsFull(map));
    EXPECT_FALSE(map->isScheduled(LevelScene::kLifeTimerKey));
    EXPECT_TRUE(childrenOf<LivesLayer>(map).empty());
    // A countdown still scheduled after the purchase would tick within these seconds and spoil the
    // full display.
    advanceSeconds(3.0f);
    EXPECT_TRUE(showsFull(map)) << "no countdown afterwards";
}

TEST_F(LivesTest, BuyingWithTooLittleGoldOpensTheShopAndChargesNothing) {
    storeLives(1, 100);
    // One coin short is the largest amount that must be refused, the other side of the limit
    // tested above.
    StoredState::set(StoreKeys::goldNum, Prices::kLivesRefill - 1);
    LevelScene* map = runMap();
    LivesLayer* dialog = openLivesDialog(map);
    ASSERT_NE(dialog, nullptr);
    press(dialog, "Button_1");
    stepFrames(1);
    EXPECT_EQ(StoredState::get(StoreKeys::goldNum), Prices::kLivesRefill - 1);
    EXPECT_EQ(StoredState::get(StoreKeys::lifeCount), 1);
    ASSERT_EQ(childrenOf<LivesLayer>(map).size(), 1u) << "the dialog stays beneath the shop";
    // The shop is a child of the dialog, not of the map, so the search starts from the dialog.
    EXPECT_EQ(childrenOf<ShopLayer>(dialog).size(), 1u);
}

TEST_F(LivesTest, ClosingTheDialogChangesNothing) {
    storeLives(1, 100);
    StoredState::set(StoreKeys::goldNum, 5000);
    LevelScene* map = runMap();
    LivesLayer* dialog = openLivesDialog(map);
    ASSERT_NE(dialog, nullptr);
    press(dialog, "Button_2");
    stepFrames(1);
    EXPECT_TRUE(childrenOf<LivesLayer>(map).empty());
    EXPECT_EQ(StoredState::get(StoreKeys::goldNum), 5000);
    // The 100 stored seconds are too few for another life, so a count other than 1 could only come
    // from the dialog.
    EXPECT_EQ(map->getLives(), 1);
}

}  // namespace
