// The pause dialog: resume, restart, quit, the sound and music switches, and the touch wall.
#include "DialogScenario.h"

#include "dialogs/GamePauseLayer.h"
#include "engine/audio/AudioEngine.h"
#include "state/StoredState.h"

using dialog_test::LevelResult;
using engine::Node;
using play_test::levelInfo;

namespace {

// Opens the pause dialog over a level built for the test, taps its buttons and checks what changes
// in the play scene, the stored settings, the recorded audio calls and the requests to open the
// map. The tests get their dialog from pause(), which also sets the play pointer they read
// afterwards. Settings the dialog shows on opening must be stored before that call, and records
// are cleared just before the step under test so that the counts belong to it alone. Tests that
// loop over cases reset the director after each one.
class GamePauseLayerTest : public dialog_test::DialogScenario {
protected:
    // Opens the dialog as the pause button does: play stopped, the dialog beside the level in
    // its scene at z-order 100.
    GamePauseLayer* pause(int levelIndex = 6) {
        // The index counts from zero and the level text from one, so index 6 plays level 7.
        play = startStraightLevel(levelIndex, levelInfo(levelIndex + 1, 5000, 0, 0, -1, 0, 10, 10));
        if (!play) return nullptr;
        // The flag works the other way round from its name: false stops play and true lets it run.
        // The resume test relies on this when it expects holds.playing to be false right after
        // opening.
        play->setIsPause(false);
        java.clear();  // what the level itself reported on starting
        GamePauseLayer* dialog = GamePauseLayer::create(levelIndex, play);
        if (!dialog) return nullptr;
        dialog->setPosition(play->view().board.visibleOrigin.x / 2, 0);
        // The dialog becomes a sibling of the play scene, not its child, so it has to be added
        // through the parent.
        play->getParent()->addChild(dialog, 100);
        return dialog;
    }
    // Looks the dialog up by one of its nodes instead of through a pointer, so it can still be
    // asked after a button has closed the dialog.
    bool dialogOnScreen() const { return findNode("resume") != nullptr; }

