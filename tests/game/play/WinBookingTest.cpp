// A won level's stored changes (best score, stars, the success dialog's gold and the life back)
// are one store group made at the win, paid once however the dialog is reached.
#include <climits>

#include "PlayTestSupport.h"
#include "dialogs/GameSuccessLayer.h"
#include "engine/io/SettingsStore.h"
#include "engine/render/SpriteFrameCache.h"
#include "state/StoredState.h"

using namespace engine;
using play_test::levelInfo;

class WinBookingTest : public play_test::PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        for (const char* sheet : {"ball.plist", "play.plist", "fuhuo.plist", "pic.plist"})
            SpriteFrameCache::instance().addSpriteFramesWithFile(sheet);
    }
};

TEST_F(WinBookingTest, TheWinIsOneGroupAndIsPaidOnce) {
    StoredState::set(StoreKeys::goldNum, 1000);
    StoredState::set(StoreKeys::lifeCount, 3);
    StoredState::set(StoreKeys::lockNum, 30);
    PlayScene* play = startStraightLevel(30, levelInfo(31, 6000, 0, 0, -1, 0, 4, 30));
    ASSERT_NE(play, nullptr);
    play->getPlayLayer()->setScore(9100 - play->getPlayLayer()->getScore());  // three stars
    PlaySetUp(*play).setCollectedJelly({2, 0, 1, 0, 0});
    setChain(play, {}, {});
    PlaySetUp(*play).setNothingMoreToCome();

    std::vector<std::pair<std::string, bool>> sets;
    SettingsStore::instance().setAfterEachSet(
        [&](const std::string& key) { sets.emplace_back(key, SettingsStore::instance().inGroup()); });
    play->checkWin();
    ASSERT_TRUE(stepUntil([&] { return runningScene()->getChildByName("GameSuccessLayer") != nullptr; }, 600));
    SettingsStore::instance().setAfterEachSet(nullptr);

    EXPECT_EQ(StoredState::get(StoreKeys::levelStar(30)), 3);
    EXPECT_EQ(StoredState::get(StoreKeys::levelBestScore(30)), 9100);
    EXPECT_EQ(StoredState::get(StoreKeys::goldNum), 1000 + 140 + 2 * 5 + 15) << "paid once";
    EXPECT_EQ(StoredState::get(StoreKeys::lifeCount), 4) << "one life back";
    EXPECT_EQ(StoredState::get(StoreKeys::lockNum), 31) << "the next level opens with the win";
    EXPECT_TRUE(play->winOpenedNextLevel());
    for (const std::string& key :
         {StoreKeys::levelStar(30).name, StoreKeys::levelBestScore(30).name, std::string(StoreKeys::goldNum.name),
          std::string(StoreKeys::lifeCount.name), std::string(StoreKeys::lockNum.name)}) {
        bool seen = false;
        for (const auto& s : sets) {
            if (s.first != key) continue;
            seen = true;
            EXPECT_TRUE(s.second) << key << " was written on its own";
        }
        EXPECT_TRUE(seen) << key;
    }
}

// "locknum" only grows with a win, to the level after the one won and never past the last level;
// bookWin says whether it opened one.
TEST_F(WinBookingTest, AWinOpensTheNextLevelOnly) {
    struct Case {
        int levelIndex;
        int lockNum;
        int after;
        bool opened;
    };
    const Case cases[] = {{0, 0, 1, true},    {12, 12, 13, true},  {5, 12, 12, false},
                          {58, 58, 59, true}, {59, 59, 59, false}, {20, 3, 21, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelIndex);
        StoredState::set(StoreKeys::lockNum, c.lockNum);
        EXPECT_EQ(GameSuccessLayer::bookWin(c.levelIndex, 1, 100, {}), c.opened);
        EXPECT_EQ(StoredState::get(StoreKeys::lockNum), c.after);
    }
}

// A win's gold and its life back stop at the counter's maximum, and the pay-out of however many
// combos never wraps.
TEST_F(WinBookingTest, TheWinsSumsStopAtTheCounterMaximum) {
    struct Case {
        const char* what;
        int gold;
        int lives;
        std::array<int, 5> combos;
        int goldAfter;
        int livesAfter;
    };
    const int kMax = StoreKeys::kCounterMax;
    const Case cases[] = {
        {"an ordinary win", 1000, 3, {2, 0, 1, 0, 0}, 1000 + 100 + 25, 4},
        {"gold near the maximum", kMax - 50, 3, {}, kMax, 4},
        {"lives at the maximum", 0, kMax, {}, 100, kMax},
        {"combos beyond an int", 0, 0, {0, 0, 0, 0, INT_MAX}, kMax, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoredState::set(StoreKeys::goldNum, c.gold);
        StoredState::set(StoreKeys::lifeCount, c.lives);
        StoredState::set(StoreKeys::levelStar(3), 0);
        GameSuccessLayer::bookWin(3, 1, 100, c.combos);
        EXPECT_EQ(StoredState::get(StoreKeys::goldNum), c.goldAfter);
        EXPECT_EQ(StoredState::get(StoreKeys::lifeCount), c.livesAfter);
    }
    EXPECT_EQ(GameSuccessLayer::payOut(3, {INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX}), kMax);
    EXPECT_EQ(GameSuccessLayer::payOut(1, {2, 0, 1, 0, 0}), 125);
}
