#include "ReplayClock.h"

#include "engine/base/Clock.h"
#include "engine/base/Saturating.h"

void ReplayClock::atFrame(unsigned long long frame) const {
    // Saturating: a replay's start, its jumps and a huge frame number must not wrap the clock
    // round into the past.
    long long micros = engine::saturatingAdd(start_, offset_);
    if (rate_ > 0) {
        // frame * 10^6 / rate, exact (no sum of steps), in whole seconds and the rest so that only
        // a clock past the type's end saturates.
        const long long frames = engine::saturatingCast<long long>(frame);
        const long long whole = engine::saturatingMul(frames / rate_, 1000000LL);
        micros = engine::saturatingAdd(micros, engine::saturatingAdd(whole, frames % rate_ * 1000000LL / rate_));
    }
    engine::Clock::setFixedMicros(micros);
}

void ReplayClock::jump(long long micros) { offset_ = engine::saturatingAdd(offset_, micros); }
