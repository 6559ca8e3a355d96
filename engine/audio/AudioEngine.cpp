/*
 * Keeps the one installed backend behind a function-local static. The silent one is built on first
 * use, so sound calls work before setBackend has run.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/audio/SilentAudio.h"

namespace engine {

namespace {
std::unique_ptr<AudioBackend>& current() {
    static std::unique_ptr<AudioBackend> b = std::make_unique<SilentAudio>();
    return b;
}
}  // namespace

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> b) {
    current() = b ? std::move(b) : std::make_unique<SilentAudio>();
}

AudioBackend& AudioEngine::backend() { return *current(); }

}  // namespace engine
