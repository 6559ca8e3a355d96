// The level target dialog: its goal, time and star rows, spending a life at the start, no life
// left, the double press, a level that cannot be built, and close.
#include <gtest/gtest.h>

#include "engine/io/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LayoutHelper.h"
#include "level/XmlUtil.h"
#include "meta/LivesLayer.h"
#include "play/PlayScene.h"
#include "play/ui/TargetLayer.h"
#include "scenarios/meta_map/MapFixture.h"

using namespace engine;

namespace {

// Checks the level target dialog in two ways. The display tests build it straight from an
// information string of fields joined by '#' and read its labels, pictures and positions. The play
// tests store a life count and its time stamp, open the dialog by a tap on the map, press play and
// step time, because the life is spent only as the level starts, after a heart has flown. The
// tests on refusals check that the map is still the running layer and that the stored lives are
// unchanged.
class TargetLayerTest : public meta_test::MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        skipDailyCalendar();
    }
    static Node* panel(TargetLayer* dialog) {
        // The layout is found by its tag among the dialog's children, and the named widgets lie
        // under its panel, so part() searches from here.
        return ui::LayoutHelper::findByPath(dialog->getChildByTag(TargetLayer::kLayoutTag), "Panel_1");
    }
    static Node* part(TargetLayer* dialog, const char* name) {
        return ui::LayoutHelper::findByPath(panel(dialog), name);
    }
    static std::string text(TargetLayer* dialog, const char* name) {
        auto* label = dynamic_cast<Label*>(part(dialog, name));
        // A missing or differently typed widget gives a text that no case expects, so the
        // comparison fails with a readable message.
        return label ? label->getString() : "<none>";
    }
    // The map with level 1's dialog on it, opened by a tap on its button.
    TargetLayer* openLevelOne(LevelScene*& map) {
        map = runMap();
        // Level buttons are indexed from 0, so level 1 is button 0. The tap lands on the button's
        // local origin.
        tap(map->getLevelButton(0)->convertToWorldSpace(Vec2()));
        auto dialogs = childrenOf<TargetLayer>(map);
        // Null when the tap opened no dialog, which is why callers assert on the result before
        // using it.
        return dialogs.empty() ? nullptr : dialogs[0];
    }
    void pressPlay(TargetLayer* dialog) { tapNode(part(dialog, "Button_1")); }
    // Counts the heart sprites that are direct children of the dialog: one while a heart is in
    // flight, none when no start is under way.
    int hearts(TargetLayer* dialog) {
        int n = 0;
        for (Node* child : dialog->getChildren())
            if (auto* s = dynamic_cast<Sprite*>(child)) n += s->getPictureName() == "lv_life.png" ? 1 : 0;
        return n;
    }
};

