// The level map's daily check stores the day's prize, "record_id" and "reward_time" as one group:
// a kill between them can neither lose the day nor give it twice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/SettingsStore.h"
#include "scenarios/meta_map/MapFixture.h"

namespace {

class DailyCheckGroupTest : public meta_test::MapFixture {};

TEST_F(DailyCheckGroupTest, ThePrizeTheRecordAndTheDayAreOneGroup) {
    std::vector<std::pair<std::string, bool>> sets;
    engine::SettingsStore::instance().setAfterEachSet(
        [&](const std::string& key) { sets.emplace_back(key, engine::SettingsStore::instance().inGroup()); });
    runMap();
    advanceSeconds(1.5f);
    engine::SettingsStore::instance().setAfterEachSet(nullptr);
    EXPECT_EQ(StoredState::get(StoreKeys::recordId), 1);
    EXPECT_EQ(StoredState::get(StoreKeys::rewardTime), today());
    for (const char* key : {StoreKeys::goldNum.name, StoreKeys::recordId.name, StoreKeys::rewardTime.name}) {
        bool seen = false;
        for (const auto& s : sets) {
            if (s.first != key) continue;
            seen = true;
            EXPECT_TRUE(s.second) << key << " was written on its own";
        }
        EXPECT_TRUE(seen) << key;
    }
}

}  // namespace
