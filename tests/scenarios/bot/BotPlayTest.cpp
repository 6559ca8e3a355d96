// The autoplay bot and the monkey on the headless harness: the bot wins the first level, a seed
// replays exactly, and random input leaves the store in range.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "BotFixture.h"
#include "app/LoadingScene.h"
#include "engine/scene/Director.h"
#include "level/LevelTables.h"
#include "state/StoreKeys.h"
#include "state/StoredState.h"

#include "desktop/BotCascade.h"
#include "desktop/BotFinger.h"
#include "desktop/BotLevelRun.h"
#include "desktop/BotPlayer.h"
#include "desktop/BotShotPlanner.h"
#include "desktop/BotShotValue.h"
#include "desktop/BotStoreAudit.h"
#include "desktop/BotVision.h"
#include "desktop/MonkeyRunner.h"

namespace {

constexpr long kLevelCap = 20000;  // frames; the bot wins level 1 in about 2000

using BotPlayTest = BotFixture;

TEST_F(BotPlayTest, WinsTheFirstLevelThroughItsTargetDialog) {
    const BotLevelResult r = BotLevelRun::play(1, 7, kLevelCap);
    EXPECT_EQ(r.result, "win") << r.json();
    EXPECT_EQ(r.entry, "target") << r.json();
    EXPECT_GE(r.score, r.target) << r.json();
    EXPECT_GT(r.play.shots, 0);
    EXPECT_GT(r.play.clears, 0);
    EXPECT_LT(r.frames, kLevelCap);
    EXPECT_GE(r.stars, 1) << "the win is stored";
}

TEST_F(BotPlayTest, OneSeedPlaysTheSameGameTwice) {
    const BotLevelResult first = BotLevelRun::play(2, 3, kLevelCap);
    engine::Director::instance().reset();
    const BotLevelResult second = BotLevelRun::play(2, 3, kLevelCap);
    // The stars are the best stored so far and may rise; everything played must match.
    BotLevelResult a = first, b = second;
    a.stars = b.stars = 0;
    EXPECT_EQ(a.json(), b.json());
    EXPECT_NE(first.result, "cap") << first.json();
}

// The autoplay runs without drawing; nothing the game does may depend on being drawn.
TEST_F(BotPlayTest, TheGameIsTheSameWhetherOrNotItIsDrawn) {
    const BotLevelResult drawn = BotLevelRun::play(4, 5, kLevelCap);
    engine::Director::instance().reset();
    engine::Director::instance().setRenderer(nullptr);
    const BotLevelResult undrawn = BotLevelRun::play(4, 5, kLevelCap);
    BotLevelResult a = drawn, b = undrawn;
    a.stars = b.stars = 0;
    EXPECT_EQ(a.json(), b.json());
    EXPECT_GT(drawn.play.shots, 0) << drawn.json();
}

TEST_F(BotPlayTest, MonkeyLeavesTheStoreInRange) {
    engine::Director::instance().runWithScene(LoadingScene::createScene());
    MonkeyRunner::Options options;
    options.frames = 4000;
    options.seed = 11;
    const MonkeyRunner::Summary summary = MonkeyRunner::monkey(options);
    EXPECT_EQ(summary.frames, 4000);
    EXPECT_GT(summary.taps, 0);
    EXPECT_EQ(summary.problems, "") << summary.json();
}

// The audit itself must see each kind of damage.
TEST_F(BotPlayTest, StoreAuditNamesEachValueOutOfRange) {
    struct Case {
        std::function<void()> damage;
        std::string expected;
    };
    const Case cases[] = {
        {[] { StoredState::set(StoreKeys::goldNum, -1); }, "gold_num=-1"},
        {[] { StoredState::set(StoreKeys::effFireball, -2); }, "eff_fireball=-2"},
        {[] { StoredState::set(StoreKeys::lockNum, LevelTables::kLevelCount); },
         "locknum=" + std::to_string(LevelTables::kLevelCount)},
        {[] { StoredState::set(StoreKeys::levelStar(4), 4); }, "lv_star4=4"},
    };
    EXPECT_TRUE(BotStoreAudit::problems().empty());
    for (const Case& c : cases) {
        StoredState::set(StoreKeys::goldNum, 0);
        StoredState::set(StoreKeys::effFireball, 0);
        StoredState::set(StoreKeys::lockNum, 0);
        StoredState::set(StoreKeys::levelStar(4), 0);
        c.damage();
        const std::vector<std::string> found = BotStoreAudit::problems();
        ASSERT_EQ(found.size(), 1u) << c.expected;
        EXPECT_EQ(found[0], c.expected);
    }
}

}  // namespace
