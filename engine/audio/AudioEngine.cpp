/*
 * Looks up the backend in the current Context on each call, so changing context changes the
 * backend.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/Context.h"

namespace engine {

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> b) { Context::current().setAudio(std::move(b)); }

AudioBackend& AudioEngine::backend() { return Context::current().audio(); }

}  // namespace engine
