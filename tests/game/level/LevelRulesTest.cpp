// The per-level rules: every level's rule is one the chain can play by, and a level without a
// rule of its own, or an index past the last level, plays by the default.
#include <gtest/gtest.h>

#include "level/LevelRules.h"
#include "level/LevelTables.h"

namespace {

TEST(LevelRules, EveryLevelsRuleIsPlayable) {
    for (int i = 0; i < LevelTables::kLevelCount; ++i) {
        const LevelRule& r = LevelRules::of(i);
        EXPECT_GT(r.chainStep, 0) << "level " << i + 1;
        EXPECT_GT(r.rollInLastStep, 0) << "level " << i + 1;
        EXPECT_GE(r.rollInSlowdown, 0) << "level " << i + 1;
        // The roll-in slows down, and never below the chain's own pace.
        EXPECT_GE(r.rollInFirstStep, r.rollInSlowdown + r.rollInLastStep) << "level " << i + 1;
        EXPECT_GE(r.rollInFirstStep, r.chainStep) << "level " << i + 1;
    }
}

TEST(LevelRules, OutsideTheLevelsTheDefaultHolds) {
    for (int i : {-1, LevelTables::kLevelCount, 1000}) {
        EXPECT_FALSE(LevelRules::hasOwnRule(i)) << i;
        const LevelRule& r = LevelRules::of(i);
        EXPECT_EQ(r.rollInFirstStep, LevelRules::kDefault.rollInFirstStep) << i;
        EXPECT_EQ(r.chainStep, LevelRules::kDefault.chainStep) << i;
    }
}

// The default is the game's own roll-in: 22 points a frame, slowing by 20 x share left + 2,
// then 3 points a frame.
TEST(LevelRules, TheDefaultIsTheGamesRollIn) {
    EXPECT_EQ(LevelRules::kDefault.rollInFirstStep, 22);
    EXPECT_EQ(LevelRules::kDefault.rollInSlowdown, 20);
    EXPECT_EQ(LevelRules::kDefault.rollInLastStep, 2);
    EXPECT_EQ(LevelRules::kDefault.chainStep, 3);
}

}  // namespace
