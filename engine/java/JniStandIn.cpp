/*
 * Implements JNI environment calls without a JVM. The text calls convert or copy here, while
 * JavaStandIn::instance() creates, tracks and frees the objects behind them. The UTF calls speak
 * modified UTF-8, whereas NewString() and GetStringRegion() pass UTF-16 units through unchanged.
 */
#ifndef QUORVEL_REAL_JNI

#include "engine/java/JniStandIn.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include "engine/java/JavaStandIn.h"

namespace {

// Modified UTF-8 to UTF-16: one to three bytes per code unit.
std::u16string fromModifiedUtf8(const char* utf) {
    std::u16string out;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(utf);
    // The pair C0 80 decodes to unit 0 without ending the loop; only a real zero byte does.
    while (*p) {
        // The tests below run left to right and fail at the terminator, which is no continuation
        // byte, so a cut sequence never reads past it.
        const unsigned char b = *p;
        if (b < 0x80) {
            out += static_cast<char16_t>(b);
            p += 1;
        } else if ((b & 0xE0) == 0xC0 && (p[1] & 0xC0) == 0x80) {
            out += static_cast<char16_t>(((b & 0x1F) << 6) | (p[1] & 0x3F));
            p += 2;
        } else if ((b & 0xF0) == 0xE0 && (p[1] & 0xC0) == 0x80 && (p[2] & 0xC0) == 0x80) {
            out += static_cast<char16_t>(((b & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F));
            p += 3;
        } else {
            // A four-byte sequence of standard UTF-8 ends up here and gives four U+FFFD, one per
            // byte.
            out += u'\uFFFD';
            p += 1;
        }
    }
    return out;
}

std::string toModifiedUtf8(const std::u16string& units) {
    std::string out;
    for (char16_t u : units) {
        // Zero takes the two-byte form C0 80, so the C string has no NUL inside. Surrogates are
        // encoded one by one, D83D as ED A0 BD.
        if (u != 0 && u < 0x80) {
            out += static_cast<char>(u);
        } else if (u < 0x800) {
            out += static_cast<char>(0xC0 | (u >> 6));
            out += static_cast<char>(0x80 | (u & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (u >> 12));
            out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    return out;
}

}  // namespace

jstring JNIEnv_::NewStringUTF(const char* utf) {
    if (!utf) return nullptr;
    return engine::JavaStandIn::instance().newLocalString(fromModifiedUtf8(utf));
}

const char* JNIEnv_::GetStringUTFChars(jstring string, jboolean* isCopy) {
    if (isCopy) *isCopy = JNI_TRUE;
    if (!string) return nullptr;
    // A heap copy, so a read after the release shows up under the address sanitizer.
    return engine::JavaStandIn::instance().copyChars(toModifiedUtf8(string->chars));
}

jstring JNIEnv_::NewString(const jchar* unicode, jsize length) {
    if (!unicode && length > 0) return nullptr;
    std::u16string units(reinterpret_cast<const char16_t*>(unicode), static_cast<std::size_t>(length > 0 ? length : 0));
    return engine::JavaStandIn::instance().newLocalString(std::move(units));
}

jsize JNIEnv_::GetStringLength(jstring string) { return string ? static_cast<jsize>(string->chars.size()) : 0; }

void JNIEnv_::GetStringRegion(jstring string, jsize start, jsize length, jchar* buffer) {
    // Both numbers are widened before adding, so the sum cannot overflow jsize; a refused range
    // leaves buffer as it was.
    if (!string || !buffer || start < 0 || length < 0 ||
        static_cast<std::size_t>(start) + static_cast<std::size_t>(length) > string->chars.size())
        return;
    for (jsize i = 0; i < length; ++i) buffer[i] = string->chars[static_cast<std::size_t>(start + i)];
}

void JNIEnv_::ReleaseStringUTFChars(jstring, const char* chars) { engine::JavaStandIn::instance().releaseChars(chars); }

void JNIEnv_::DeleteLocalRef(jobject ref) { engine::JavaStandIn::instance().deleteLocalRef(ref); }

void JNIEnv_::CallStaticVoidMethod(jclass cls, jmethodID method, ...) {
    va_list args;
    va_start(args, method);
    // Exactly one argument is read, as a jstring, so each call must pass one, if only a null
    // jstring.
    jstring text = va_arg(args, jstring);
    va_end(args);
    engine::JavaStandIn::instance().callStaticVoid(cls, method, text);
}

#endif  // QUORVEL_REAL_JNI
