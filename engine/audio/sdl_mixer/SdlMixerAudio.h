// engine/audio/sdl_mixer/SdlMixerAudio.h -- for desktop/ and tests only: music and effects
// played through SDL_mixer on the machine's audio device.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class SdlMixerAudio : public AudioBackend {
public:
    // Opens the audio device; null with the reason in error when there is none.
    static std::unique_ptr<SdlMixerAudio> open(std::string& error);
    ~SdlMixerAudio() override;
    SdlMixerAudio(const SdlMixerAudio&) = delete;
    SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

    // Paths are the game's file names, found through the engine's search paths. A file that is
    // missing or cannot be decoded plays nothing and is logged once.
    void preloadBackgroundMusic(const std::string& path) override;
    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
    void preloadEffect(const std::string& path) override;
    unsigned playEffect(const std::string& path, bool loop) override;
    void stopAllEffects() override;

private:
    SdlMixerAudio() = default;
    Mix_Music* music(const std::string& path);
    Mix_Chunk* effect(const std::string& path);
    std::string locate(const std::string& path);

    std::map<std::string, Mix_Music*> music_;    // owned; null for a file that failed
    std::map<std::string, Mix_Chunk*> effects_;  // owned; null for a file that failed
    std::set<std::string> reported_;
    unsigned nextEffectId_ = 0;
};

}  // namespace engine
