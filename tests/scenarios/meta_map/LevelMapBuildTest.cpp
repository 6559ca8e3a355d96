// The level map as it is built: first launch, geometry, the stored scroll position, the daily
// check and the way back to the menu.
#include <gtest/gtest.h>

#include <string>

#include "app/MenuScene.h"
#include "engine/scene/Label.h"
#include "engine/ui/LayoutHelper.h"
#include "meta/LivesLayer.h"
#include "meta/MetaDialogs.h"
#include "meta/RewardLayer.h"
#include "scenarios/meta_map/MapFixture.h"

using namespace engine;

namespace {

// Runs the level map scene on prepared stored state and compares what it shows with what it
// stores. Values in StoredState go in before runMap(), since the checks look at a map already
// built from them. The helpers here read the top bar by z-order and node path, while buttons,
// panda and scroll view come from the map's own getters. Where the daily calendar is not the
// subject, today's date is stored first so that it stays shut.
class LevelMapBuildTest : public meta_test::MapFixture {
protected:
    std::string topText(LevelScene* map, const char* name) {
        Node* top = nullptr;
        for (Node* child : map->getChildren())
            if (child->getLocalZOrder() == LevelScene::kTopBarZOrder) top = child;
        auto* label = top ? dynamic_cast<Label*>(ui::LayoutHelper::findByPath(top, name)) : nullptr;
        return label ? label->getString() : "<none>";
    }
    Node* topNode(LevelScene* map, const char* name) {
        for (Node* child : map->getChildren())
            if (child->getLocalZOrder() == LevelScene::kTopBarZOrder) return ui::LayoutHelper::findByPath(child, name);
        return nullptr;
    }
};

TEST_F(LevelMapBuildTest, FirstLaunchOpensLevelOneWithFullLivesAndThenTheCalendar) {
    LevelScene* map = runMap();
    ASSERT_NE(map, nullptr);

    EXPECT_TRUE(map->getLevelButton(0)->isOpen());
    // With nothing stored the highest open index is 0, so each later button must still be locked.
    for (int i = 1; i < LevelScene::kLevelCount; ++i) EXPECT_FALSE(map->getLevelButton(i)->isOpen()) << i;
    EXPECT_EQ(map->getPanda()->getPosition(), map->levelPosition(0) + Vec2(0, LevelScene::kPandaLift));
    // The inner container stands at y = 0 at the bottom and moves to negative y as the map scrolls
    // up.
    EXPECT_FLOAT_EQ(map->getScrollView()->getInnerContainerPosition().y, 0.0f) << "scrolled to the bottom";

    EXPECT_EQ(map->getLives(), 5);
    EXPECT_EQ(topText(map, "BitmapFontLabel_2"), "5");
    EXPECT_EQ(topText(map, "BitmapFontLabel_1"), "0");
    EXPECT_TRUE(topNode(map, "lv_full")->isVisible());
    EXPECT_FALSE(topNode(map, "BitmapFontLabel_3")->isVisible());
    EXPECT_FALSE(map->isScheduled(LevelScene::kLifeTimerKey));
    EXPECT_TRUE(StoredState::has("LifeCount"));
    EXPECT_EQ(StoredState::get(StoreKeys::lifeTime), momentAgo(0));

    // 58 frames end just short of the one-second delay and 61 just past it, so the two steps pin
    // the opening to a window of three frames.
    stepFrames(58);
    EXPECT_TRUE(childrenOf<RewardLayer>(map).empty()) << "not before 1.0 s";
    stepFrames(3);
    ASSERT_EQ(childrenOf<RewardLayer>(map).size(), 1u);
    EXPECT_EQ(StoredState::get(StoreKeys::rewardTime), today());
    EXPECT_EQ(StoredState::get(StoreKeys::recordId), 1);
    EXPECT_EQ(StoredState::get(StoreKeys::goldNum), 1000);
}

TEST_F(LevelMapBuildTest, TheCalendarOpensOncePerDay) {
    skipDailyCalendar();
    LevelScene* map = runMap();
    advanceSeconds(1.5f);
    EXPECT_TRUE(childrenOf<RewardLayer>(map).empty());
    EXPECT_EQ(StoredState::get(StoreKeys::recordId), 0);
}

// The stored day must lie after the test clock's day. A future day neither opens the calendar nor
// gets overwritten with today, so the old value is still there at the end.
TEST_F(LevelMapBuildTest, AStoredRewardDayInTheFutureCountsAsNoDayPassed) {
    StoredState::set(StoreKeys::rewardTime, "2030-1-1");
    LevelScene* map = runMap();
    advanceSeconds(1.5f);
    EXPECT_TRUE(childrenOf<RewardLayer>(map).empty());
    EXPECT_EQ(StoredState::get(StoreKeys::rewardTime), "2030-1-1");
}

TEST_F(LevelMapBuildTest, ButtonsRepeatTheTwentyPlacesEveryBlock) {
    constexpr int kLast = LevelScene::kLevelCount - 1;
    // "lockNum" holds the zero-based index of the last open level, so storing the last index opens
    // the whole map.
    StoredState::set(StoreKeys::lockNum, kLast);
    skipDailyCalendar();
    LevelScene* map = runMap();
    ui::ScrollView* view = map->getScrollView();
    struct Case {
        int index;
        std::string place;
        float lift;
    };
    // The remainder picks the place and the quotient the block: index 45 gives 45 % 20 + 1 = 6 and
    // 45 / 20 = 2, so "level_6" raised by 2 * 3840 = 7680. The integer division has to come before
    // the cast to float, or the lift would fall between blocks.
    const std::string lastPlace = "level_" + std::to_string(kLast % LevelScene::kLevelsPerBlock + 1);
    const float lastLift = LevelScene::kBlockHeight * static_cast<float>(kLast / LevelScene::kLevelsPerBlock);
    for (const Case& c : {Case{0, "level_1", 0.0f}, Case{19, "level_20", 0.0f}, Case{20, "level_1", 3840.0f},
                          Case{45, "level_6", 7680.0f}, Case{kLast, lastPlace, lastLift}}) {
        Node* place = view->getChildByName(c.place);
        ASSERT_NE(place, nullptr) << c.place;
        EXPECT_EQ(map->getLevelButton(c.index)->getPosition(), place->getPosition() + Vec2(0, c.lift)) << c.index;
        EXPECT_TRUE(map->getLevelButton(c.index)->isOpen()) << c.index;
    }
    EXPECT_EQ(map->getPanda()->getPosition(), map->levelPosition(kLast) + Vec2(0, LevelScene::kPandaLift));
}

TEST_F(LevelMapBuildTest, TheScrollPositionIsKeptBetweenVisits) {
    skipDailyCalendar();
    LevelScene* map = runMap();
    // Halfway up: the stored position counts from the top of the scroll range.
    const float half = LevelScene::kScrollRange / 2;
    map->getScrollView()->setInnerContainerPosition(Vec2(0, -half));
    // Replacing a running scene takes effect in the next frame, so the position can be read back
    // only after that step.
    Director::instance().runWithScene(Scene::create());
    stepFrames(1);
    EXPECT_FLOAT_EQ(StoredState::get(StoreKeys::levelPos), half);

    map = runMap();
    stepFrames(1);
    EXPECT_NEAR(map->getScrollView()->getInnerContainerPosition().y, -half, 0.01f);

    // The top is the zero of the stored value although the container's y is then at its most
    // negative.
    map->getScrollView()->jumpToTop();
    Director::instance().runWithScene(Scene::create());
    stepFrames(1);
    EXPECT_FLOAT_EQ(StoredState::get(StoreKeys::levelPos), 0.0f);
}

TEST_F(LevelMapBuildTest, BackButtonAndBackKeyReturnToTheMenuAndOnlyTheButtonReports) {
    struct Case {
        bool useKey;
        int reports;
    };
    // The second round starts from the menu the first one opened. Clearing the recorded messages
    // keeps one round's reports out of the other's count.
    for (const Case& c : {Case{true, 0}, Case{false, 1}}) {
        StoredState::set(StoreKeys::lockNum, 2);  // the menu then reports nothing on opening
        skipDailyCalendar();
        java_.clear();
        LevelScene* map = runMap();
        if (c.useKey) {
            backKey();
        } else {
            // The top bar has a "Button_1" of its own, which opens the lives dialog, so the back
            // button is looked up under the map root's tag.
            Node* back = nullptr;
            for (Node* child : map->getChildren())
                if (child->getTag() == LevelScene::kMapRootTag) back = ui::LayoutHelper::findByPath(child, "Button_1");
            ASSERT_NE(back, nullptr);
            tapNode(back);
        }
        EXPECT_TRUE(stepUntilScene<MenuScene>()) << "key " << c.useKey;
        EXPECT_EQ(countEvent("showAdmobI"), c.reports) << "key " << c.useKey;
    }
}

TEST_F(LevelMapBuildTest, TheLivesButtonOpensTheDialogOnlyBelowFiveLives) {
    // Ten seconds are far less than the ten minutes one life takes, so the stored four are still
    // four when the button is tapped.
    for (int count : {5, 4}) {
        skipDailyCalendar();
        storeLives(count, 10);
        LevelScene* map = runMap();
        tapNode(topNode(map, "Button_1"));
        stepFrames(1);
        EXPECT_EQ(childrenOf<LivesLayer>(map).size(), count < 5 ? 1u : 0u) << count;
    }
}

}  // namespace
