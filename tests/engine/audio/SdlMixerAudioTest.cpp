// The SDL_mixer backend on SDL's dummy audio device: music states, effects, the game's own sound
// files, missing files logged once, and a device that cannot be opened.
#ifdef QUORVEL_HAVE_SDL

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/sdl_mixer/SdlMixerAudio.h"
#include "support/GameFixture.h"

using engine::SdlMixerAudio;

namespace {

// Sets an environment variable for the life of the object and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied before setenv is called, because the pointer from getenv may no
        // longer be good after the environment changes.
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_.c_str(), old_->c_str(), 1);
        else
            unsetenv(name_.c_str());
    }

private:
    std::string name_;
    // Empty means the variable was not set at all, which the destructor restores by unsetting it.
    // That differs from a variable set to an empty text.
    std::optional<std::string> old_;
};

// Counts lines and not occurrences: a line naming the fragment twice adds one.
int linesMentioning(const std::vector<std::string>& lines, const std::string& fragment) {
    int n = 0;
    for (const auto& l : lines) n += l.find(fragment) != std::string::npos;
    return n;
}

class SdlMixerAudioTest : public testing_support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Lasts until SetUp returns, which covers the open call below, and then the old driver
        // setting is back for the rest of the program.
        ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
        std::string error;
        audio_ = SdlMixerAudio::open(error);
        // A fatal failure here keeps the test body from running, so the tests can use audio_
        // without a null check. TearDown still runs, and resetting an empty pointer does nothing.
        ASSERT_NE(audio_, nullptr) << "the dummy audio device did not open: " << error;
    }
    void TearDown() override {
        // The audio object goes before the base fixture is taken down.
        audio_.reset();
        GameFixture::TearDown();
    }
    std::unique_ptr<SdlMixerAudio> audio_;
};

TEST_F(SdlMixerAudioTest, MusicPlaysPausesResumesAndStops) {
    // The steps run in order on one audio object, so each row starts from the state the row before
    // left. "resume after stop" expects silence because stopping, unlike pausing, leaves nothing
    // to resume.
    struct Step {
        const char* what;
        void (*act)(SdlMixerAudio&);
        bool playing;
    } steps[] = {
        {"play", [](SdlMixerAudio& a) { a.playBackgroundMusic("sound/mainmusic.mp3", true); }, true},
        {"pause", [](SdlMixerAudio& a) { a.pauseBackgroundMusic(); }, false},
        {"resume", [](SdlMixerAudio& a) { a.resumeBackgroundMusic(); }, true},
        {"another tune", [](SdlMixerAudio& a) { a.playBackgroundMusic("sound/playmusic1.mp3", true); }, true},
        {"stop", [](SdlMixerAudio& a) { a.stopBackgroundMusic(); }, false},
        {"resume after stop", [](SdlMixerAudio& a) { a.resumeBackgroundMusic(); }, false},
        {"play again", [](SdlMixerAudio& a) { a.playBackgroundMusic("sound/smogmusic.mp3", true); }, true},
        {"a missing tune replaces it", [](SdlMixerAudio& a) { a.playBackgroundMusic("sound/none.mp3", true); }, false},
    };
    for (const Step& s : steps) {
        s.act(*audio_);
        EXPECT_EQ(audio_->isBackgroundMusicPlaying(), s.playing) << s.what;
    }
}

TEST_F(SdlMixerAudioTest, EveryShippedSoundDecodesWithoutComplaint) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(QUORVEL_RESOURCES_DIR) / "sound";
    ASSERT_TRUE(fs::is_directory(folder)) << folder;
    int count = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = "sound/" + entry.path().filename().string();
        audio_->preloadEffect(name);
        EXPECT_NE(audio_->playEffect(name, false), 0u) << name;
        // Silences each sound before the next starts, so a folder with many files does not run out
        // of mixer channels.
        audio_->stopAllEffects();
        ++count;
    }
    // Without a lower limit an empty folder would pass, as the loop would check nothing.
    EXPECT_GE(count, 10);
    // The part after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(logLines().empty()) << logLines().front();
}

TEST_F(SdlMixerAudioTest, EffectsGetIdsAndMissingFilesAreLoggedOnce) {
    // An id of 0 means that nothing was played. Two effects started one after the other must have
    // ids of their own.
    const unsigned first = audio_->playEffect("sound/click.mp3", false);
    const unsigned second = audio_->playEffect("sound/coin.wav", false);
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, 0u);
    EXPECT_NE(first, second);
    audio_->stopAllEffects();

    // Three rounds ask for the missing tune six times, by preloading and by playing, and for the
    // missing effect three times. Each file may still leave only one line in the log.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(audio_->playEffect("sound/missing_effect.wav", false), 0u);
        audio_->preloadBackgroundMusic("sound/missing_tune.mp3");
        audio_->playBackgroundMusic("sound/missing_tune.mp3", true);
    }
    EXPECT_EQ(linesMentioning(logLines(), "sound/missing_effect.wav"), 1);
    EXPECT_EQ(linesMentioning(logLines(), "sound/missing_tune.mp3"), 1);
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
}

// Stands outside the fixture, whose SetUp insists on a device that opens.
TEST(SdlMixerAudioDevice, NoDeviceGivesNullAndTheReason) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no_such_driver");
    std::string error;
    std::unique_ptr<SdlMixerAudio> audio = SdlMixerAudio::open(error);
    EXPECT_EQ(audio, nullptr);
    EXPECT_FALSE(error.empty());
}

}  // namespace

#endif  // QUORVEL_HAVE_SDL