TEST_F(TargetLayerTest, GoalAndTimeRowsFollowTheLevelInformation) {
    struct Case {
        const char* info;
        const char* number;
        const char* goal;
        const char* goalFrame;  // null: the layout's own
        bool timed;
        const char* time;
    };
    // The fields used here are level, score, seconds, jewel count and jewel kind. A jewel count
    // above zero decides the goal even when a score is given: "20#800#65#5#2" shows "*5" with
    // jewel2.png, not 800. Seconds become minutes and seconds, so 65 reads 01:05, and 0 hides the
    // time row.
    const Case cases[] = {
        {"4#1200#90#0#-1#2#10#14", "4", "1200", nullptr, true, "01:30"},
        {"9#0#0#12#3#2#10#14", "9", "*12", "jewel3.png", false, ""},
        {"20#800#65#5#2#2#10#14", "20", "*5", "jewel2.png", true, "01:05"},
        {"1#300#0#0#-1#0#10#14", "1", "300", nullptr, false, ""},
    };
    for (const Case& c : cases) {
        // A timed level whose goal row stands at the layout's normal place; the dialog under test
        // is measured against it.
        TargetLayer* reference = TargetLayer::create("1#300#30#0#-1#0#10#14");
        TargetLayer* dialog = TargetLayer::create(c.info);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(text(dialog, "BitmapFontLabel_1"), c.number);
        EXPECT_EQ(text(dialog, "BitmapFontLabel_2"), c.goal) << c.info;
        if (c.goalFrame) {
            EXPECT_EQ(dynamic_cast<Sprite*>(part(dialog, "star_s"))->getPictureName(), c.goalFrame);
        }
        EXPECT_EQ(part(dialog, "BitmapFontLabel_3")->isVisible(), c.timed) << c.info;
        EXPECT_EQ(part(dialog, "time")->isVisible(), c.timed) << c.info;
        // Without a time row the goal's picture and label move down by 45 and grow to 1.2 times
        // their size; with one they match the reference.
        for (const char* moved : {"star_s", "BitmapFontLabel_2"}) {
            const float drop = part(reference, moved)->getPositionY() - part(dialog, moved)->getPositionY();
            EXPECT_FLOAT_EQ(drop, c.timed ? 0.0f : 45.0f) << c.info << " " << moved;
            EXPECT_FLOAT_EQ(part(dialog, moved)->getScale(), c.timed ? 1.0f : 1.2f) << c.info << " " << moved;
        }
        if (c.timed) {
            EXPECT_EQ(text(dialog, "BitmapFontLabel_3"), c.time) << c.info;
        }
    }
}

TEST_F(TargetLayerTest, StarsShowTheStoredRatingOfTheLevel) {
    for (int stars = 0; stars <= 3; ++stars) {
        // Ratings are stored by an index from 0, so key 12 belongs to level 13, the level in the
        // information string.
        StoredState::set(StoreKeys::levelStar(12), stars);
        TargetLayer* dialog = TargetLayer::create("13#500#0#0#-1#2#10#14");
        // The star nodes carry the tags 37, 38 and 39. With two stars stored, 37 and 38 show and
        // 39 stays hidden.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(panel(dialog)->getChildByTag(37 + i)->isVisible(), stars > i) << stars << " star " << 37 + i;
    }
}

TEST_F(TargetLayerTest, OpeningReportsTheAdvertisingActionsAndTheFirstRun) {
    struct Case {
        int locknum;
        int firstRunReports;
    };
    for (const Case& c : {Case{0, 1}, Case{3, 0}}) {
        StoredState::set(StoreKeys::lockNum, c.locknum);
        java_.clear();
        TargetLayer::create("1#300#0#0#-1#0#10#14");
        EXPECT_EQ(countEvent("um_finishlevel"), c.firstRunReports);
        std::vector<std::string> ads;
        // The first-run report is set aside, so that the advertising actions can be compared as
        // one exact, ordered list in both cases.
        for (const std::string& e : events())
            if (e != "um_finishlevel") ads.push_back(e);
        EXPECT_EQ(ads, (std::vector<std::string>{"hideAdmobB", "hideAdmobBP", "showAdmobBM"}));
    }
}

