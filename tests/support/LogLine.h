// tests/support/LogLine.h -- for the tests: a line of the game's log contract (app/LogTexts.h) with
// its fields filled in, as the game prints it.
#pragma once

#include <cstdio>
#include <string>

namespace testing_support {

// Formats one of the LogTexts with printf arguments.
template <typename... Args> std::string logLine(const char* text, Args... args) {
    char buffer[2048];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
    std::snprintf(buffer, sizeof buffer, text, args...);
#pragma GCC diagnostic pop
    return buffer;
}

}  // namespace testing_support
