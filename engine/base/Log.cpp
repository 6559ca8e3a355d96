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

bool isControl(unsigned char c) { return c < 0x20 || c == 0x7f; }

}  // namespace

void log(const char* format, ...) {
    // Most lines fit; a longer one (a long path) is made whole, so the reason after it stays.
    char buffer[1024];
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (length >= 0 && static_cast<std::size_t>(length) >= sizeof buffer) {
        std::string whole(static_cast<std::size_t>(length) + 1, '\0');
        std::vsnprintf(&whole[0], whole.size(), format, again);
        whole.resize(static_cast<std::size_t>(length));
        va_end(again);
        Log::write(whole);
        return;
    }
    va_end(again);
    Log::write(length >= 0 ? buffer : format);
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

void Log::write(const std::string& text) {
    // Tests look for what the code logged, as it logged it.
    if (capturing()) lines().push_back(text);
    // A line break at the end only ends the line (some texts carry one from their printf days).
    std::size_t end = text.size();
    while (end > 0 && (text[end - 1] == '\n' || text[end - 1] == '\r')) --end;
    bool plain = end == text.size();
    for (std::size_t i = 0; plain && i < end; ++i) plain = !isControl(static_cast<unsigned char>(text[i]));
    const std::string line = plain ? text : escaped(text.substr(0, end));
    if (sink()) {
        sink()(line);
    } else {
        // Standard output is kept for what a program prints on purpose.
        std::fputs(line.c_str(), stderr);
        std::fputc('\n', stderr);
    }
}

// A line break or a terminal's escape code inside a line (a path, a text from outside) would
// forge lines or drive the terminal: every control byte is written as \xNN.
std::string Log::escaped(const std::string& line) {
    std::string out;
    out.reserve(line.size());
    for (unsigned char c : line) {
        if (!isControl(c)) {
            out += static_cast<char>(c);
            continue;
        }
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02x", c);
        out += hex;
    }
    return out;
}

}  // namespace engine
