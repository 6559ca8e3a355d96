// desktop/HeadlessRunner.h -- steps the game with no window and no sound; frames that a
// screenshot needs are drawn by the software renderer into memory, as the window would show
// them: the game's area inside a picture of the window's size.
#pragma once

#include <functional>
#include <string>

class ScriptPlayer;
class ScreenshotTarget;

class HeadlessRunner {
public:
    struct Options {
        long frames = 600;
        int width = 540, height = 960;  // the window the pictures show, in pixels
        std::string screenshot;         // "" = none; else the last frame as a PNG
        // Draws and writes the screenshots (the last one and the script's); null: none can be made.
        ScreenshotTarget* screenshots = nullptr;
        // Asked after every frame: true ends the run there (the app was asked to close); the
        // screenshot is then of that frame.
        std::function<bool()> quitRequested;
        std::function<void()> atEnd;  // after the last frame, before the scenes go
        bool stats = false;           // the frame statistics as one JSON line on stdout at exit
    };

    // Steps the frames (script commands applied at the start of each) until they are done or
    // the app closes; 0 on success, 1 when a screenshot could not be made.
    static int run(const Options& options, ScriptPlayer* script);
};
