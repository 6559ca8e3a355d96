// The main menu: the sound and music switches, the start button, the reports and the back key.
#include <gtest/gtest.h>

#include "app/MenuScene.h"
#include "engine/input/EventDispatcher.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutHelper.h"
#include "scenarios/meta_map/MapFixture.h"

using namespace engine;

namespace {

// Drives the main menu by taps and the back key, and checks what comes out: stored settings,
// recorded audio calls, events sent to the Java side and the scene that runs afterwards. A test
// first stores the settings it depends on, then calls runMenu, finds its widgets by their layout
// names and taps them. Where events are compared, the record of sent messages is cleared either
// before runMenu, to catch what opening sends, or after it, to catch only the button or key.
class MenuSceneTest : public meta_test::MapFixture {
protected:
    MenuScene* runMenu() {
        // Read before the new scene is handed over. A scene that replaces a running one gets a
        // frame to take over, while the first scene of a test is returned with no frame stepped.
        const bool replacing = runningScene() != nullptr;
        Scene* scene = MenuScene::createScene();
        Director::instance().runWithScene(scene);
        if (replacing) stepFrames(1);
        return dynamic_cast<MenuScene*>(scene->getChildren().front());
    }
    ui::Button* button(MenuScene* menu, const char* name) {
        return dynamic_cast<ui::Button*>(ui::LayoutHelper::findByPath(menu->getChildren().front(), name));
    }
    ui::Button* startButton(MenuScene* menu) {
        // The start button sits in the menu's second child, nested under a panel; button()
        // searches only the first child and would not find it.
        return dynamic_cast<ui::Button*>(ui::LayoutHelper::findByPath(menu->getChildren()[1], "Panel_1/Button_1"));
    }
};

TEST_F(MenuSceneTest, TheSwitchesShowAndFlipTheStoredSettings) {
    struct Case {
        const char* name;
        BoolKey key;
        const char* offFrame;
        const char* onFrame;
    };
    for (const Case& c : {Case{"Button_2_Copy_1", StoreKeys::soundable, "sound_off.png", "menu_sound.png"},
                          Case{"Button_2_Copy", StoreKeys::musicable, "music_off.png", "menu_music.png"}}) {
        // Starting from off gives each tap a known result: the first must store true and show the
        // on picture, the second must bring both back.
        StoredState::set(c.key, false);
        MenuScene* menu = runMenu();
        ui::Button* b = button(menu, c.name);
        ASSERT_NE(b, nullptr) << c.name;
        EXPECT_EQ(b->getNormalPicture().name(), c.offFrame);
        EXPECT_EQ(b->getPressedPicture().name(), c.offFrame);
        tapNode(b);
        EXPECT_TRUE(StoredState::get(c.key)) << c.name;
        EXPECT_EQ(b->getNormalPicture().name(), c.onFrame);
        tapNode(b);
        EXPECT_FALSE(StoredState::get(c.key)) << c.name;
        EXPECT_EQ(b->getNormalPicture().name(), c.offFrame);
        // Left on, so the pass for the music switch runs with sound enabled, not with what the
        // previous pass ended on.
        StoredState::set(c.key, true);
    }
}

TEST_F(MenuSceneTest, MusicPlaysOnlyWhenSwitchedOn) {
    StoredState::set(StoreKeys::musicable, false);
    MenuScene* menu = runMenu();
    EXPECT_EQ(audio().count("playMusic"), 0);
    tapNode(button(menu, "Button_2_Copy"));
    EXPECT_EQ(audio().count("playMusic", "sound/mainmusic.mp3"), 1);
    EXPECT_EQ(audio().currentMusic(), "sound/mainmusic.mp3");
    // The second tap pauses the track that the first one started.
    tapNode(button(menu, "Button_2_Copy"));
    EXPECT_EQ(audio().count("pauseMusic"), 1);
}

TEST_F(MenuSceneTest, StartOpensTheMapAndClicksOnEveryTouchEvent) {
    MenuScene* menu = runMenu();
    ui::Button* start = startButton(menu);
    ASSERT_NE(start, nullptr);
    const Vec2 p = screenPoint(start);
    touchDown(p);
    EXPECT_EQ(start->getOpacity(), 200);
    // Both moves stay within a few units of the press, so the release still counts as a press of
    // the button.
    touchMove(p + Vec2(2, 0));
    touchMove(p + Vec2(4, 0));
    touchUp(p + Vec2(4, 0));
    // One click per touch event: one down, two moves and one up make four.
    EXPECT_EQ(audio().count("effect", "sound/click.mp3"), 4);
    EXPECT_EQ(start->getOpacity(), 255);
    EXPECT_TRUE(stepUntilScene<LevelScene>());
}

// Play tapped twice before the map is in builds one map; leaving it takes all of its listeners
// with it, however many times the double tap is repeated.
TEST_F(MenuSceneTest, ADoubleTapOnPlayOpensOneMapAndLeavesNothingBehind) {
    skipDailyCalendar();
    EventDispatcher& input = Director::instance().getEventDispatcher();
    std::size_t onMenu = 0, onMap = 0;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        MenuScene* menu = runMenu();
        stepFrames(1);
        // The first round sets the baseline. A map that left listeners behind would raise the
        // count in the second or third round.
        if (round == 0) onMenu = input.listenerCount();
        EXPECT_EQ(input.listenerCount(), onMenu) << "what the last map had is gone";
        const Vec2 p = screenPoint(startButton(menu));
        tap(p);
        stepFrames(2);
        tap(p);  // the second tap of a double tap: the first change is under way
        ASSERT_TRUE(stepUntilScene<LevelScene>());
        // Every round counts after the same sixty frames, so the numbers compare like with like; a
        // second map built by the second tap would show as a higher count.
        stepFrames(60);
        if (round == 0) onMap = input.listenerCount();
        EXPECT_EQ(input.listenerCount(), onMap) << "one map's listeners";
    }
}

