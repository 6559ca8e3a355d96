/*
 * Escapes outside text byte by byte, so a letter of two UTF-8 bytes comes out as two \x groups.
 */
#include "PrintableText.h"

#include <cstdio>

namespace {
constexpr std::size_t kLongestShownPath = 1024;
}  // namespace

std::string printablePath(const std::string& path) { return printableText(path, kLongestShownPath); }

std::string printableText(const std::string& text, std::size_t maxLength) {
    std::string out;
    for (unsigned char c : text) {
        // Checked before a byte is added, so no escape is cut in half; the text may pass maxLength
        // by three characters before the dots.
        if (out.size() >= maxLength) {
            out += "...";
            break;
        }
        if (c == '\\') {
            out += "\\\\";
        } else if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        }
    }
    return out;
}