TEST_F(TargetLayerTest, PlaySpendsALifeAsTheLevelStarts) {
    struct Case {
        int stored;
        long secondsAgo;
        int storedAfter;
        bool clockRestarted;
    };
    // One life returns per 600 seconds, up to five. With 3 stored and 1500 seconds gone, two
    // return and make five; the press leaves four and restarts the clock. With 0 stored and 600
    // seconds gone, the player has one life; spending it stores -1 and keeps the old stamp, so the
    // returned life still counts and the sum is zero. A stored 9 counts as five.
    for (const Case& c : {Case{0, 600, -1, false}, Case{5, 30, 4, true}, Case{3, 1500, 4, true}, Case{1, 20, 0, false},
                          Case{9, 20, 4, true}}) {
        storeLives(c.stored, c.secondsAgo);
        // Taken before the map is built, so that the cases whose clock must not restart can also
        // prove that opening the map left the stamp alone.
        const std::string momentBefore = StoredState::get(StoreKeys::lifeTime);
        LevelScene* map = nullptr;
        TargetLayer* dialog = openLevelOne(map);
        ASSERT_NE(dialog, nullptr);
        // Building the map may have refilled the pair; read what the press will see.
        const int storedAtPress = StoredState::get(StoreKeys::lifeCountElsewhere);
        const std::string momentAtPress = StoredState::get(StoreKeys::lifeTime);
        // The new stamp is written only when the life is spent, yet it must equal this moment,
        // taken just before the press.
        const std::string pressTime = momentAgo(0);
        pressPlay(dialog);
        EXPECT_EQ(hearts(dialog), 1);
        // The dialog refuses another start while the heart is in flight.
        EXPECT_FALSE(dialog->canPlay());
        // Brackets the moment of spending: nothing has changed 0.6 seconds after the press, and by
        // 0.75 seconds the life is gone.
        advanceSeconds(0.6f);
        EXPECT_EQ(StoredState::get(StoreKeys::lifeCountElsewhere), storedAtPress) << "spent at the start";
        advanceSeconds(0.15f);
        EXPECT_EQ(StoredState::get(StoreKeys::lifeCountElsewhere), c.storedAfter) << c.stored << "/" << c.secondsAgo;
        if (c.clockRestarted) {
            EXPECT_EQ(StoredState::get(StoreKeys::lifeTime), pressTime) << "the clock restarts at the press";
        } else {
            EXPECT_EQ(StoredState::get(StoreKeys::lifeTime), momentAtPress);
            EXPECT_EQ(momentAtPress, momentBefore);
        }
        EXPECT_TRUE(stepUntilScene<PlayScene>(120)) << c.stored << "/" << c.secondsAgo;
    }
}

TEST_F(TargetLayerTest, NoLifeLeftOpensTheBuyLivesDialogAndSpendsNothing) {
    storeLives(0, 540);  // nine minutes: still no life
    LevelScene* map = nullptr;
    TargetLayer* dialog = openLevelOne(map);
    ASSERT_NE(dialog, nullptr);
    const std::string moment = StoredState::get(StoreKeys::lifeTime);
    pressPlay(dialog);
    // The offer to buy lives opens on top of the target dialog, as its child, and is given the
    // map.
    auto buy = childrenOf<LivesLayer>(dialog);
    ASSERT_EQ(buy.size(), 1u);
    EXPECT_EQ(buy[0]->getLocalZOrder(), TargetLayer::kLivesDialogZOrder);
    EXPECT_EQ(buy[0]->getLevelScene(), map);
    EXPECT_TRUE(dialog->canPlay()) << "the player may retry after buying";
    EXPECT_EQ(hearts(dialog), 0);
    // One second is well past the point where a started level would have spent its life.
    advanceSeconds(1.0f);
    EXPECT_EQ(StoredState::get(StoreKeys::lifeCountElsewhere), 0);
    EXPECT_EQ(StoredState::get(StoreKeys::lifeTime), moment);
    EXPECT_EQ(runningLayer<LevelScene>(), map);
}

TEST_F(TargetLayerTest, ASecondPressDuringTheHeartsFlightDoesNothing) {
    storeLives(3, 20);
    LevelScene* map = nullptr;
    TargetLayer* dialog = openLevelOne(map);
    ASSERT_NE(dialog, nullptr);
    pressPlay(dialog);
    // Falls in the middle of the flight. A second start would show as a second heart now, or as a
    // stored 1 in place of 2 at the end.
    advanceSeconds(0.2f);
    pressPlay(dialog);
    EXPECT_EQ(hearts(dialog), 1);
    advanceSeconds(0.6f);
    EXPECT_EQ(StoredState::get(StoreKeys::lifeCountElsewhere), 2) << "one life, not two";
}

