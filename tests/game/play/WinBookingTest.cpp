// A won level's stored changes (best score, stars, the success dialog's gold and the life back)
// are one store group made at the win, paid once however the dialog is reached.
#include "PlayTestSupport.h"
#include "engine/io/SettingsStore.h"
#include "engine/render/SpriteFrameCache.h"
#include "state/StoredState.h"

using namespace engine;
using play_test::levelInfo;

// Plays a level to a three-star win while recording each settings write together with whether the
// store was inside a group at that moment. The fixture loads the sprite sheets, the test then
// arranges score, jelly and an empty chain, calls checkWin and steps frames until the success
// layer appears. The stored totals are compared first, then the recorded writes of the four keys.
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
    PlayScene* play = startStraightLevel(30, levelInfo(31, 6000, 0, 0, -1, 0, 4, 30));
    ASSERT_NE(play, nullptr);
    // setScore adds to the running score, so the difference is passed to land on exactly 9100.
    play->getPlayLayer()->setScore(9100 - play->getPlayLayer()->getScore());  // three stars
    PlaySetUp(*play).setCollectedJelly({2, 0, 1, 0, 0});
    setChain(play, {}, {});
    PlaySetUp(*play).setNothingMoreToCome();

    std::vector<std::pair<std::string, bool>> sets;
    SettingsStore::instance().setAfterEachSet(
        [&](const std::string& key) { sets.emplace_back(key, SettingsStore::instance().inGroup()); });
    play->checkWin();
    ASSERT_TRUE(stepUntil([&] { return runningScene()->getChildByName("GameSuccessLayer") != nullptr; }, 600));
    // The callback refers to the local vector, so it is removed before that vector goes out of
    // scope.
    SettingsStore::instance().setAfterEachSet(nullptr);

    EXPECT_EQ(StoredState::get(StoreKeys::levelStar(30)), 3);
    EXPECT_EQ(StoredState::get(StoreKeys::levelBestScore(30)), 9100);
    // The sum is 1165: the 1000 set above, 140, two jellies at 5 and one at 15. Paying twice would
    // add another 165.
    EXPECT_EQ(StoredState::get(StoreKeys::goldNum), 1000 + 140 + 2 * 5 + 15) << "paid once";
    EXPECT_EQ(StoredState::get(StoreKeys::lifeCount), 4) << "one life back";
    for (const std::string& key : {StoreKeys::levelStar(30).name, StoreKeys::levelBestScore(30).name,
                                   std::string(StoreKeys::goldNum.name), std::string(StoreKeys::lifeCount.name)}) {
        // Without this flag a key that was never written would pass, since the loop would have
        // nothing to check.
        bool seen = false;
        for (const auto& s : sets) {
            if (s.first != key) continue;
            seen = true;
            EXPECT_TRUE(s.second) << key << " was written on its own";
        }
        EXPECT_TRUE(seen) << key;
    }
}
