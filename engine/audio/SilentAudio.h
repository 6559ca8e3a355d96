// engine/audio/SilentAudio.h -- plays nothing but keeps the music state, so the game logic
// (pause, resume, is-playing) behaves as with a real device.
#pragma once

#include "engine/audio/AudioBackend.h"

namespace engine {

class SilentAudio : public AudioBackend {
public:
    void preloadBackgroundMusic(const std::string&) override {}
    void playBackgroundMusic(const std::string& path, bool) override {
        music_ = path;
        playing_ = true;
        paused_ = false;
    }
    void stopBackgroundMusic() override {
        playing_ = false;
        paused_ = false;
    }
    void pauseBackgroundMusic() override {
        if (playing_) paused_ = true;
    }
    void resumeBackgroundMusic() override { paused_ = false; }
    bool isBackgroundMusicPlaying() const override { return playing_ && !paused_; }
    void preloadEffect(const std::string&) override {}
    unsigned playEffect(const std::string&, bool) override { return ++nextId_; }
    void stopAllEffects() override {}

protected:
    std::string music_;
    bool playing_ = false;
    bool paused_ = false;
    unsigned nextId_ = 0;
};

}  // namespace engine
