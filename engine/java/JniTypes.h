// engine/java/JniTypes.h -- JNI types for code that talks to the app's Java side.
// With QUORVEL_REAL_JNI they are the JDK's (or the NDK's) own from <jni.h>; otherwise the
// desktop stand-in, so the same bridge source compiles unchanged for both.
#pragma once

#ifdef QUORVEL_REAL_JNI
#include <jni.h>
#else
#include "engine/java/JniStandIn.h"
#endif
