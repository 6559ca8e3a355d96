// desktop/MonkeyRunner.h -- the program's --monkey N: random touches, drags and back keys on
// whatever screen is showing, for N frames from start-up, then a check of the store.
#pragma once

#include <string>

class MonkeyRunner {
public:
    struct Options {
        long frames = 0;
        long seed = 1;
    };
    struct Summary {
        long frames = 0;
        long taps = 0;
        long drags = 0;
        long backs = 0;
        long sceneChanges = 0;
        long listeners = 0;    // input listeners registered at the end: the screens on show only
        std::string problems;  // "" when every stored counter is in its range
        std::string replay;    // the replay kept of a failed run, or ""
        std::string json() const;
    };

    // Steps the game from whatever is running now; the caller started the application.
    static Summary monkey(const Options& options);
    // monkey() on the headless renderer, printing the summary; 1 when a check failed. The run's
    // replay, when one is recorded, is kept when a check failed and named in the summary.
    static int run(const Options& options);
};
