/*
 * Forwards each clock call to the current context's ClockSource, fetched anew every time, so
 * freezing or advancing affects that context's clock.
 */
#include "engine/base/Clock.h"

#include "engine/Context.h"
#include "engine/base/ClockSource.h"

namespace engine {

namespace {
ClockSource& source() { return Context::current().clock(); }
}  // namespace

// Whole seconds only: 1999999 microseconds gives 1.
std::time_t Clock::now() { return static_cast<std::time_t>(nowMicros() / 1000000); }

long long Clock::nowMicros() { return source().nowMicros(); }

std::tm Clock::localNow() { return localTime(now()); }

// localtime_r fills the caller's own struct, so a later call cannot overwrite an earlier result.
std::tm Clock::localTime(std::time_t t) {
    std::tm out{};
    localtime_r(&t, &out);
    return out;
}

void Clock::setFixed(std::time_t t) { source().setFixedMicros(static_cast<long long>(t) * 1000000); }

void Clock::setFixedMicros(long long micros) { source().setFixedMicros(micros); }

void Clock::advance(double seconds) { source().advance(seconds); }

void Clock::useSystem() { source().useSystem(); }
bool Clock::isFixed() { return source().isFixed(); }

}  // namespace engine
