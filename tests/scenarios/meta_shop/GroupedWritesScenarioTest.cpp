// The screens write what belongs together as one store group: the wheel's charge with its
// pending-spin mark, the prize with the mark cleared, the calendar's prize with "record_id", a
// purchase credit. Every set is watched; each one of such a group must happen inside a group.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/io/SettingsStore.h"
#include "meta/RewardLayer.h"
#include "meta/ShopLayer.h"
#include "meta/TurntableUtil.h"
#include "scenarios/meta_shop/MetaShopScenario.h"
#include "state/DataUtil.h"

using meta_shop_test::MetaShopScenario;

namespace {

class GroupedWritesScenario : public MetaShopScenario {
protected:
    void SetUp() override {
        MetaShopScenario::SetUp();
        engine::SettingsStore::instance().setAfterEachSet([this](const std::string& key) {
            sets.push_back({key, engine::SettingsStore::instance().inGroup()});
        });
    }
    void TearDown() override {
        engine::SettingsStore::instance().setAfterEachSet(nullptr);
        MetaShopScenario::TearDown();
    }
    // Every set of these keys since the last clear happened inside a group.
    void expectGrouped(const std::vector<std::string>& keys) {
        for (const std::string& key : keys) {
            bool seen = false;
            for (const auto& s : sets) {
                if (s.key != key) continue;
                seen = true;
                EXPECT_TRUE(s.inGroup) << key << " was written on its own";
            }
            EXPECT_TRUE(seen) << key << " was not written";
        }
    }
    struct Set {
        std::string key;
        bool inGroup;
    };
    std::vector<Set> sets;
};

TEST_F(GroupedWritesScenario, TheWheelChargesAndBooksInGroups) {
    // A free spin, then a paid one; each stopped and its prize booked.
    for (bool paid : {false, true}) {
        SCOPED_TRACE(paid ? "paid" : "free");
        StoredState::set(StoreKeys::goldNum, 5000);
        if (paid) DataUtil::recordTime(StoreKeys::spinTime);
        engine::Scene* scene = TurntableUtil::createScene();
        engine::Director::instance().runWithScene(scene);
        stepFrames(1);
        auto* wheel =
            dynamic_cast<TurntableUtil*>(engine::Director::instance().getRunningScene()->getChildren().front());
        ASSERT_NE(wheel, nullptr);
        sets.clear();
        tapNode(wheel->getSpinButton());
        expectGrouped({paid ? StoreKeys::goldNum.name : StoreKeys::spinTime.name, StoreKeys::spinPending.name});
        sets.clear();
        ASSERT_TRUE(stepUntil([wheel] { return !wheel->isSpinning(); }, 400));
        expectGrouped({StoreKeys::spinPending.name});
        EXPECT_FALSE(StoredState::get(StoreKeys::spinPending));
        engine::Director::instance().reset();
    }
}

TEST_F(GroupedWritesScenario, TheCalendarBooksThePrizeWithTheRecord) {
    StoredState::set(StoreKeys::recordId, 5);  // day 6: 5000 gold
    engine::Layer* host = runHost();
    RewardLayer* calendar = RewardLayer::create();
    host->addChild(calendar, 10);
    sets.clear();
    calendar->getReward(nullptr);
    expectGrouped({StoreKeys::goldNum.name, StoreKeys::recordId.name});
}

TEST_F(GroupedWritesScenario, APurchaseCreditIsAGroup) {
    sets.clear();
    ShopLayer::creditPurchase(2);
    expectGrouped({StoreKeys::goldNum.name});
}

}  // namespace
