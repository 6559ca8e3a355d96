#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>

namespace engine {

namespace {
Log::Sink& sink() {
    static Log::Sink s;
    return s;
}
bool& capturing() {
    static bool c = false;
    return c;
}
std::vector<std::string>& lines() {
    static std::vector<std::string> l;
    return l;
}
}  // namespace

void log(const char* format, ...) {
    char buffer[4096];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    Log::write(buffer);
}

void Log::setSink(Sink s) { sink() = std::move(s); }
void Log::startCapture() {
    capturing() = true;
    lines().clear();
}
void Log::stopCapture() { capturing() = false; }
const std::vector<std::string>& Log::captured() { return lines(); }
void Log::clearCaptured() { lines().clear(); }

bool Log::contains(const std::string& fragment) {
    for (const auto& l : lines())
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

void Log::write(const std::string& line) {
    if (capturing()) lines().push_back(line);
    if (sink()) {
        sink()(line);
    } else {
        // Standard output is kept for what a program prints on purpose.
        std::fputs(line.c_str(), stderr);
        std::fputc('\n', stderr);
    }
}

}  // namespace engine
