// engine/java/JniStandIn.h -- the desktop stand-in for the JNI types the bridge uses.
// Only the handful of environment calls the game makes exist. Objects handed out are local
// references owned by the caller until DeleteLocalRef, as on a phone; engine::JavaStandIn counts
// them so tests can prove nothing leaks.
#pragma once

#ifndef QUORVEL_REAL_JNI

#include <string>

class _jobject {
public:
    virtual ~_jobject() = default;
};
class _jclass : public _jobject {
public:
    explicit _jclass(std::string n) : name(std::move(n)) {}
    std::string name;  // "com/easyndk/classes/AndroidNDKHelper"
};
// A Java string is UTF-16, as on a phone.
class _jstring : public _jobject {
public:
    explicit _jstring(std::u16string units) : chars(std::move(units)) {}
    std::u16string chars;
};
struct _jmethodID;

typedef _jobject* jobject;
typedef _jclass* jclass;
typedef _jstring* jstring;
typedef _jmethodID* jmethodID;
typedef unsigned char jboolean;
typedef int jint;
typedef int jsize;
typedef unsigned short jchar;

#define JNI_FALSE 0
#define JNI_TRUE 1
#define JNIEXPORT __attribute__((visibility("default")))
#define JNICALL

struct JNIEnv_ {
    // The "UTF" calls speak modified UTF-8, as a JVM's do: NUL as C0 80, a character outside
    // the Basic Multilingual Plane as two 3-byte surrogate halves; a 4-byte sequence is not read.
    jstring NewStringUTF(const char* utf);
    // The returned text stays valid until ReleaseStringUTFChars; a null string gives null.
    const char* GetStringUTFChars(jstring string, jboolean* isCopy);
    jstring NewString(const jchar* unicode, jsize length);
    jsize GetStringLength(jstring string);
    void GetStringRegion(jstring string, jsize start, jsize length, jchar* buffer);
    void ReleaseStringUTFChars(jstring string, const char* chars);
    void DeleteLocalRef(jobject ref);
    // The stand-in's static methods take one java.lang.String argument: "(Ljava/lang/String;)V".
    void CallStaticVoidMethod(jclass cls, jmethodID method, ...);
};
typedef JNIEnv_ JNIEnv;

#endif  // QUORVEL_REAL_JNI
