// desktop/ScriptWindow.h -- for desktop/: what a script can do to the window around the game;
// the window runner does it to its SDL window, the headless runner to its picture in memory.
#pragma once

class ScriptWindow {
public:
    virtual ~ScriptWindow() = default;
    // A click at a window pixel (y down), mapped into the game as a mouse click is.
    virtual void tap(float x, float y) = 0;
    virtual void resize(int width, int height) = 0;
    virtual void toggleFullScreen() = 0;
};
