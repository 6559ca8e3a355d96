// The level-failed dialog: its goal rows, what it shows and reports, and where its buttons lead.
#include "DialogScenario.h"

#include "app/LogTexts.h"
#include "dialogs/GameFailLayer.h"
#include "engine/scene/Label.h"
#include "engine/ui/LayoutReader.h"
#include "state/StoredState.h"

using dialog_test::LevelResult;
using engine::Node;
using play_test::levelInfo;

namespace {

// Lays a fail dialog over a held level with chosen results, then checks what the dialog shows,
// what it reports and which map it asks for. Each dialog shown comes from lose(), which starts the
// level, sets its results and adds the dialog to it; the tests then read widgets by name or tap
// them. The looping tests reset the director after each pass, so a dialog pointer is good for one
// pass only.
class GameFailLayerTest : public dialog_test::DialogScenario {
protected:
    // finishedLevel() forgets earlier reports before the dialog is created, so what sentEvents()
    // later returns comes from the dialog and not from the level starting. The dialog sits at z
    // 100, which the touch test relies on. Null means the level or the dialog could not be made.
    GameFailLayer* lose(int levelIndex, const std::string& info, const LevelResult& result) {
        play = finishedLevel(levelIndex, info, result);
        if (!play) return nullptr;
        GameFailLayer* dialog = GameFailLayer::create(levelIndex, play);
        if (dialog) play->addChild(dialog, 100);
        return dialog;
    }
    // A missing label gives a marker text instead of a null access, so the comparison fails and
    // names the label.
    static std::string text(Node* root, const std::string& name) {
        auto* l = dynamic_cast<engine::Label*>(root->findDescendant(name));
        return l ? l->getString() : "<no " + name + ">";
    }

    // Replaced by each lose() call; kept so that a test can add nodes beside the dialog.
    PlayScene* play = nullptr;
};

TEST_F(GameFailLayerTest, GoalAndTimeRows) {
    struct Case {
        const char* name;
        // A timeLimit of 0 means an untimed level, and a jewelKind of -1 means the goal is a score
        // and not jewels.
        int score, target, timeLimit, timeLeft, jewelTarget, jewelKind, jewels;
        const char* progress;  // "targetfont"
        bool goalMarked;
        // The row counts time used, not time left: a limit of 90 with 25 left reads "65/90".
        const char* timeProgress;  // "" when the time row is hidden
        bool timeMarked;
    };
    // The goal mark needs more than the target: 5000 of 5000 stays unmarked, 5001 is marked, and 4
    // of 4 jewels is unmarked while 5 is marked. The time mark appears at the full limit, as in
    // "90/90".
    const Case cases[] = {
        {"score equal to the goal", 5000, 5000, 0, 0, 0, -1, 0, "5000/5000", false, "", false},
        {"score above the goal", 5001, 5000, 0, 0, 0, -1, 0, "5001/5000", true, "", false},
        {"score short of the goal", 3120, 5000, 0, 0, 0, -1, 0, "3120/5000", false, "", false},
        {"timed, ran out", 4200, 5000, 90, 0, 0, -1, 0, "4200/5000", false, "90/90", true},
        {"timed, time left", 4200, 5000, 90, 25, 0, -1, 0, "4200/5000", false, "65/90", false},
        {"jewels equal to the goal", 800, 0, 0, 0, 4, 3, 4, "4/4", false, "", false},
        {"jewels above the goal", 800, 0, 60, 0, 4, 2, 5, "5/4", true, "60/60", true},
    };
    EXPECT_EQ(GameFailLayer::create(0, nullptr), nullptr) << "a fail dialog needs its level";
    // Where the layout itself puts the rows, to measure the moves against.
    engine::RefPtr<Node> layout(engine::ui::LayoutReader::createNode(GameFailLayer::kLayoutFile));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelResult result;
        result.score = c.score;
        result.jewels = c.jewels;
        result.timeLeft = c.timeLeft;
        GameFailLayer* dialog =
            lose(8, levelInfo(9, c.target, c.timeLimit, c.jewelTarget, c.jewelKind, 0, 10, 10), result);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(text(dialog, "targetfont"), c.progress);
        EXPECT_EQ(frameOf(dialog, "Panel_1/fh_4"), c.goalMarked ? "fh_.png" : "fh_4.png");

        const bool timed = c.timeLimit > 0;
        for (const char* name : {"timefont", "fh_xj_Copy", "fh_4_Copy", "fh_6_Copy"})
            EXPECT_EQ(dialog->findDescendant(name)->isVisible(), timed) << name;
        // With the time row hidden, the goal row moves down by this much.
        const float drop = timed ? 0.0f : GameFailLayer::kRowDropWithoutTime;
        // A jewel goal shifts only the progress text sideways; the other widgets of the row keep
        // their x.
        const float nudge = c.jewelKind == -1 ? 0.0f : 20.0f;
        for (const char* name : {"fh_4", "fh_xj", "fh_6", "targetfont"}) {
            const engine::Vec2 before = layout->findDescendant(name)->getPosition();
            const engine::Vec2 after = dialog->findDescendant(name)->getPosition();
            EXPECT_FLOAT_EQ(after.y, before.y - drop) << name;
            EXPECT_FLOAT_EQ(after.x, before.x + (std::string(name) == "targetfont" ? nudge : 0.0f)) << name;
        }
        if (timed) {
            EXPECT_EQ(text(dialog, "timefont"), c.timeProgress);
            EXPECT_EQ(frameOf(dialog, "Panel_1/fh_4_Copy"), c.timeMarked ? "fh_.png" : "fh_4.png");
        }
        if (c.jewelKind != -1) {
            EXPECT_EQ(frameOf(dialog, "Panel_1/fh_xj"), "jewel" + std::to_string(c.jewelKind) + ".png");
            EXPECT_FLOAT_EQ(dialog->findDescendant("targetfont")->getScale(), 1.05f);
        } else {
            EXPECT_EQ(frameOf(dialog, "Panel_1/fh_xj"), frameOf(layout.get(), "Panel_1/fh_xj"));
        }
        // The next case starts its own level. The bare layout is outside the scene and held by its
        // RefPtr, so it still serves for comparison.
        engine::Director::instance().reset();
    }
}