TEST_F(TargetLayerTest, ALevelThatCannotBeBuiltKeepsTheMapAndTheLives) {
    storeLives(5, 30);
    LevelScene* map = nullptr;
    TargetLayer* dialog = openLevelOne(map);
    ASSERT_NE(dialog, nullptr);
    testing_support::TempDir empty;
    // Emptied only after the dialog is open, since the map and the dialog load their own files
    // first.
    FileUtils::instance().setSearchPaths({empty.path()});  // no tile maps: the level cannot be built
    pressPlay(dialog);
    // Past the moment of the start. The failed build must have removed the heart and let the
    // player press again.
    advanceSeconds(0.8f);
    EXPECT_TRUE(logContains("level 1 could not be built; staying on the map"));
    EXPECT_EQ(StoredState::get(StoreKeys::lifeCountElsewhere), 5) << "nothing spent";
    EXPECT_TRUE(dialog->canPlay());
    EXPECT_EQ(hearts(dialog), 0);
    advanceSeconds(1.0f);
    EXPECT_EQ(runningLayer<LevelScene>(), map);
}

// A level whose goals in "target.xml" cannot be read does not start by any way in: the map
// opening it after a win, the dialog made from its information, or the level built directly.
// Each says so in one line naming the file and the level; the map stays and no life is spent.
TEST_F(TargetLayerTest, ALevelWhoseGoalsCannotBeReadDoesNotStart) {
    testing_support::TempDir data;
    // "9x50" begins with a digit, so a reader that stopped at the first bad character would take
    // it for 9; the whole text has to be a number.
    data.write("target.xml",
               "<?xml version=\"1.0\"?>\n<level id=\"5\"><score>9x50</score><time>0</time><jewel kind=\"-1\">0"
               "</jewel><bunchNum>0</bunchNum><rollinNum>10</rollinNum><totalNum>14</totalNum></level>\n");
    // Placed ahead of the other search paths, so this target.xml is the one that gets read.
    FileUtils::instance().addSearchPath(data.path(), true);
    StoredState::set(StoreKeys::lockNum, 3);
    const char* const line =
        "level 5: its goals in target.xml cannot be read (score target \"9x50\" is not a number); the level does not "
        "start";

    // The map takes an index from 0, so 4 means level 5, the one level described in the file
    // above.
    LevelScene* map = runMap(LevelScene::createSceneAndPlay(4, true));
    advanceSeconds(3.0f);
    EXPECT_TRUE(childrenOf<TargetLayer>(map).empty());
    EXPECT_TRUE(logContains(line));
    EXPECT_EQ(runningLayer<LevelScene>(), map) << "the map stays";
    EXPECT_FALSE(map->getLevelButton(4)->isOpen());
    EXPECT_EQ(StoredState::get(StoreKeys::lifeCountElsewhere), 5) << "nothing spent";

    // The information is asked for by level number, 5, while PlayScene takes the index, 4; both
    // mean the same level.
    std::string info;
    XmlUtil::LevelInfoStr(5, info);
    EXPECT_EQ(TargetLayer::create(info), nullptr);
    EXPECT_EQ(PlayScene::createScene(4, info), nullptr);
    EXPECT_EQ(PlayScene::createScene(4, ""), nullptr);
    // These goals are well formed but belong to level 6, so they are refused for index 4 instead
    // of being played under the wrong level.
    EXPECT_EQ(PlayScene::createScene(4, "6#300#0#0#-1#0#10#14"), nullptr);
    EXPECT_TRUE(logContains("level 5: its goals in target.xml cannot be read (the goals are those of level 6)"));
    EXPECT_TRUE(logContains("level 5: its goals in target.xml cannot be read (no goals); the level does not start"));
    // An empty string holds no level number either, so the log line can only speak of "a level".
    EXPECT_EQ(TargetLayer::create(""), nullptr);
    EXPECT_TRUE(logContains("a level: its goals in target.xml cannot be read (no goals)"));
}

TEST_F(TargetLayerTest, CloseRemovesTheDialog) {
    LevelScene* map = nullptr;
    TargetLayer* dialog = openLevelOne(map);
    ASSERT_NE(dialog, nullptr);
    tapNode(part(dialog, "Button_2"));
    stepFrames(1);
    EXPECT_TRUE(childrenOf<TargetLayer>(map).empty());
}

}  // namespace
