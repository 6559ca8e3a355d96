// desktop/CommandLine.h -- for the desktop program and its tests: the options of the quorvel
// program, read strictly. Every option is one row of the table in CommandLine.cpp (its name, its
// value, its help text and how it is read); a new option is a new row and a new field here.
#pragma once

#include <set>
#include <string>

struct CommandLine {
    bool headless = false;  // --headless: no window, no sound
    long frames = -1;       // --frames N: step N frames, then exit (headless default 600)
    std::string storePath;  // --store PATH: the settings store file
    long seed = -1;         // --seed S: fix the random seed
    int windowWidth = 540;  // --window WxH
    int windowHeight = 960;
    std::string screenshot;             // --screenshot out.png: render the last frame to a PNG
    int level = 0;                      // --level N (1..LevelTables::kLevelCount): start that level
    std::string scene;                  // --scene NAME: start on a named screen
    std::string script;                 // --script FILE: scripted touches and keys
    std::string events;                 // --events PATH: outgoing bridge texts as JSON lines
    std::string purchases = "approve";  // --purchases approve|decline|none
    std::string fbUser;                 // --fb-user ID:NAME
    std::string resources;              // --resources DIR: where the game's data is
    bool autoplay = false;              // --autoplay: a bot plays
    bool all = false;                   // --all: every level in order
    bool invariants = false;            // --invariants: autoplay checks the play invariants, with random actions
    std::string skill = "expert";       // --skill expert|good|casual: how well the bot plays
    long monkey = -1;                   // --monkey N
    std::string logFile;                // --log FILE: the log goes there instead of standard error
    bool quiet = false;                 // --quiet: no log at all
    bool help = false;                  // --help, -h
    bool version = false;               // --version
    std::string record;                 // --record FILE: write a replay of the run
    std::string replay;                 // --replay FILE: play one back
    bool check = false;                 // --check: with --replay, exit non-zero unless it ends as recorded
    double speed = 1.0;                 // --speed N: a replay in the window, N times as fast
    bool stats = false;                 // --stats: frame statistics at exit
    std::string renderer = "auto";      // --renderer auto|software|gl: what draws the window

    // Limits of the numbers the options take.
    static constexpr long kMaxFrames = 1000000000L;  // some 190 days at 60 frames a second
    static constexpr long kMaxSeed = 2147483647L;
    static constexpr int kMinWindowSide = 16;
    // The largest window side: what SDL makes a window of, and an off-screen canvas (at 4 bytes a
    // pixel, 8192 x 8192 is 256 MB) that a desktop machine still holds.
    static constexpr int kMaxWindowSide = 8192;

    // Parses argv; on a bad option, a repeated one or options that do not go together, fills
    // error with one line naming the option and returns false.
    bool parse(int argc, char** argv, std::string& error);
    // True when the option (its long name, "--level") was on the command line.
    bool given(const std::string& name) const { return given_.count(name) != 0; }

    static std::string usage();
    static const char* versionText();

private:
    // The combinations that are refused, checked once every option is read.
    bool checkTogether(std::string& error) const;

    std::set<std::string> given_;
};
