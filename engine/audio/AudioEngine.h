// engine/audio/AudioEngine.h -- the game's way to sound: forwards to the current engine context's
// backend (Context::audio()).
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Each forwarder looks the backend up again, so a backend installed between two calls receives the
// second one. Music state lives in the backend and does not carry over to its replacement.
class AudioEngine {
public:
    // Takes ownership; null installs the silent backend.
    static void setBackend(std::unique_ptr<AudioBackend> backend);
    // The reference lasts only until the next setBackend, which destroys the old backend; fetch it
    // per use instead of storing it.
    static AudioBackend& backend();

    static void preloadBackgroundMusic(const std::string& p) { backend().preloadBackgroundMusic(p); }
    static void playBackgroundMusic(const std::string& p, bool loop = false) { backend().playBackgroundMusic(p, loop); }
    static void stopBackgroundMusic() { backend().stopBackgroundMusic(); }
    static void pauseBackgroundMusic() { backend().pauseBackgroundMusic(); }
    static void resumeBackgroundMusic() { backend().resumeBackgroundMusic(); }
    static bool isBackgroundMusicPlaying() { return backend().isBackgroundMusicPlaying(); }
    static void preloadEffect(const std::string& p) { backend().preloadEffect(p); }
    static unsigned playEffect(const std::string& p, bool loop = false) { return backend().playEffect(p, loop); }
    static void stopAllEffects() { backend().stopAllEffects(); }
};

}  // namespace engine
