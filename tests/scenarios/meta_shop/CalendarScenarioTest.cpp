// The daily calendar: collecting by "record_id" (first day, a special day, the last day, the
// wrap), the prize booked at the moment the day advances, looking without collecting, and the
// preview box.
#include <gtest/gtest.h>

#include <string>

#include "dialogs/ShowGoodsLayer.h"
#include "engine/scene/Sprite.h"
#include "meta/RewardLayer.h"
#include "scenarios/meta_shop/MetaShopScenario.h"

using meta_shop_test::MetaShopScenario;

namespace {

// Opens the daily calendar over an empty host layer with a chosen "record_id" and follows a
// collection from the stored values to the picture shown. The record counts the days collected, so
// it is also the index of the next cell, and a full count of 27 starts again at cell 0. getReward
// books the prize and advances the record at once; the panda's walk and the goods layer that
// follow are display only. Tests therefore check the store right after the call and again once
// time has passed.
class CalendarScenario : public MetaShopScenario {
protected:
    RewardLayer* openCalendar(int storedRecordId) {
        // Stored before the calendar is created, because its cells and the panda's place follow
        // from this value.
        StoredState::set(StoreKeys::recordId, storedRecordId);
        engine::Layer* host = runHost();
        RewardLayer* calendar = RewardLayer::create();
        host->addChild(calendar, 10);
        stepFrames(20);  // the pop-in is over
        return calendar;
    }
    static int gold() { return StoredState::get(StoreKeys::goldNum); }
    static std::string cellPicture(RewardLayer* calendar, int index) { return pictureOf(calendar->getCell(index)); }
    // Picture names count from 1 while cells count from 0: cell 5 has rw_cell6.png.
    static std::string ownPicture(int index) { return "rw_cell" + std::to_string(index + 1) + ".png"; }
};

TEST_F(CalendarScenario, CollectingByTheStoredRecord) {
    struct Case {
        int stored;
        int collectedIndex;
        int goldAdded;
        bool walks;
        bool keepsOwnPicture;
        const char* picture;
    };
    // With 5 stored, cell 5 is collected, 100 gold becomes 5100 and the record becomes 6. With 27
    // stored, cell 0 is collected and the record becomes 1. Only the fireball day adds no gold.
    const Case cases[] = {
        {0, 0, 1000, false, true, "4.png"},     // first daily check ever
        {5, 5, 5000, true, true, "6.png"},      // day 6, a special day
        {26, 26, 25000, true, true, "11.png"},  // day 27 ends the cycle
        {27, 0, 1000, false, true, "4.png"},    // a finished cycle starts again at day 1
        {3, 3, 0, true, false, "3.png"},        // a fireball day
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        StoredState::set(StoreKeys::goldNum, 100);
        StoredState::set(StoreKeys::effFireball, 0);
        java.clear();
        RewardLayer* calendar = openCalendar(c.stored);
        EXPECT_EQ(calendar->getCollected(), c.collectedIndex);
        const engine::Vec2 start = calendar->getPanda()->getPosition();
        // The panda waits over the last collected day. For cell 0 there is none before it, so it
        // already stands at its goal and no walk follows.
        EXPECT_EQ(start, calendar->pandaSpotOver(c.collectedIndex > 0 ? c.collectedIndex - 1 : 0));
        EXPECT_EQ(sentEvents(), std::vector<std::string>{"showAdmobIWIN"});

        calendar->getReward(nullptr);
        // Booked at once, together with the advance of the record.
        EXPECT_EQ(StoredState::get(StoreKeys::recordId), c.collectedIndex + 1);
        EXPECT_EQ(gold(), 100 + c.goldAdded);

        if (c.walks) {
            EXPECT_EQ(countChildren<ShowGoodsLayer>(calendar), 0) << "shown when the panda arrives";
            // The walk is still going after half a second and is over by 1.05 seconds, when the
            // goods layer must be there.
            advanceSeconds(0.5f);
            EXPECT_NE(calendar->getPanda()->getPosition(), calendar->pandaSpotOver(c.collectedIndex));
            advanceSeconds(0.55f);
        } else {
            EXPECT_EQ(calendar->getPanda()->getPosition(), calendar->pandaSpotOver(0)) << "the panda stays";
        }
        EXPECT_EQ(calendar->getPanda()->getPosition(), calendar->pandaSpotOver(c.collectedIndex));
        ShowGoodsLayer* goods = childOfType<ShowGoodsLayer>(calendar);
        ASSERT_NE(goods, nullptr);
        EXPECT_EQ(pictureOf(goods->getGoodsSprite()), c.picture);
        // A collected cell turns into a star, except on special days and when day 1 has just been
        // collected without a walk; a calendar opened later does show day 1 as a star.
        EXPECT_EQ(cellPicture(calendar, c.collectedIndex),
                  c.keepsOwnPicture ? ownPicture(c.collectedIndex) : std::string("rw_star2.png"));
        EXPECT_EQ(gold(), 100 + c.goldAdded) << "showing books nothing more";
        EXPECT_EQ(findSent("bonusitem"), nullptr) << "daily rewards are not reported";
    }
    // The counter is set to 0 in each pass, so this sees only the last case, the fireball day. A
    // case added after that one would break the check.
    EXPECT_EQ(StoredState::get(StoreKeys::effFireball), 1);
}

// Closing the calendar while the panda walks must not lose the day that "record_id" has counted.
TEST_F(CalendarScenario, ClosingDuringTheWalkKeepsThePrize) {
    StoredState::set(StoreKeys::goldNum, 0);
    RewardLayer* calendar = openCalendar(10);
    engine::Node* host = calendar->getParent();
    calendar->getReward(nullptr);
    // Less than half a second in, so the panda is still on its way when the close button is
    // tapped.
    advanceSeconds(0.4f);
    tapNode(calendar->findDescendant("Button_2"));
    EXPECT_EQ(countChildren<RewardLayer>(host), 0);
    // Runs past the time the panda would have arrived, so that a late booking would show up in the
    // gold below.
    advanceSeconds(1.0f);

    EXPECT_EQ(StoredState::get(StoreKeys::recordId), 11);
    EXPECT_EQ(gold(), 10000);

    RewardLayer* next = openCalendar(StoredState::get(StoreKeys::recordId));
    next->getReward(nullptr);
    // Cell 10 gave 10000 and cell 11 gives 1000; a prize booked twice or a day repeated would give
    // another sum.
    EXPECT_EQ(gold(), 11000) << "the next collection takes the next day, booked once";
}

TEST_F(CalendarScenario, LookingFromTheRewardButtonCollectsNothing) {
    StoredState::set(StoreKeys::goldNum, 0);
    RewardLayer* calendar = openCalendar(3);
    // Three days are collected, so cells 0 to 2 are stars, cell 3 is still open and the panda
    // stands over cell 2.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(cellPicture(calendar, i), "rw_star2.png") << i;
    EXPECT_EQ(cellPicture(calendar, 3), ownPicture(3));
    EXPECT_EQ(calendar->getPanda()->getPosition(), calendar->pandaSpotOver(2));
    advanceSeconds(2.0f);
    EXPECT_EQ(StoredState::get(StoreKeys::recordId), 3);
    EXPECT_EQ(gold(), 0);
    EXPECT_EQ(countChildren<ShowGoodsLayer>(calendar), 0);
}

TEST_F(CalendarScenario, SpecialDaysKeepTheirPicturesWhenCollected) {
    RewardLayer* calendar = openCalendar(26);
    for (int i = 0; i < 26; ++i) {
        // Of the 26 collected cells, these four keep their own pictures. Cell 26 is special too,
        // but it is not collected yet and is checked after the loop.
        const bool special = i == 5 || i == 10 || i == 18 || i == 22;
        EXPECT_EQ(RewardLayer::isSpecialDay(i), special) << i;
        EXPECT_EQ(cellPicture(calendar, i), special ? ownPicture(i) : std::string("rw_star2.png")) << i;
    }
    EXPECT_TRUE(RewardLayer::isSpecialDay(26));
}

TEST_F(CalendarScenario, TouchingACellPreviewsItsPrizeUntilTheFingerLifts) {
    RewardLayer* calendar = openCalendar(3);
    engine::Node* box = calendar->getPreviewBox();
    auto* goods = dynamic_cast<engine::Sprite*>(box->getChildByName("goods"));
    ASSERT_NE(goods, nullptr);
    EXPECT_EQ(box->getOpacity(), 0);

    engine::Sprite* cell = calendar->getCell(10);
    touchDown(centreOf(cell));
    // The picture changes with the touch itself, while the box needs time to fade in and, after
    // the release, to fade out.
    EXPECT_EQ(goods->getPictureName(), "9.png");
    advanceSeconds(0.4f);
    EXPECT_EQ(box->getOpacity(), 255);
    EXPECT_EQ(box->getPosition(), cell->getPosition() + engine::Vec2(30, 30));
    touchUp(centreOf(cell));
    advanceSeconds(0.4f);
    EXPECT_EQ(box->getOpacity(), 0);
    EXPECT_EQ(StoredState::get(StoreKeys::recordId), 3) << "a preview collects nothing";
}

TEST_F(CalendarScenario, ThePreviewPictureOfEveryCell) {
    // Indexed by cell, with one entry for each of the 27 days.
    const char* pictures[RewardLayer::kDays] = {
        "4.png",  "1.png", "2.png", "3.png", "5.png",  "6.png", "1.png",  "2.png",  "3.png",
        "7.png",  "9.png", "4.png", "1.png", "2.png",  "4.png", "7.png",  "8.png",  "6.png",
        "10.png", "5.png", "7.png", "8.png", "10.png", "6.png", "12.png", "13.png", "11.png",
    };
    RewardLayer* calendar = openCalendar(0);
    auto* goods = dynamic_cast<engine::Sprite*>(calendar->getPreviewBox()->getChildByName("goods"));
    ASSERT_NE(goods, nullptr);
    for (int i = 0; i < RewardLayer::kDays; ++i) {
        calendar->seeReward(i);
        EXPECT_EQ(goods->getPictureName(), pictures[i]) << i;
    }
    // One past the last cell. The picture must stay the one that index 26 has just set.
    calendar->seeReward(27);
    EXPECT_EQ(goods->getPictureName(), "11.png") << "an index of 27 changes nothing";
}

}  // namespace
