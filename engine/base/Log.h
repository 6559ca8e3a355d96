// engine/base/Log.h -- the engine's debug log; tests capture its lines.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// printf-style line to the debug log (standard error unless a sink is installed), of any length.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

class Log {
public:
    using Sink = std::function<void(const std::string& line)>;

    // Replaces where lines go; an empty sink restores standard error.
    static void setSink(Sink sink);
    // Also keep every line in memory, for tests.
    static void startCapture();
    static void stopCapture();
    static const std::vector<std::string>& captured();
    static void clearCaptured();
    static bool contains(const std::string& fragment);

    // One line, whatever the text holds: control bytes (a line break, an escape) are written as
    // \xNN, so a path or a text from outside cannot forge a line or drive the terminal; line
    // breaks at the end are dropped. A capture keeps the text as given.
    static void write(const std::string& text);
    // The text with every control byte written as \xNN, as a line of the log shows it.
    static std::string escaped(const std::string& text);
};

}  // namespace engine
