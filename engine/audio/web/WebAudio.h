// engine/audio/web/WebAudio.h -- for the browser page only: music and effects through the page's
// Web Audio context, the sounds decoded by the browser from the game's data files.
#pragma once

#include <map>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

// The browser decodes the sounds asynchronously, from the player's first touch or key on: a
// page may play nothing before one, so the audio context is made then and every sound asked for
// so far is decoded. An effect whose sound is not decoded yet is not heard; the music starts as
// soon as its sound is decoded.
class WebAudio : public AudioBackend {
public:
    WebAudio();
    ~WebAudio() override;
    WebAudio(const WebAudio&) = delete;
    WebAudio& operator=(const WebAudio&) = delete;

    void preloadBackgroundMusic(const std::string& path) override;
    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
    void preloadEffect(const std::string& path) override;
    unsigned playEffect(const std::string& path, bool loop) override;
    void stopAllEffects() override;

    // Sounds handed to the browser to decode so far (each data file once).
    int soundsRequested() const { return static_cast<int>(sounds_.size()); }

private:
    // The browser's handle for a data file (0 when the file is not found), asking it to decode
    // the file the first time.
    int soundFor(const std::string& path);

    std::map<std::string, int> sounds_;
    bool musicPlaying_ = false;
    bool musicPaused_ = false;
    unsigned nextEffectId_ = 1;
};

}  // namespace engine
