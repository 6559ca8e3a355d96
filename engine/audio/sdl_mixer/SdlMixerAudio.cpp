/*
 * Plays music and effects through SDL_mixer, loading each file on first use and keeping it until
 * the object is destroyed. Preload and play calls both go through music() or effect(), which look
 * in their cache, then resolve the path and load. Failures are cached as null, so a bad file costs
 * one attempt. Instances come only from open(), which means the mixer is running whenever a method
 * is called.
 */
#include "engine/audio/sdl_mixer/SdlMixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace engine {

namespace {
constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kChunkBytes = 1024;
constexpr int kEffectChannels = 16;
}  // namespace

std::unique_ptr<SdlMixerAudio> SdlMixerAudio::open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kChunkBytes) != 0) {
        error = Mix_GetError();
        // The audio subsystem did start, so it is given back before failing; the destructor will
        // not run for this attempt.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);  // WAV needs no decoder; a missing one shows up per file
    Mix_AllocateChannels(kEffectChannels);
    return std::unique_ptr<SdlMixerAudio>(new SdlMixerAudio());
}

SdlMixerAudio::~SdlMixerAudio() {
    // Playback stops before the music and chunks are freed, and they are freed before the device
    // closes, because the mixer may still be reading them.
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    for (auto& entry : music_) {
        if (entry.second) Mix_FreeMusic(entry.second);
    }
    for (auto& entry : effects_) {
        if (entry.second) Mix_FreeChunk(entry.second);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlMixerAudio::locate(const std::string& path) {
    std::string full = FileUtils::instance().fullPathForFilename(path);
    // insert().second is true only the first time a path is added, which limits the log to one
    // line per path.
    if (full.empty() && reported_.insert(path).second) log("SdlMixerAudio: no sound file %s", path.c_str());
    return full;
}

Mix_Music* SdlMixerAudio::music(const std::string& path) {
    auto found = music_.find(path);
    // A cached null counts as found, so a failed file is not looked up again.
    if (found != music_.end()) return found->second;
    std::string full = locate(path);
    Mix_Music* loaded = full.empty() ? nullptr : Mix_LoadMUS(full.c_str());
    if (!loaded && !full.empty() && reported_.insert(path).second) {
        log("SdlMixerAudio: cannot play %s: %s", path.c_str(), Mix_GetError());
    }
    music_[path] = loaded;
    return loaded;
}

Mix_Chunk* SdlMixerAudio::effect(const std::string& path) {
    auto found = effects_.find(path);
    if (found != effects_.end()) return found->second;
    std::string full = locate(path);
    Mix_Chunk* loaded = full.empty() ? nullptr : Mix_LoadWAV(full.c_str());
    if (!loaded && !full.empty() && reported_.insert(path).second) {
        log("SdlMixerAudio: cannot play %s: %s", path.c_str(), Mix_GetError());
    }
    effects_[path] = loaded;
    return loaded;
}

void SdlMixerAudio::preloadBackgroundMusic(const std::string& path) { music(path); }

void SdlMixerAudio::playBackgroundMusic(const std::string& path, bool loop) {
    Mix_Music* m = music(path);
    if (!m) {
        Mix_HaltMusic();  // the new tune replaces the old one even when it cannot play
        return;
    }
    // -1 repeats until halted, 0 plays the tune once.
    Mix_PlayMusic(m, loop ? -1 : 0);
}

void SdlMixerAudio::stopBackgroundMusic() { Mix_HaltMusic(); }
void SdlMixerAudio::pauseBackgroundMusic() { Mix_PauseMusic(); }
void SdlMixerAudio::resumeBackgroundMusic() { Mix_ResumeMusic(); }
// Paused music still counts as playing for Mix_PlayingMusic, hence the second test.
bool SdlMixerAudio::isBackgroundMusicPlaying() const { return Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0; }

void SdlMixerAudio::preloadEffect(const std::string& path) { effect(path); }

unsigned SdlMixerAudio::playEffect(const std::string& path, bool loop) {
    Mix_Chunk* chunk = effect(path);
    if (!chunk) return 0;
    if (Mix_PlayChannel(-1, chunk, loop ? -1 : 0) < 0) return 0;  // every channel busy
    // A running count of started effects, not a mixer channel number.
    return ++nextEffectId_;
}

void SdlMixerAudio::stopAllEffects() { Mix_HaltChannel(-1); }

}  // namespace engine
