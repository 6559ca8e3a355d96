// desktop/HeadlessRunner.h -- steps the game with no window and no sound; frames that a
// screenshot needs are drawn by the software renderer into memory.
#pragma once

#include <string>

class ScriptPlayer;

class HeadlessRunner {
public:
    struct Options {
        long frames = 600;
        std::string screenshot;  // "" = none; else the last frame as a PNG
        bool stats = false;      // the frame statistics as one JSON line on stdout at exit
    };

    // Steps the frames (script commands applied at the start of each); 0 on success, 1 when a
    // screenshot could not be made.
    static int run(const Options& options, ScriptPlayer* script);
};