TEST_F(MenuSceneTest, OpeningReportsTheFirstRunOnly) {
    struct Case {
        int locknum;
        int reports;
    };
    // A stored 0 stands for the first run and sends one report carrying "0"; with 1 stored,
    // opening the menu sends none.
    for (const Case& c : {Case{0, 1}, Case{1, 0}}) {
        StoredState::set(StoreKeys::lockNum, c.locknum);
        java_.clear();
        runMenu();
        EXPECT_EQ(countEvent("um_starlvel"), c.reports) << c.locknum;
        if (c.reports) {
            EXPECT_EQ(infoOf("um_starlvel"), "0");
        }
    }
}

TEST_F(MenuSceneTest, TheOtherButtonsReportTheirActions) {
    StoredState::set(StoreKeys::lockNum, 7);
    struct Case {
        const char* name;
        std::vector<std::string> events;
    };
    for (const Case& c : {Case{"Button_2", {"GoogleSbLeader", "GoogleJia"}}, Case{"Button_2_Copy_0", {"Rating"}},
                          Case{"Button_6", {"More"}}}) {
        MenuScene* menu = runMenu();
        // Cleared only after the menu is up, because the comparison below is with the whole list
        // of events, in order, and anything sent by opening would break it.
        java_.clear();
        tapNode(button(menu, c.name));
        EXPECT_EQ(events(), c.events) << c.name;
    }
    MenuScene* menu = runMenu();
    java_.clear();
    tapNode(button(menu, "Button_2"));
    // The leaderboard event carries the stored lockNum as its info, here the 7 set at the top.
    EXPECT_EQ(infoOf("GoogleSbLeader"), "7");
}

TEST_F(MenuSceneTest, TheBackKeyAsksForTheExitPromptAndStays) {
    MenuScene* menu = runMenu();
    java_.clear();
    backKey();
    // Ninety frames give a wrongly started scene change time to finish; the running layer must
    // still be this same menu object.
    stepFrames(90);
    EXPECT_EQ(events(), (std::vector<std::string>{"showExit"}));
    EXPECT_EQ(runningLayer<MenuScene>(), menu);
}

}  // namespace
