// The desktop lookup: static methods come from engine::JavaStandIn.
#ifndef QUORVEL_REAL_JNI

#include "engine/java/JniHelper.h"

#include "engine/java/JavaStandIn.h"

namespace engine {

// The environment belongs to the singleton, so callers must not free it.
JNIEnv* JniHelper::getEnv() { return JavaStandIn::instance().env(); }

// Fills info only after both lookups succeed; the class reference then belongs to the caller.
bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature) {
    JavaStandIn& java = JavaStandIn::instance();
    jclass cls = java.findClass(className);
    if (!cls) return false;
    jmethodID method = java.getStaticMethodID(cls, methodName, signature);
    if (!method) {
        // The caller never sees this reference on failure, so it would stay live if not deleted
        // here.
        java.deleteLocalRef(cls);
        return false;
    }
    info.env = java.env();
    info.classID = cls;
    info.methodID = method;
    return true;
}

}  // namespace engine

#endif  // QUORVEL_REAL_JNI
