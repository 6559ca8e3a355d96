// engine/java/PlatformLog.h -- the phone's platform log (logcat), for lines the game sends there.
// On the desktop the lines go to the engine's debug log as "D/<tag>: <text>", where tests see them.
#pragma once

namespace engine {

class PlatformLog {
public:
    static void debug(const char* tag, const char* text);
};

}  // namespace engine
