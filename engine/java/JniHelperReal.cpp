// The lookup against a real JVM: the VM comes from JNI_OnLoad, the rest are plain JNI calls.
#ifdef QUORVEL_REAL_JNI

#include "engine/java/JniHelper.h"

namespace engine {

namespace {
JavaVM* g_javaVM = nullptr;

void clearPendingException(JNIEnv* env) {
    if (env->ExceptionCheck()) env->ExceptionClear();
}
}  // namespace

void JniHelper::setJavaVM(JavaVM* vm) { g_javaVM = vm; }
JavaVM* JniHelper::getJavaVM() { return g_javaVM; }

JNIEnv* JniHelper::getEnv() {
    if (!g_javaVM) return nullptr;
    JNIEnv* env = nullptr;
    jint status = g_javaVM->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (status == JNI_OK) return env;
    if (status != JNI_EDETACHED) return nullptr;
        // Only the engine's main thread talks to Java; it stays attached for the life of the process.
#ifdef __ANDROID__
    if (g_javaVM->AttachCurrentThread(&env, nullptr) != JNI_OK) return nullptr;
#else
    if (g_javaVM->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return nullptr;
#endif
    return env;
}

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature) {
    if (!className || !methodName || !signature) return false;
    JNIEnv* env = getEnv();
    if (!env) return false;
    jclass cls = env->FindClass(className);
    if (!cls) {
        clearPendingException(env);
        return false;
    }
    jmethodID method = env->GetStaticMethodID(cls, methodName, signature);
    if (!method) {
        clearPendingException(env);
        env->DeleteLocalRef(cls);
        return false;
    }
    info.env = env;
    info.classID = cls;
    info.methodID = method;
    return true;
}

}  // namespace engine

#endif  // QUORVEL_REAL_JNI
