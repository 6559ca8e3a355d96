// NDKNativeEntry.h -- the native method the app's Java side calls with its answers:
// com.easyndk.classes.AndroidNDKHelper.CPPNativeCallHandler(String).
// The Java side must call it on the engine's main thread; the matching callback runs inside it.
#pragma once

#include "engine/java/JniTypes.h"

extern "C" {
JNIEXPORT void JNICALL Java_com_easyndk_classes_AndroidNDKHelper_CPPNativeCallHandler(JNIEnv* env, jobject thiz,
                                                                                      jstring json);
}
