// desktop/WindowRunner.h -- the game in a resizable SDL window at 60 frames per second, with
// mouse, touch and back-key input, sound when there is a device, and the app's background and
// foreground calls when the window loses and regains focus. F3 shows the frame statistics.
#pragma once

#include <string>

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
        bool stats = false;             // the frame statistics as one JSON line on stdout at exit
    };

    // Opens audio (or goes on silently) and the video system; false with one line on stderr when
    // there is no display. Must come before the application launches.
    static bool openDevices();
    // Runs until the window is closed or the frames are done; 0 then, 1 when no window opens.
    static int run(const Options& options, AppLifecycle& lifecycle, ScriptPlayer* script);
    // Closes what openDevices opened.
    static void closeDevices();
};
