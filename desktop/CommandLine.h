// desktop/CommandLine.h -- the options of the quorvel program.
#pragma once

#include <string>

struct CommandLine {
    bool headless = false;           // --headless: no window, no sound
    long frames = -1;                // --frames N: step N frames, then exit (headless default 600)
    std::string storePath;           // --store PATH: the settings store file
    long seed = -1;                  // --seed S: fix the random seed
    int windowWidth = 540;           // --window WxH
    int windowHeight = 960;
    std::string screenshot;          // --screenshot out.png: render the last frame to a PNG
    int level = 0;                   // --level N (1..60): start that level
    std::string scene;               // --scene NAME: start on a named screen
    std::string script;              // --script FILE: scripted touches and keys
    std::string events;              // --events PATH: outgoing bridge texts as JSON lines
    std::string purchases = "approve";  // --purchases approve|decline|none
    std::string fbUser;              // --fb-user ID:NAME
    std::string resources;           // --resources DIR: where the game's data is
    bool autoplay = false;           // --autoplay: a bot plays
    bool all = false;                // --all: every level in order
    long monkey = -1;                // --monkey N
    bool stats = false;              // --stats: frame statistics at exit
    bool help = false;

    // Parses argv; on a bad option fills error and returns false.
    bool parse(int argc, char** argv, std::string& error);
    static const char* usage();
};
