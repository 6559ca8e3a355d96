/*
 * Builds play levels from an information string and a map and checks what they hold before the
 * first shot: the theme chosen by level index, the ball spacing, the counters, the refusal of
 * unusable paths, and the way from banner through intro to the first ball. The level index picks
 * the map file, so a hand-made map has to be written under that index before the level is built;
 * the theme test writes none and runs on the maps found further down the search path. Loops over
 * several cases reset the Director after each one, so that the next level starts without the old
 * scene.
 */
#include "PlayTestSupport.h"

#include "engine/scene/Sprite.h"

using namespace engine;
using play_test::levelInfo;

class PlaySceneSetupTest : public play_test::PlayFixture {};

TEST_F(PlaySceneSetupTest, ThemePicturesMusicDecorationAndColourRunsByLevel) {
    struct Case {
        int index;
        std::string bg;
        std::string music;
        bool sequence;
        int breakHoles;
        bool decoration;
    };
    // Indexes 15 and 17 share the second theme and the decoration, but only 17 has break holes.
    // Index 25 is back on the first theme and is the one case without a colour sequence.
    const Case cases[] = {
        {0, "Map/bg1.jpg", "sound/playmusic1.mp3", true, 0, false},
        {15, "Map/bg2.jpg", "sound/playmusic2.mp3", true, 0, true},
        {17, "Map/bg2.jpg", "sound/playmusic2.mp3", true, 2, true},
        {25, "Map/bg1.jpg", "sound/playmusic1.mp3", false, 0, false},
    };
    for (const Case& c : cases) {
        PlayScene* play = startLevel(c.index, levelInfo(c.index + 1, 1000, 0, 0, -1, 0, 10, 10));
        ASSERT_NE(play, nullptr) << c.index;
        auto* bg = dynamic_cast<Sprite*>(play->getChildByName("background"));
        ASSERT_NE(bg, nullptr);
        EXPECT_EQ(bg->getPictureName(), c.bg) << c.index;
        EXPECT_EQ(play->view().board.musicFile, c.music) << c.index;
        EXPECT_EQ(play->view().chain.colourSequence != nullptr, c.sequence) << c.index;
        int holes = 0;
        // The comparison adds 1 for a child with that name and 0 for another, so this counts the
        // holes.
        for (Node* n : play->getChildren()) holes += n->getName() == "breakHole";
        EXPECT_EQ(holes, c.breakHoles) << c.index;
        if (c.breakHoles) {
            for (Node* n : play->getChildren()) {
                if (n->getName() == "breakHole") {
                    EXPECT_FLOAT_EQ(n->getScale(), 0.65f);
                }
            }
            // The first hole in child order sits 30 path points before the break index. The check
            // depends on that order: if the other hole came first, it would be measured against
            // the wrong point.
            Node* first = nullptr;
            for (Node* n : play->getChildren())
                if (n->getName() == "breakHole" && !first) first = n;
            EXPECT_EQ(first->getPosition(), play->getPathPoints()[play->view().board.pathBreakIndex - 30]);
        }
        EXPECT_EQ(audio().currentMusic(), c.music) << c.index;
        Node* decoration = play->getChildByName("DetaillLayer");
        EXPECT_EQ(decoration != nullptr, c.decoration) << c.index;
        if (decoration) {
            EXPECT_EQ(decoration->getLocalZOrder(), 5);
        }
        // The goal banner runs over the dimmed board before the intro.
        EXPECT_NE(play->getChildByName("TargetShow"), nullptr) << c.index;
        EXPECT_NE(play->getChildByName("targetCover"), nullptr) << c.index;
        EXPECT_FALSE(play->isScheduled(PlayScene::kBeginAnima)) << c.index;
        Director::instance().reset();
    }
}

// The expected spacing is 114 at full width and is cut to a whole number on a scaled board: 720 /
// 800 = 0.9, and 114 * 0.9 = 102.6 gives 102, not 103. The frame size is set before the level is
// built so that the layout is worked out for that screen.
TEST_F(PlaySceneSetupTest, BallSpacingFollowsTheBoardScale) {
    struct Case {
        float w, h;
        int spacing;
    };
    for (const Case& c : {Case{800, 1280, 114}, Case{720, 1280, 102}}) {
        setFrameSize(c.w, c.h);
        writeMap(30, play_test::straightPath());
        PlayScene* play = startLevel(30, levelInfo(31, 1000, 0, 0, -1, 0, 10, 10));
        ASSERT_NE(play, nullptr);
        EXPECT_EQ(play->view().board.ballSpacing, c.spacing) << c.w;
        Director::instance().reset();
    }
}

