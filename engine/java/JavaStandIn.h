// engine/java/JavaStandIn.h -- the desktop and test stand-in for the app's Java side.
// Whoever plays the Java side (the desktop program, a test double) registers what answers a
// static method; the JNI helper finds it by class, name and signature, as it would on a phone.
#pragma once

#ifndef QUORVEL_REAL_JNI

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/java/JniStandIn.h"

namespace engine {

class JavaStandIn {
public:
    // Receives the one String argument of the call.
    using StaticMethod = std::function<void(const std::string& text)>;

    // The current engine context's (engine/Context.h).
    static JavaStandIn& instance();

    // Replaces any method already registered under the same class, name and signature.
    void registerStaticMethod(const std::string& className, const std::string& methodName, const std::string& signature,
                              StaticMethod method);
    void unregisterStaticMethod(const std::string& className, const std::string& methodName,
                                const std::string& signature);
    bool hasStaticMethod(const std::string& className, const std::string& methodName,
                         const std::string& signature) const;

    JNIEnv* env() { return &env_; }

    // ---- what the stand-in environment does (JNIEnv_ forwards here) -----------------------
    // A new local class reference, or null when no method of that class is registered.
    jclass findClass(const char* className);
    jmethodID getStaticMethodID(jclass cls, const char* methodName, const char* signature);
    void callStaticVoid(jclass cls, jmethodID method, jstring text);
    jstring newLocalString(std::u16string units);
    void deleteLocalRef(jobject ref);
    const char* copyChars(const std::string& text);
    void releaseChars(const char* chars);

    // Local references and string buffers handed out and not yet given back.
    std::size_t liveLocalRefs() const { return localRefs_.size(); }
    std::size_t liveStringChars() const { return chars_.size(); }

private:
    JavaStandIn() = default;
    friend class Context;
    JavaStandIn(const JavaStandIn&) = delete;
    JavaStandIn& operator=(const JavaStandIn&) = delete;

    struct Method {
        std::string className;
        std::string name;
        std::string signature;
        StaticMethod call;  // empty once unregistered; the slot stays so old ids stay harmless
    };
    Method* methodFor(jmethodID id);

    JNIEnv env_;
    std::vector<Method> methods_;  // a method id is its index + 1
    std::set<const _jobject*> localRefs_;
    std::multiset<const char*> chars_;
};

}  // namespace engine

#endif  // QUORVEL_REAL_JNI
