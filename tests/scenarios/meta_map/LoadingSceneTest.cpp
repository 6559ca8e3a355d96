// The loading scene: reports first, the menu exactly once after the twelfth sheet whatever the
// order, and a sheet that cannot be loaded still counts.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/LoadingScene.h"
#include "app/MenuScene.h"
#include "engine/io/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "scenarios/meta_map/MapFixture.h"

using namespace engine;

namespace {

// Runs the loading scene and checks its reports, its sound preloads and the move to the menu once
// twelve sheets have completed. Completions arrive either from the scene's real loads or from
// direct calls to loadingCallBack(), and both feed the same count. The sheet cache is emptied
// before each test, because the shared fixture has already filled it. How often the menu opened is
// read from the events the fake Java side recorded, which works as long as "locknum" stays 0.
class LoadingSceneTest : public meta_test::MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        SpriteFrameCache::instance().removeAll();  // the scene fills the cache itself
    }
    // No frame is stepped here, so a caller can look at the scene before any load has completed.
    // The layer is the scene's first child.
    LoadingScene* runLoading() {
        Scene* scene = LoadingScene::createScene();
        Director::instance().runWithScene(scene);
        return dynamic_cast<LoadingScene*>(scene->getChildren().front());
    }
    // The menu reports "um_starlvel" each time it opens while "locknum" is 0.
    int menusOpened() const { return countEvent("um_starlvel"); }
};

TEST_F(LoadingSceneTest, ReportsItsUserActionsBeforeAnySheetHasLoaded) {
    LoadingScene* loading = runLoading();
    EXPECT_EQ(loading->getLoadedCount(), 0);
    // Action 38 maps to no event, so three of the four reach the Java side.
    EXPECT_EQ(events(), (std::vector<std::string>{"hideAdmobBM", "hideAdmobBP", "showAdmobB"}));
}

TEST_F(LoadingSceneTest, PreloadsTheSoundsInOrder) {
    runLoading();
    std::vector<std::string> music, effects;
    for (const auto& call : audio().calls) {
        if (call.what == "preloadMusic") music.push_back(call.path);
        if (call.what == "preloadEffect") effects.push_back(call.path);
    }
    EXPECT_EQ(music, (std::vector<std::string>{"sound/mainmusic.mp3", "sound/playmusic1.mp3", "sound/playmusic2.mp3",
                                               "sound/smogmusic.mp3"}));
    // The number of effects and both ends of the list are checked, so a change of order in the
    // middle goes unnoticed here.
    ASSERT_EQ(effects.size(), 13u);
    EXPECT_EQ(effects.front(), "sound/shoot.mp3");
    EXPECT_EQ(effects.back(), "sound/dengdengdeng.mp3");
}

TEST_F(LoadingSceneTest, TheRealLoadsOpenTheMenuOnceWithTheFramesInTheCache) {
    LoadingScene* loading = runLoading();
    // The real loads need an unknown number of frames, so the wait is capped at 600 and a load
    // that never completes fails the test instead of hanging it.
    ASSERT_TRUE(stepUntil([&] { return loading->getLoadedCount() == LoadingScene::kSheetCount; }, 600));
    EXPECT_TRUE(stepUntilScene<MenuScene>());
    // The extra frames give a second opening time to happen before the count is taken.
    stepFrames(60);
    EXPECT_EQ(menusOpened(), 1);
    for (const char* frame : {"level_off.png", "lv_life.png", "shop_gold.png", "menu_sound.png"})
        EXPECT_TRUE(SpriteFrameCache::instance().hasSpriteFrame(frame)) << frame;
}

TEST_F(LoadingSceneTest, TheMenuOpensExactlyOnceWhateverTheCompletionOrder) {
    const std::vector<std::string> sheets = {"menu",  "ball", "level", "pic",   "electric", "changecolor",
                                             "fuhuo", "spin", "shop",  "lives", "resourse", "play"};
    // Forwards, backwards, and alternating from both ends towards the middle, so the last sheet to
    // complete is a different one in each order.
    std::vector<std::vector<int>> orders;
    std::vector<int> forward(12);
    for (int i = 0; i < 12; ++i) forward[i] = i;
    orders.push_back(forward);
    orders.push_back(std::vector<int>(forward.rbegin(), forward.rend()));
    orders.push_back({11, 0, 10, 1, 9, 2, 8, 3, 7, 4, 6, 5});
    for (const std::vector<int>& order : orders) {
        // Dropping the running scene and the recorded events lets each order start with no menu
        // opened.
        Director::instance().reset();
        java_.clear();
        LoadingScene* loading = runLoading();
        // These arrive before any of the scene's own loads; theirs then come as extra completions.
        for (std::size_t k = 0; k < order.size(); ++k) {
            loading->loadingCallBack(nullptr, sheets[order[k]] + ".plist");
            // The finishing step may be scheduled by the twelfth completion and by none before it,
            // so the expected value turns true only at k = 11.
            EXPECT_EQ(loading->isScheduled(LoadingScene::kLoadingDoneKey), k + 1 == order.size()) << k;
        }
        EXPECT_TRUE(stepUntilScene<MenuScene>()) << order.front();
        // The scene's own loads complete during these frames and push the number of completions
        // past twelve, which must not open the menu again.
        stepFrames(120);
        EXPECT_EQ(menusOpened(), 1) << "order starting " << order.front();
    }
}

TEST_F(LoadingSceneTest, ASheetThatCannotBeLoadedCountsAndTheMenuStillOpens) {
    testing_support::TempDir empty;
    // This replaces the search paths instead of adding one, so no sheet image can be found and
    // each load has to fail.
    FileUtils::instance().setSearchPaths({empty.path()});
    LoadingScene* loading = runLoading();
    ASSERT_TRUE(stepUntil([&] { return loading->getLoadedCount() == LoadingScene::kSheetCount; }, 600));
    EXPECT_TRUE(logContains("the sheet image of \"spin.plist\" could not be loaded"));
    EXPECT_TRUE(logContains("the sheet image of \"play.plist\" could not be loaded"));
    EXPECT_TRUE(stepUntilScene<MenuScene>());
    EXPECT_EQ(menusOpened(), 1);
}

}  // namespace