// The fields arrive in the order of levelInfo's parameters. The ball total is the sum of the last
// two, 20 rolled in at the start and 40 to follow, hence 60. The intro flag is already set while
// the banner is still up.
TEST_F(PlaySceneSetupTest, LevelInformationFillsTheCounters) {
    writeMap(30, play_test::straightPath());
    PlayScene* play = startLevel(30, levelInfo(31, 5000, 90, 4, 3, 0, 20, 40));
    ASSERT_NE(play, nullptr);
    EXPECT_FLOAT_EQ(play->view().goals.totalBalls, 60.0f);
    EXPECT_EQ(play->view().goals.targetScore, 5000);
    EXPECT_EQ(play->view().goals.timeLeft, 90);
    EXPECT_EQ(play->view().goals.timeLimit, 90);
    EXPECT_EQ(play->view().goals.targetJewels, 4);
    EXPECT_EQ(play->view().goals.jewelKind, 3);
    EXPECT_EQ(play->view().goals.rollinLeft, 20);
    EXPECT_EQ(play->view().goals.totalLeft, 40);
    EXPECT_TRUE(play->view().holds.introRunning);
}

// A level that cannot be built must come back as null, from createScene as well as createLevel,
// instead of as a scene without a track.
TEST_F(PlaySceneSetupTest, UnreadableOrEmptyPathFailsTheLevel) {
    // Level index 40 reads "Map/map25.tmx"; a single raw point gives an empty path.
    writeMap(40, {{100, 100}});
    EXPECT_EQ(PlayScene::createScene(40, levelInfo(41, 1000, 0, 0, -1, 0, 10, 10)), nullptr);
    EXPECT_TRUE(logContains("cannot be built"));
    // Overwrites the file written above, so the same level index now fails on its content and not
    // on a path that is too short.
    maps_.write(LevelTables::mapFile(40), "not a map");
    EXPECT_EQ(PlayScene::createScene(40, levelInfo(41, 1000, 0, 0, -1, 0, 10, 10)), nullptr);
    EXPECT_EQ(PlayScene::createLevel(99, levelInfo(100, 1000, 0, 0, -1, 0, 10, 10)), nullptr);
}

TEST_F(PlaySceneSetupTest, IntroRunsTheArrowAlongThePathThenStartsPlay) {
    writeMap(30, play_test::straightPath());
    PlayScene* play = startLevel(30, levelInfo(31, 1000, 0, 0, -1, 0, 10, 10));
    ASSERT_NE(play, nullptr);
    ASSERT_TRUE(passBanner(play));
    // passBanner stops as soon as the intro is scheduled, so the arrow's steps are counted from
    // here: 3 steps of 40 points put it on path point 120.
    stepFrames(3);
    EXPECT_EQ(play->view().board.goSprite->getPosition(), play->getPathPoints()[120]);
    // 1560 points at 40 a frame: the intro ends on its 38th step.
    ASSERT_TRUE(stepUntil([&] { return !play->view().holds.introRunning; }, 60));
    EXPECT_EQ(play->getBalls().size(), 1u);
}

TEST_F(PlaySceneSetupTest, ATouchDuringTheIntroStartsPlayWithoutShooting) {
    writeMap(30, play_test::straightPath());
    PlayScene* play = startLevel(30, levelInfo(31, 1000, 0, 0, -1, 0, 10, 10));
    ASSERT_TRUE(passBanner(play));
    // After two steps the arrow is only about 80 points along the path, so the intro cannot have
    // ended by itself and the tap must be what ends it.
    stepFrames(2);
    // This spot is straight above the shooter, where a tap during play would fire. The same touch
    // must not do both jobs, so no ball may be flying afterwards.
    tap(Vec2(400, 1000));
    EXPECT_FALSE(play->view().holds.introRunning);
    EXPECT_TRUE(play->getFlyingBalls().empty());
    EXPECT_EQ(play->getBalls().size(), 1u);
}
