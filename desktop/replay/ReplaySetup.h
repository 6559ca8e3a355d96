// desktop/replay/ReplaySetup.h -- for main(): what a recorded run starts from, taken before the
// game launches (ReplaySetup::header), and the same start made again for a replay (apply).
#pragma once

#include <string>

#include "ReplayFile.h"

class ReplaySetup {
public:
    struct Start {
        std::string runner;     // headless, window, monkey, autoplay
        std::string resources;  // the resources folder
        long seed = -1;         // -1: not locked
        int clockRate = 0;      // frames per second the clock advances at; 0: it stands still
        int frameWidth = 540, frameHeight = 960;
        std::string scene;
        int level = 0;
        bool invariants = false;  // the run checks the play invariants
    };

    // The header of a recording starting now, with the store as it is (open it first). Fixes the
    // process's time zone at the one it is in now, so the run and its replays see the same.
    static ReplayFile header(const Start& start);
    // For a replay: the recorded time zone, seed and store (into the store opened now, which
    // should be empty). False with a reason when the store cannot take a recorded value.
    static bool apply(const ReplayFile& replay, std::string& error);
    // "" when the replay was made by this program on these resources; else one line saying what
    // differs.
    static std::string originProblem(const ReplayFile& replay, const std::string& resources);

    static std::string programVersion();
    // Where the failure replays of runs on the store at `storePath` go: "replays" beside it.
    static std::string replayFolder(const std::string& storePath);
    // QUORVEL_FORCE_CHECK_FAILURE=1 makes the runs' end-of-run checks fail, to try the way a
    // failure is reported and kept.
    static bool failureForced();
};
