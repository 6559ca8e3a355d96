/*
 * Checks how typed keys read and write the player's saved values. A key carries both its name and
 * its default, so a read needs nothing else and falls back to the default while nothing is stored.
 * The tests that touch values hold a scratch store for their whole length; the one on level keys
 * only looks at names.
 */
#include <gtest/gtest.h>

#include "game/state/ScratchStore.h"
#include "state/StoredState.h"

namespace {

// The defaults describe a new player: five lives, no gold, sound and music on. The dates lie in
// 1969, so anything measured from them counts as long past.
TEST(StoredState, EmptyStoreReadsTheDefaults) {
    ScratchStore store;
    const struct {
        IntKey key;
        int value;
    } ints[] = {{StoreKeys::goldNum, 0},
                {StoreKeys::effChangeColor, 0},
                {StoreKeys::effLightning, 0},
                {StoreKeys::effFireball, 0},
                {StoreKeys::lockNum, 0},
                {StoreKeys::lifeCount, 5},
                {StoreKeys::lifeCountElsewhere, -1},
                {StoreKeys::recordId, 0}};
    for (const auto& c : ints) EXPECT_EQ(StoredState::get(c.key), c.value) << c.key.name;
    EXPECT_EQ(StoredState::get(StoreKeys::lifeTime), "1969-12-31-23-59-59");
    EXPECT_EQ(StoredState::get(StoreKeys::spinTime), "1969-12-31");
    EXPECT_EQ(StoredState::get(StoreKeys::rewardTime), "1969-1-1");
    EXPECT_EQ(StoredState::get(StoreKeys::loadMsg), "");
    EXPECT_TRUE(StoredState::get(StoreKeys::musicable));
    EXPECT_TRUE(StoredState::get(StoreKeys::soundable));
    EXPECT_FALSE(StoredState::get(StoreKeys::faceBookEverLogin));
    EXPECT_FLOAT_EQ(StoredState::get(StoreKeys::levelPos), -1.0f);
    EXPECT_EQ(StoredState::get(StoreKeys::levelStar(12)), 0);
    EXPECT_EQ(StoredState::get(StoreKeys::levelBestScore(12)), 0);
}

// The index goes into the name unchanged, without an offset or padding. Saved progress is found by
// these names, so changing their form would make existing stars and scores read as 0.
TEST(StoredState, PerLevelKeysUseTheZeroBasedIndex) {
    const struct {
        int index;
        const char* star;
        const char* best;
    } cases[] = {
        {0, "lv_star0", "lv_best_score0"}, {12, "lv_star12", "lv_best_score12"}, {59, "lv_star59", "lv_best_score59"}};
    for (const auto& c : cases) {
        EXPECT_EQ(StoreKeys::levelStar(c.index).name, c.star);
        EXPECT_EQ(StoreKeys::levelBestScore(c.index).name, c.best);
    }
}

TEST(StoredState, WritesSurviveAndRaiseOnlyGrows) {
    ScratchStore store;
    StoredState::set(StoreKeys::goldNum, 1500);
    StoredState::set(StoreKeys::lifeTime, "2016-3-7-9-5-0");
    StoredState::set(StoreKeys::soundable, false);
    StoredState::set(StoreKeys::levelPos, 512.5f);
    EXPECT_EQ(StoredState::get(StoreKeys::goldNum), 1500);
    EXPECT_EQ(StoredState::get(StoreKeys::lifeTime), "2016-3-7-9-5-0");
    EXPECT_FALSE(StoredState::get(StoreKeys::soundable));
    EXPECT_FLOAT_EQ(StoredState::get(StoreKeys::levelPos), 512.5f);
    // has takes the bare name, which ties goldNum to the name it is stored under.
    EXPECT_TRUE(StoredState::has("gold_num"));

    const LevelIntKey stars = StoreKeys::levelStar(12);
    // raise returns true only when it stored a larger value. From the default 0 it goes up to 2;
    // the lower 1 and the equal 2 are both refused and leave the 2 in place.
    EXPECT_TRUE(StoredState::raise(stars, 2));
    EXPECT_FALSE(StoredState::raise(stars, 1));
    EXPECT_FALSE(StoredState::raise(stars, 2));
    EXPECT_EQ(StoredState::get(stars), 2);
    EXPECT_TRUE(StoredState::raise(StoreKeys::lockNum, 3));
    EXPECT_FALSE(StoredState::raise(StoreKeys::lockNum, 2));
    EXPECT_EQ(StoredState::get(StoreKeys::lockNum), 3);
}

}  // namespace
