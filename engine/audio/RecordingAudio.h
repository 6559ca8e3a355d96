// engine/audio/RecordingAudio.h -- remembers every call, for tests.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/SilentAudio.h"

namespace engine {

// Logs a call and then lets SilentAudio keep the music state, so isBackgroundMusicPlaying()
// answers just as it does there. That query and stopAllEffects() leave no entry.
class RecordingAudio : public SilentAudio {
public:
    struct Call {
        std::string
            what;  // "playMusic", "stopMusic", "pauseMusic", "resumeMusic", "effect", "preloadEffect", "preloadMusic"
        std::string path;
    };

    void preloadBackgroundMusic(const std::string& p) override { calls.push_back({"preloadMusic", p}); }
    void playBackgroundMusic(const std::string& p, bool loop) override {
        // The loop flag is not part of the entry.
        calls.push_back({"playMusic", p});
        SilentAudio::playBackgroundMusic(p, loop);
    }
    void stopBackgroundMusic() override {
        calls.push_back({"stopMusic", ""});
        SilentAudio::stopBackgroundMusic();
    }
    void pauseBackgroundMusic() override {
        calls.push_back({"pauseMusic", ""});
        SilentAudio::pauseBackgroundMusic();
    }
    void resumeBackgroundMusic() override {
        calls.push_back({"resumeMusic", ""});
        SilentAudio::resumeBackgroundMusic();
    }
    void preloadEffect(const std::string& p) override { calls.push_back({"preloadEffect", p}); }
    unsigned playEffect(const std::string& p, bool loop) override {
        calls.push_back({"effect", p});
        return SilentAudio::playEffect(p, loop);
    }

    // The last track played; stopping clears only the flags, so the name stays after the music
    // ends.
    const std::string& currentMusic() const { return music_; }
    // An empty path matches any path: after effects a, a and b, count("effect") is 3 and
    // count("effect", "a") is 2.
    int count(const std::string& what, const std::string& path = "") const {
        int n = 0;
        for (const auto& c : calls) n += (c.what == what && (path.empty() || c.path == path)) ? 1 : 0;
        return n;
    }

    // In call order, and never cleared here.
    std::vector<Call> calls;
};

}  // namespace engine
