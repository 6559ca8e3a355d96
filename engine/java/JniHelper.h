// engine/java/JniHelper.h -- finding the app's static Java methods, for the game's bridge.
// The same interface on the desktop (the stand-in Java side) and against a real JVM
// (QUORVEL_REAL_JNI: the VM captured in JNI_OnLoad).
#pragma once

#include "engine/java/JniTypes.h"

namespace engine {

// What a lookup yields. The class is a local reference: the caller deletes it
// (env->DeleteLocalRef(classID)) once the call is made.
struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;
    jmethodID methodID = nullptr;
};

class JniHelper {
public:
    // className in slash form ("com/easyndk/classes/AndroidNDKHelper"), signature in JNI form
    // ("(Ljava/lang/String;)V"). False, with `info` untouched, when the class or method is not
    // there; a pending Java exception from the lookup is cleared.
    static bool getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature);
    // The calling thread's environment (attaching the thread to the VM when needed); null when
    // there is no Java side.
    static JNIEnv* getEnv();

#ifdef QUORVEL_REAL_JNI
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();
#endif
};

}  // namespace engine
