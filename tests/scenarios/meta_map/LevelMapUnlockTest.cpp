// Opening a level from the end-of-level dialogs: the panda's walk to a new level, the target
// dialog that follows, and the retry of a level that is already open.
#include <gtest/gtest.h>

#include "play/ui/TargetLayer.h"
#include "scenarios/meta_map/MapFixture.h"

using namespace engine;

namespace {

// These tests make the map through createSceneAndPlay, which takes a zero-based level index and a
// flag for opening the target dialog. An index above the stored lockNum raises it and sends the
// panda walking, and the button opens only when the walk ends; an index already open skips the
// walk. The tests step time in small pieces around each delay to pin down the order of walk,
// opening and dialog. The daily calendar is skipped in SetUp so that it cannot open in the middle
// of these waits.
class LevelMapUnlockTest : public meta_test::MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        skipDailyCalendar();
    }
    static std::vector<TargetLayer*> dialogs(LevelScene* map) { return childrenOf<TargetLayer>(map); }
};

TEST_F(LevelMapUnlockTest, WinningLevelFiveAndChoosingNextWalksToLevelSixAndOpensItsDialog) {
    // lockNum is the index of the highest open level, so 4 means levels 1 to 5 are open, and index
    // 5 below is level 6.
    StoredState::set(StoreKeys::lockNum, 4);
    LevelScene* map = runMap(LevelScene::createSceneAndPlay(5, true));

    EXPECT_EQ(StoredState::get(StoreKeys::lockNum), 5);
    EXPECT_EQ(map->getHighestOpenLevel(), 5);
    const Vec2 from = map->levelPosition(4) + Vec2(0, LevelScene::kPandaLift);
    const Vec2 to = map->levelPosition(5) + Vec2(0, LevelScene::kPandaLift);
    EXPECT_EQ(map->getPanda()->getPosition(), from);

    // Level 6 stands where level 1 stands with the map at the bottom.
    ui::ScrollView* view = map->getScrollView();
    // A level appears at its own y plus the container's y. Setting the container to level_1's y
    // minus level 6's y therefore puts level 6 exactly where level_1 is seen at offset 0.
    const float expectedY = view->getChildByName("level_1")->getPositionY() - map->levelPosition(5).y;
    EXPECT_NEAR(view->getInnerContainerPosition().y, expectedY, 0.5f);
    EXPECT_FALSE(map->getLevelButton(5)->isOpen());

    advanceSeconds(0.98f);
    EXPECT_EQ(map->getPanda()->getPosition(), from) << "waits 1.0 s";
    // This makes 1.30 s in all, about 0.3 s into the walk, when the panda must be clear of both
    // ends.
    advanceSeconds(0.32f);
    const Vec2 mid = map->getPanda()->getPosition();
    EXPECT_GT(mid.distance(from), 1.0f) << "walking";
    EXPECT_GT(mid.distance(to), 1.0f) << "walking";
    EXPECT_FALSE(map->getLevelButton(5)->isOpen());

    EXPECT_TRUE(stepUntil([&] { return map->getLevelButton(5)->isOpen(); }, 30));
    EXPECT_EQ(map->getPanda()->getPosition(), to);
    EXPECT_TRUE(dialogs(map).empty()) << "the dialog follows 0.1 s later";
    // Eight frames are about 0.13 s, just enough for the 0.1 s delay.
    EXPECT_TRUE(stepUntil([&] { return !dialogs(map).empty(); }, 8));
    ASSERT_EQ(dialogs(map).size(), 1u);
    EXPECT_EQ(dialogs(map)[0]->getLevelNumber(), 6);
    EXPECT_EQ(dialogs(map)[0]->getLocalZOrder(), LevelScene::kDialogZOrder);
}

TEST_F(LevelMapUnlockTest, NextWithoutTheDialogOpensTheLevelOnly) {
    StoredState::set(StoreKeys::lockNum, 4);
    LevelScene* map = runMap(LevelScene::createSceneAndPlay(5, false));
    // The test above allows at most about 1.3 s, 30 frames and 8 frames, roughly 1.93 s, before
    // the dialog shows, so after 2 s it would have appeared if it were coming.
    advanceSeconds(2.0f);
    EXPECT_TRUE(map->getLevelButton(5)->isOpen());
    EXPECT_TRUE(dialogs(map).empty());
}

TEST_F(LevelMapUnlockTest, RetryingAnOpenLevelOpensItsDialogAfterHalfASecondWithoutAWalk) {
    StoredState::set(StoreKeys::lockNum, 9);
    LevelScene* map = runMap(LevelScene::createSceneAndPlay(2, true));
    const Vec2 pandaAt = map->getPanda()->getPosition();
    EXPECT_EQ(pandaAt, map->levelPosition(9) + Vec2(0, LevelScene::kPandaLift));

    advanceSeconds(0.45f);
    EXPECT_TRUE(dialogs(map).empty());
    // Six more frames reach about 0.55 s, so the dialog has to open between 0.45 s and 0.55 s.
    EXPECT_TRUE(stepUntil([&] { return !dialogs(map).empty(); }, 6));
    EXPECT_EQ(dialogs(map)[0]->getLevelNumber(), 3);
    EXPECT_EQ(map->getPanda()->getPosition(), pandaAt);
    EXPECT_EQ(StoredState::get(StoreKeys::lockNum), 9) << "locknum never decreases";
}

TEST_F(LevelMapUnlockTest, LocknumNeverDecreases) {
    struct Case {
        int stored;
        int level;
        int expected;
    };
    // The result is the larger of the two numbers: 9 with 2 stays 9, an equal 9 changes nothing,
    // and 9 with 10 becomes 10.
    for (const Case& c : {Case{9, 2, 9}, Case{9, 9, 9}, Case{9, 10, 10}, Case{0, 1, 1}}) {
        StoredState::set(StoreKeys::lockNum, c.stored);
        runMap(LevelScene::createSceneAndPlay(c.level, false));
        advanceSeconds(2.0f);
        EXPECT_EQ(StoredState::get(StoreKeys::lockNum), c.expected) << c.stored << " -> " << c.level;
    }
}

}  // namespace
