// engine/java/JavaString.h -- texts across the JNI boundary, for the bridge: Java strings are
// UTF-16, the game's texts standard UTF-8.
#pragma once

#include <string>

#include "engine/java/JniTypes.h"

namespace engine {

// JNI's own "UTF" calls speak modified UTF-8 (a character outside the Basic Multilingual Plane
// as two 3-byte halves, NUL as two bytes, and the text cut at a real NUL byte), which no JSON
// parser takes. These go through the string's UTF-16 both ways instead.
class JavaString {
public:
    // Standard UTF-8 of UTF-16 code units; an unpaired surrogate becomes U+FFFD.
    static std::string utf16ToUtf8(const std::u16string& units);
    // UTF-16 of a UTF-8 text; every byte that does not start a well-formed sequence becomes
    // U+FFFD. Embedded NUL bytes are kept.
    static std::u16string utf8ToUtf16(const std::string& text);

    // The text of a Java string (empty for null).
    static std::string toUtf8(JNIEnv* env, jstring string);
    // A new local Java string holding text, or null when there is no environment or no memory.
    static jstring fromUtf8(JNIEnv* env, const std::string& text);

    JavaString() = delete;
};

}  // namespace engine
