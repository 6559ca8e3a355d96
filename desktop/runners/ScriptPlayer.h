// desktop/ScriptPlayer.h -- plays an input script into the running game at the start of frames.
#pragma once

#include <string>
#include <vector>

#include "InputScript.h"

class AppLifecycle;
class ScriptWindow;

class ScriptPlayer {
public:
    ScriptPlayer(InputScript& script, AppLifecycle& lifecycle) : script_(script), lifecycle_(lifecycle) {}

    // Applies the touches, keys and app switches due at `frame` and returns the screenshot paths
    // due then (the caller saves them once the frame is drawn).
    std::vector<std::string> applyFrame(long frame);
    bool hasScreenshotAt(long frame) const { return script_.hasScreenshotAt(frame); }
    // Where tap, resize and fullscreen go; without one they are skipped with a log line.
    void setWindow(ScriptWindow* window) { window_ = window; }
    long lastFrame() const { return script_.lastFrame(); }

private:
    InputScript& script_;
    AppLifecycle& lifecycle_;
    ScriptWindow* window_ = nullptr;  // not owned
};
