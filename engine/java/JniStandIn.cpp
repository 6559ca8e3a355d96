/*
 * Gives the desktop JNI environment its behaviour by forwarding to the JavaStandIn singleton,
 * which owns the bookkeeping; the environment itself holds no state.
 */
#ifndef QUORVEL_REAL_JNI

#include "engine/java/JniStandIn.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include "engine/java/JavaStandIn.h"

jstring JNIEnv_::NewStringUTF(const char* utf) {
    if (!utf) return nullptr;
    return engine::JavaStandIn::instance().newLocalString(utf);
}

const char* JNIEnv_::GetStringUTFChars(jstring string, jboolean* isCopy) {
    // Set before the null check, so the flag is filled in even when no text is returned.
    if (isCopy) *isCopy = JNI_TRUE;
    if (!string) return nullptr;
    // A heap copy, so a read after the release shows up under the address sanitizer.
    return engine::JavaStandIn::instance().copyChars(string->utf);
}

void JNIEnv_::ReleaseStringUTFChars(jstring, const char* chars) {
    engine::JavaStandIn::instance().releaseChars(chars);
}

void JNIEnv_::DeleteLocalRef(jobject ref) { engine::JavaStandIn::instance().deleteLocalRef(ref); }

void JNIEnv_::CallStaticVoidMethod(jclass cls, jmethodID method, ...) {
    va_list args;
    va_start(args, method);
    // Exactly one argument is read, as a jstring; passing none or another type is undefined
    // behaviour.
    jstring text = va_arg(args, jstring);
    va_end(args);
    engine::JavaStandIn::instance().callStaticVoid(cls, method, text);
}

#endif  // QUORVEL_REAL_JNI
