// The level buttons: pictures by level group, stars, taps versus drags, locked buttons, and a
// damaged level file.
#include <gtest/gtest.h>

#include "engine/io/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "play/ui/TargetLayer.h"
#include "scenarios/meta_map/MapFixture.h"

using namespace engine;

namespace {

// Checks level buttons first on their own, made with createLevel() and opened with setLevelOpen(),
// and then on a running map with simulated touches. A button starts locked; setLevelOpen() takes
// eight goal fields joined by "#" and either opens it or returns false and leaves the lock in
// place. Pictures are recognised by the frame names of the button's direct children, and a
// successful tap by the TargetLayer it adds to the map. The string below is a playable set of
// goals for the tests that need an open button.
const std::string kInfo = "1#300#0#0#-1#0#10#14";

class LevelSpriteTest : public meta_test::MapFixture {
protected:
    // The base set-up comes first because it loads the sheets that give the buttons their pictures
    // and sizes. Today's date is then stored, or the calendar would open over the map about a
    // second after it starts.
    void SetUp() override {
        MapFixture::SetUp();
        skipDailyCalendar();
    }
    // Counts exact frame names among direct children, so a picture left behind or added twice
    // shows up as a wrong number, not just as present.
    static int spritesNamed(const Node* button, const std::string& frame) {
        int n = 0;
        for (Node* child : button->getChildren())
            if (auto* s = dynamic_cast<Sprite*>(child)) n += s->getPictureName() == frame ? 1 : 0;
        return n;
    }
    static std::string numberOf(const Node* button) {
        for (Node* child : button->getChildren())
            if (auto* l = dynamic_cast<Label*>(child)) return l->getString();
        return "<none>";
    }
    // Touches are given in world space, so the button's own origin is converted from wherever the
    // scrolled map has put it.
    Vec2 pictureCentre(LevelSprite* button) { return button->convertToWorldSpace(Vec2()); }
};

TEST_F(LevelSpriteTest, OpenButtonsShowThePictureOfTheirGroupOfThreeLevels) {
    struct Case {
        int index;
        const char* frame;
    };
    // Three neighbouring levels share a picture and four pictures take turns: (index / 3) % 4 + 1.
    // Index 8 gives 2 + 1 = 3, index 12 wraps round to 1, and index 59 gives 19 % 4 + 1 = 4. The
    // cases sit on the edges of the groups.
    for (const Case& c :
         {Case{0, "level_1.png"}, Case{2, "level_1.png"}, Case{3, "level_2.png"}, Case{8, "level_3.png"},
          Case{11, "level_4.png"}, Case{12, "level_1.png"}, Case{59, "level_4.png"}}) {
        LevelSprite* button = LevelSprite::createLevel(c.index);
        EXPECT_EQ(spritesNamed(button, "level_off.png"), 1) << c.index;
        EXPECT_EQ(numberOf(button), std::to_string(c.index + 1));
        ASSERT_TRUE(button->setLevelOpen(kInfo));
        EXPECT_EQ(button->getChildByTag(LevelSprite::kLockTag), nullptr);
        EXPECT_EQ(spritesNamed(button, c.frame), 1) << c.index;
        EXPECT_EQ(numberOf(button), std::to_string(c.index + 1));
    }
}

TEST_F(LevelSpriteTest, StarsShowTheStoredRatingOverThreeEmptyOnes) {
    // The three empty stars are there at each rating and the earned ones come on top, so a rating
    // of 2 makes five star sprites in total.
    for (int stars = 0; stars <= 3; ++stars) {
        StoredState::set(StoreKeys::levelStar(7), stars);
        LevelSprite* button = LevelSprite::createLevel(7);
        EXPECT_EQ(spritesNamed(button, "level_star2.png"), 0) << "a locked button shows no stars";
        button->setLevelOpen(kInfo);
        EXPECT_EQ(spritesNamed(button, "level_star2.png"), 3);
        EXPECT_EQ(spritesNamed(button, "level_star1.png"), stars);
    }
}

TEST_F(LevelSpriteTest, StarsStandOneStarWidthApart) {
    StoredState::set(StoreKeys::levelStar(0), 2);
    LevelSprite* button = LevelSprite::createLevel(0);
    button->setLevelOpen(kInfo);
    std::vector<Vec2> empty, earned;
    float w = 0;
    for (Node* child : button->getChildren()) {
        auto* s = dynamic_cast<Sprite*>(child);
        if (!s) continue;
        // The comma puts both steps under the one condition: the position is collected and the
        // width of an empty star becomes the spacing expected below.
        if (s->getPictureName() == "level_star2.png") empty.push_back(s->getPosition()), w = s->getContentSize().width;
        if (s->getPictureName() == "level_star1.png") earned.push_back(s->getPosition());
    }
    // A width of 0 would put the three expected places on one spot, and the spacing check would
    // then prove nothing.
    ASSERT_GT(w, 0.0f);
    ASSERT_EQ(empty.size(), 3u);
    ASSERT_EQ(earned.size(), 2u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(empty[i], Vec2(i * w - 45.0f, -50.0f));
    // Earned stars fill from the left and must cover their empty ones exactly.
    EXPECT_EQ(earned[0], empty[0]);
    EXPECT_EQ(earned[1], empty[1]);
}

TEST_F(LevelSpriteTest, AVerticalMoveOfFiveUnitsInOneEventIsADragNotATap) {
    struct Case {
        float dy;
        bool opens;
    };
    // The limit is 5 units in either direction: a move of 5 or -5 cancels the tap, 4 still counts
    // as one. The finger is lifted where it moved to, so the lift adds no distance.
    for (const Case& c : {Case{5.0f, false}, Case{-5.0f, false}, Case{4.0f, true}, Case{0.0f, true}}) {
        LevelScene* map = runMap();
        LevelSprite* button = map->getLevelButton(0);
        const Vec2 p = pictureCentre(button);
        touchDown(p);
        EXPECT_EQ(button->getLevelPicture()->getOpacity(), LevelSprite::kPressedOpacity);
        touchMove(p + Vec2(0, c.dy));
        touchUp(p + Vec2(0, c.dy));
        stepFrames(1);
        const auto dialogs = childrenOf<TargetLayer>(map);
        EXPECT_EQ(dialogs.size(), c.opens ? 1u : 0u) << "dy " << c.dy;
        // A tap that opens the dialog leaves the picture dimmed at 220, whereas a drag brings it
        // back to full opacity.
        EXPECT_EQ(button->getLevelPicture()->getOpacity(), c.opens ? 220 : 255) << "dy " << c.dy;
        if (c.opens) {
            EXPECT_EQ(dialogs[0]->getLocalZOrder(), LevelSprite::kTargetDialogZOrder);
            EXPECT_EQ(dialogs[0]->getLevelNumber(), 1);
            EXPECT_EQ(audio().count("effect", "sound/click.mp3"), 1);
        }
        // Each tapping round expects exactly one click sound, so the recorded calls must not carry
        // over.
        audio().calls.clear();
    }
}

TEST_F(LevelSpriteTest, ManySmallMovesAddUpToNoDrag) {
    LevelScene* map = runMap();
    const Vec2 p = pictureCentre(map->getLevelButton(0));
    touchDown(p);
    // The finger passes 3, 6 and 9 units, so each event moves it by 3, below the limit of 5,
    // although the total of 9 is above it.
    for (int i = 1; i <= 3; ++i) touchMove(p + Vec2(0, 3.0f * i));
    touchUp(p + Vec2(0, 9.0f));
    EXPECT_EQ(childrenOf<TargetLayer>(map).size(), 1u) << "only one move event of 5 or more counts";
}

TEST_F(LevelSpriteTest, LockedButtonsAndTouchesBesideThePictureDoNothing) {
    LevelScene* map = runMap();
    tap(pictureCentre(map->getLevelButton(1)));  // locked
    LevelSprite* open = map->getLevelButton(0);
    const float w = open->getLevelPicture()->getContentSize().width;
    // One full picture width from the centre lies half a width beyond the edge.
    tap(pictureCentre(open) + Vec2(w, 0));  // beside the picture
    stepFrames(1);
    EXPECT_TRUE(childrenOf<TargetLayer>(map).empty());
    EXPECT_EQ(open->getLevelPicture()->getOpacity(), 255);
}

TEST_F(LevelSpriteTest, AnOpenDialogTakesTheTouchesAwayFromTheButtons) {
    LevelScene* map = runMap();
    const Vec2 p = pictureCentre(map->getLevelButton(0));
    tap(p);
    // The second touch lands on the same point. If it got through to the button, a second
    // TargetLayer would be added.
    tap(p);
    EXPECT_EQ(childrenOf<TargetLayer>(map).size(), 1u);
}

// Level information that cannot be played (what a damaged "target.xml" gives) keeps the button
// locked, with one line naming the file, the level and what is wrong.
TEST_F(LevelSpriteTest, UnreadableLevelInformationKeepsTheButtonLockedAndNamesTheLevel) {
    struct Case {
        const char* info;
        const char* reason;
    };
    // The fields are level, score target, time, jewel target, jewel kind, then the bunch, rollin
    // and total ball counts; a jewel kind of -1 means no jewel goal. An empty field is not
    // counted, so the row with "##" has 7 of 8. A line break inside a number is logged as \x0a,
    // which keeps the message on one line, and a number too large for an int is refused like text.
    const Case cases[] = {
        {"5#300#0", "(3 of its 8 fields)"},
        {"", "(no goals)"},
        {"5#300x#0#0#-1#0#10#14", "(score target \"300x\" is not a number)"},
        {"5#300#0#0#-1#0##14", "(7 of its 8 fields)"},
        {"5#30\n0#0#0#-1#0#10#14", "(score target \"30\\x0a0\" is not a number)"},
        {"5#99999999999#0#0#-1#0#10#14", "(score target \"99999999999\" is not a number)"},
        {"5#0#0#0#-1#0#10#14", "(a score level with a score target of 0)"},
        {"5#300#0#0#2#0#10#14", "(a jewel level with a jewel target of 0)"},
        {"5#300#0#1#7#0#10#14", "(jewel kind 7)"},
        {"5#300#0#0#-1#0#10#0", "(ball counts 0, 10, 0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.info);
        // Index 4 is level 5, the number expected in the log line.
        LevelSprite* button = LevelSprite::createLevel(4);
        EXPECT_FALSE(button->setLevelOpen(c.info));
        EXPECT_FALSE(button->isOpen());
        EXPECT_NE(button->getChildByTag(LevelSprite::kLockTag), nullptr);
        // The reasons differ from row to row, so a line logged for an earlier row cannot satisfy a
        // later one.
        EXPECT_TRUE(logContains(std::string("level 5: its goals in target.xml cannot be read ") + c.reason +
                                "; the button stays locked"));
    }
    // Blanks around a number are still the number.
    EXPECT_TRUE(LevelSprite::createLevel(4)->setLevelOpen("5# 300 #0#0#-1#0#10#14"));
}

TEST_F(LevelSpriteTest, ADamagedLevelFileKeepsThatLevelLockedOnTheMap) {
    testing_support::TempDir data;
    // Level 1 has just its id, score and time, which makes 3 of 8 fields, while level 2 is
    // complete. One bad entry must not lock its neighbour.
    data.write("target.xml",
               "<?xml version=\"1.0\"?>\n<level id=\"1\"><score>300</score><time>0</time></level>\n"
               "<level id=\"2\"><score>300</score><time>0</time><jewel kind=\"-1\">0</jewel><bunchNum>0</bunchNum>"
               "<rollinNum>10</rollinNum><totalNum>14</totalNum></level>\n");
    // The folder goes to the front of the search order, so this "target.xml" is found before the
    // game's own. It has to be in place before the map is built.
    FileUtils::instance().addSearchPath(data.path(), true);
    // Index 1 as the last open level would open both buttons, so the lock on the first can come
    // only from the damaged entry.
    StoredState::set(StoreKeys::lockNum, 1);
    LevelScene* map = runMap();
    EXPECT_FALSE(map->getLevelButton(0)->isOpen());
    EXPECT_TRUE(map->getLevelButton(1)->isOpen());
    EXPECT_TRUE(logContains("level 1: its goals in target.xml cannot be read (3 of its 8 fields)"));
    tap(pictureCentre(map->getLevelButton(0)));
    EXPECT_TRUE(childrenOf<TargetLayer>(map).empty());
}

}  // namespace
