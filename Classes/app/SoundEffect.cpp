/*
 * Plays an effect only if a switch allows it: play reads the stored one at each call, playIf takes
 * the caller's.
 */
#include "app/SoundEffect.h"

#include "engine/audio/AudioEngine.h"
#include "state/StoredState.h"

bool SoundEffect::enabled() { return StoredState::get(StoreKeys::soundable); }

void SoundEffect::play(const char* path) { playIf(enabled(), path); }

void SoundEffect::playIf(bool switchOn, const char* path) {
    if (switchOn) engine::AudioEngine::playEffect(path);
}
