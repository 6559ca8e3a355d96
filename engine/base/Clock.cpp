#include "engine/base/Clock.h"

#include <sys/time.h>

namespace engine {

namespace {
bool g_fixed = false;
long long g_fixedMicros = 0;
}  // namespace

std::time_t Clock::now() { return static_cast<std::time_t>(nowMicros() / 1000000); }

long long Clock::nowMicros() {
    if (g_fixed) return g_fixedMicros;
    timeval tv{};
    gettimeofday(&tv, nullptr);
    return static_cast<long long>(tv.tv_sec) * 1000000 + tv.tv_usec;
}

std::tm Clock::localNow() { return localTime(now()); }

std::tm Clock::localTime(std::time_t t) {
    std::tm out{};
    localtime_r(&t, &out);
    return out;
}

void Clock::setFixed(std::time_t t) {
    g_fixed = true;
    g_fixedMicros = static_cast<long long>(t) * 1000000;
}

void Clock::setFixedMicros(long long micros) {
    g_fixed = true;
    g_fixedMicros = micros;
}

void Clock::advance(double seconds) {
    if (!g_fixed) setFixed(now());
    g_fixedMicros += static_cast<long long>(seconds * 1e6);
}

void Clock::useSystem() { g_fixed = false; }
bool Clock::isFixed() { return g_fixed; }

}  // namespace engine
