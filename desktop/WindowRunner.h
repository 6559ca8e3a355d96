// desktop/WindowRunner.h -- the game in a resizable SDL window at 60 frames per second, shown in
// a phone-shaped area of it (GameViewport), with mouse, touch and back-key input, F11 or
// Alt+Enter for full screen, sound when there is a device, and the app's background and
// foreground calls when the window loses and regains focus. F3 shows the frame statistics.
#pragma once

#include <functional>
#include <string>

#include "RendererKind.h"

class AppLifecycle;
class ScriptPlayer;
namespace engine {
class Application;
}

class WindowRunner {
public:
    struct Options {
        int width = 540, height = 960;  // the window at start, in pixels
        long frames = -1;               // -1: until the window is closed
        std::string screenshot;         // "" = none; else the last frame as a PNG
        std::string title = "Quorvel";  // the window's title
        std::string icon;               // the window's icon, a PNG on the search path ("" = none)
        // Asked after every frame: true closes the window there (the app was asked to close),
        // as closing it by hand does.
        std::function<bool()> quitRequested;
        // A replay: the window's own touches, keys and focus do not reach the game, and the
        // frame keeps the size the replay gives it.
        bool replaying = false;
        double speed = 1.0;                          // frames per 1/60 s
        std::function<void()> atEnd;                 // after the last frame, before the scenes go
        std::function<std::string()> saveReplay;     // F9: saves one, returns what to tell the player
        bool stats = false;                          // the frame statistics as one JSON line on stdout at exit
        RendererKind renderer = RendererKind::Auto;  // what draws the window (--renderer)
    };

    // Opens audio (or goes on silently) and the video system; false with one line on stderr when
    // there is no display. Must come before the application launches.
    static bool openDevices();
    // Runs until the window is closed or the frames are done; 0 then, 1 when no window opens.
    static int run(const Options& options, AppLifecycle& lifecycle, ScriptPlayer* script);
    // Closes what openDevices opened.
    static void closeDevices();
};