    // Null until pause() has run, and replaced by each further call.
    PlayScene* play = nullptr;
};

TEST_F(GamePauseLayerTest, OpeningPlaysThePauseMusicAndReports) {
    ASSERT_NE(pause(), nullptr);
    EXPECT_EQ(audio().currentMusic(), GamePauseLayer::kPauseMusic);
    EXPECT_TRUE(engine::AudioEngine::isBackgroundMusicPlaying());
    EXPECT_EQ(sentEvents(), (std::vector<std::string>{"showAdmobIPAUSE"}));
}

TEST_F(GamePauseLayerTest, TheSwitchesShowTheStoredSettingsOnOpening) {
    struct Case {
        bool sound, music;
        const char* soundPicture;
        const char* musicPicture;
        // Follows the music setting alone: with sound off and music on, the pause music still
        // starts.
        bool musicStarted;
    };
    const Case cases[] = {
        {true, true, "menu_sound.png", "menu_music.png", true},
        {false, true, "sound_off.png", "menu_music.png", true},
        {true, false, "menu_sound.png", "music_off.png", false},
    };
    for (const Case& c : cases) {
        // Both settings go into the store before pause(), because the dialog picks its pictures
        // and decides about the music while it opens.
        StoredState::set(StoreKeys::soundable, c.sound);
        StoredState::set(StoreKeys::musicable, c.music);
        // Drops the calls of the case before, so that a count of 1 means this opening started the
        // music.
        audio().calls.clear();
        GamePauseLayer* dialog = pause();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(normalPictureOf(dialog, "Panel_1/sound"), c.soundPicture) << c.sound << c.music;
        EXPECT_EQ(normalPictureOf(dialog, "Panel_1/music"), c.musicPicture) << c.sound << c.music;
        EXPECT_EQ(audio().count("playMusic", GamePauseLayer::kPauseMusic), c.musicStarted ? 1 : 0);
        engine::Director::instance().reset();
    }
}

TEST_F(GamePauseLayerTest, ResumeRestartsPlayAndKeepsTheMusic) {
    GamePauseLayer* dialog = pause();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(play->view().holds.playing);
    // Opening has already played the pause music once; clearing here leaves only what the resume
    // button causes.
    audio().calls.clear();
    tapWidget(dialog, "Panel_1/resume");
    EXPECT_TRUE(play->view().holds.playing);
    EXPECT_FALSE(dialogOnScreen());
    // No count can be negative, so a sum of 0 proves that none of the three calls was made.
    EXPECT_EQ(audio().count("pauseMusic") + audio().count("stopMusic") + audio().count("playMusic"), 0);
    EXPECT_EQ(audio().currentMusic(), GamePauseLayer::kPauseMusic);
    EXPECT_TRUE(mapRequests.empty());
}

TEST_F(GamePauseLayerTest, RestartAndQuitOpenTheMap) {
    struct Case {
        const char* button;
        bool plain;
    };
    // Restart asks for the map with the target dialog of the same level, quit for the plain map.
    for (const Case& c : {Case{"retry", false}, Case{"quit", true}}) {
        SCOPED_TRACE(c.button);
        mapRequests.clear();
        GamePauseLayer* dialog = pause(23);
        ASSERT_NE(dialog, nullptr);
        tapWidget(dialog, std::string("Panel_1/") + c.button);
        ASSERT_EQ(mapRequests.size(), 1u);
        EXPECT_EQ(mapRequests[0].plain, c.plain);
        // A plain request names no level, so the index and the target flag are checked for restart
        // only.
        if (!c.plain) {
            EXPECT_EQ(mapRequests[0].levelIndex, 23);
            EXPECT_TRUE(mapRequests[0].showTarget);
        }
        EXPECT_TRUE(mapShownAfterFade());
        engine::Director::instance().reset();
    }
}

TEST_F(GamePauseLayerTest, TheSoundSwitchTurnsTheLevelsOwnSoundOffAtOnce) {
    GamePauseLayer* dialog = pause();
    ASSERT_NE(dialog, nullptr);
    // The test needs sound on at the start; otherwise the first tap would switch it on and every
    // check below would be reversed.
    ASSERT_TRUE(play->view().board.soundOn);
    tapWidget(dialog, "Panel_1/sound");
    // The level keeps its own sound flag beside the stored setting. One tap must change both, or
    // the running level would go on making sounds until it was opened again.
    EXPECT_FALSE(play->view().board.soundOn);
    EXPECT_FALSE(StoredState::get(StoreKeys::soundable));
    EXPECT_EQ(normalPictureOf(dialog, "Panel_1/sound"), "sound_off.png");
    tapWidget(dialog, "Panel_1/sound");
    EXPECT_TRUE(play->view().board.soundOn);
    EXPECT_TRUE(StoredState::get(StoreKeys::soundable));
    EXPECT_EQ(normalPictureOf(dialog, "Panel_1/sound"), "menu_sound.png");
    EXPECT_TRUE(dialogOnScreen());
}

TEST_F(GamePauseLayerTest, TheMusicSwitchPausesAndBringsTheMusicBack) {
    GamePauseLayer* dialog = pause();
    ASSERT_NE(dialog, nullptr);
    tapWidget(dialog, "Panel_1/music");
    EXPECT_FALSE(StoredState::get(StoreKeys::musicable));
    // The music is paused, and the second tap must leave the same pause track current and playing.
    EXPECT_EQ(audio().count("pauseMusic"), 1);
    EXPECT_FALSE(engine::AudioEngine::isBackgroundMusicPlaying());
    EXPECT_EQ(normalPictureOf(dialog, "Panel_1/music"), "music_off.png");
    tapWidget(dialog, "Panel_1/music");
    EXPECT_TRUE(StoredState::get(StoreKeys::musicable));
    EXPECT_TRUE(engine::AudioEngine::isBackgroundMusicPlaying());
    EXPECT_EQ(audio().currentMusic(), GamePauseLayer::kPauseMusic);
    EXPECT_EQ(normalPictureOf(dialog, "Panel_1/music"), "menu_music.png");
}

TEST_F(GamePauseLayerTest, TouchesOutsideThePanelReachNothing) {
    GamePauseLayer* dialog = pause();
    ASSERT_NE(dialog, nullptr);
    // The level itself, and a listener above it in the same scene, both lie under the dialog.
    play->setIsPause(true);
    // Z-order 99 is just below the dialog's 100, so the probe would hear a touch the dialog let
    // through. Play was switched on again above, so that a stopped level cannot be the reason why
    // no ball is shot.
    addTouchProbe(play, 99);
    const size_t shotsBefore = play->getFlyingBalls().size();
    // Each point gets a full touch with a short drag, so the down, move and up events are all
    // tried against the wall.
    for (const engine::Vec2& p : {engine::Vec2(20, 20), engine::Vec2(780, 1260), engine::Vec2(400, 150)}) {
        touchDown(p);
        touchMove(p + engine::Vec2(5, 5));
        touchUp(p + engine::Vec2(5, 5));
        stepFrames(1);
    }
    EXPECT_EQ(probeTouches, 0);
    EXPECT_EQ(play->getFlyingBalls().size(), shotsBefore);
    EXPECT_TRUE(dialogOnScreen());
    EXPECT_TRUE(mapRequests.empty());
    // A probe that never worked would also count 0. Tapping the first point again without the
    // dialog shows that the dialog was what held the touches back.
    dialog->removeFromParent();
    tap(engine::Vec2(20, 20));
    EXPECT_EQ(probeTouches, 1) << "the probe hears touches once the dialog is gone";
}

// Index 0 is a usable level index, so the missing play scene is what makes create() return null.
TEST_F(GamePauseLayerTest, NeedsAPlayScene) { EXPECT_EQ(GamePauseLayer::create(0, nullptr), nullptr); }

}  // namespace