TEST_F(GameFailLayerTest, ShowsTheLevelAndScoresReportsTheLossAndStoresNothing) {
    // Stored before the dialog is built, because it shows the best score. The 2150 of this run is
    // lower, so 6400 must remain.
    StoredState::set(StoreKeys::levelBestScore(21), 6400);
    StoredState::set(StoreKeys::goldNum, 300);
    StoredState::set(StoreKeys::lifeCountElsewhere, 2);
    LevelResult result;
    result.score = 2150;
    GameFailLayer* dialog = lose(21, levelInfo(22, 5000, 0, 0, -1, 0, 10, 10), result);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(text(dialog, "levelfont"), "22");
    EXPECT_EQ(text(dialog, "bestfont"), "6400");
    EXPECT_EQ(text(dialog, "scorefont"), "2150");
    // Compares the whole list, so an extra report or a changed order fails too.
    EXPECT_EQ(sentEvents(), (std::vector<std::string>{"showAdmobIFAIL", "um_faillevel"}));
    EXPECT_EQ(findSent("um_faillevel")->param("info"), "22");
    EXPECT_TRUE(logContains("level : 21"));
    EXPECT_TRUE(logContains(LogTexts::kFailLevel));
    EXPECT_EQ(StoredState::get(StoreKeys::goldNum), 300);
    EXPECT_EQ(StoredState::get(StoreKeys::lifeCountElsewhere), 2);
    EXPECT_EQ(StoredState::get(StoreKeys::levelBestScore(21)), 6400);
}

TEST_F(GameFailLayerTest, RetryOpensTheMapOnTheSameLevelAndCloseThePlainMap) {
    struct Case {
        const char* button;
        bool plain;
    };
    for (const Case& c : {Case{"retry", false}, Case{"close", true}}) {
        SCOPED_TRACE(c.button);
        // The recorder keeps adding to this list, so it is emptied for the count of one below to
        // hold on the second pass.
        mapRequests.clear();
        GameFailLayer* dialog = lose(14, levelInfo(15, 5000, 0, 0, -1, 0, 10, 10), LevelResult{});
        ASSERT_NE(dialog, nullptr);
        tapWidget(dialog, std::string("Panel_1/") + c.button);
        ASSERT_EQ(mapRequests.size(), 1u);
        EXPECT_EQ(mapRequests[0].plain, c.plain);
        if (!c.plain) {
            EXPECT_EQ(mapRequests[0].levelIndex, 14);
            EXPECT_TRUE(mapRequests[0].showTarget);
        }
        EXPECT_TRUE(mapShownAfterFade());
        engine::Director::instance().reset();
    }
}

TEST_F(GameFailLayerTest, TouchesOutsideTheButtonsReachNothingBelow) {
    GameFailLayer* dialog = lose(14, levelInfo(15, 5000, 0, 0, -1, 0, 10, 10), LevelResult{});
    ASSERT_NE(dialog, nullptr);
    // At z 99 the probe lies just under the dialog, so a touch the dialog let through would be
    // counted.
    addTouchProbe(play, 99);
    tap(engine::Vec2(30, 1250));
    EXPECT_EQ(probeTouches, 0);
    EXPECT_TRUE(mapRequests.empty());
}

}  // namespace
