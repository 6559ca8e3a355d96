// The library's load hook on a real JVM: remember the VM for the JNI helper.
#ifdef QUORVEL_REAL_JNI

#include "engine/java/JniHelper.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    engine::JniHelper::setJavaVM(vm);
    return JNI_VERSION_1_6;
}

#endif  // QUORVEL_REAL_JNI
