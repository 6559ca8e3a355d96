/*
 * Sends a debug line to logcat on Android and to the engine log elsewhere, where "net" and "up"
 * become "D/net: up".
 */
#include "engine/java/PlatformLog.h"

#ifdef __ANDROID__
#include <android/log.h>
#else
#include <string>

#include "engine/base/Log.h"
#endif

namespace engine {

void PlatformLog::debug(const char* tag, const char* text) {
#ifdef __ANDROID__
    __android_log_write(ANDROID_LOG_DEBUG, tag, text);
#else
    Log::write(std::string("D/") + tag + ": " + text);
#endif
}

}  // namespace engine
