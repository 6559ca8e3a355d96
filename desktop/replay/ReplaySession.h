// desktop/replay/ReplaySession.h -- for main(): the replay side of one run of the program.
// --record FILE writes the run's replay; the window always keeps one in memory (F9 and a failed
// check write it out); the monkey and the bot keep theirs when a check fails; --replay FILE plays
// one back and prints the game's fingerprint at its end, and --check compares it with the one
// recorded.
#pragma once

#include <memory>
#include <string>

#include "ReplayFile.h"

struct CommandLine;
class AppLifecycle;
class JavaSideStandIn;
class ReplayPlayer;
class ReplayRecorder;

class ReplaySession {
public:
    // What --replay --check exits with beyond 0 (the run replays to its recorded end, checks pass).
    static constexpr int kFailedAgain = 1;  // the recorded failure (or a check) fails again
    static constexpr int kDiffers = 3;      // the replay ends in another state than recorded
    static constexpr int kOtherOrigin = 4;  // made by another program version or on other resources

    ReplaySession();
    ~ReplaySession();

    // Before anything is set up: checks the replay options against the others and, for
    // --replay, reads the file and makes the command line start the way the recording did.
    // Returns -1 to go on, else the code to exit with (one line on stderr said why).
    int prepare(CommandLine& cl, const std::string& resources);
    // Once the store is open and the seed set, before the game launches: the replay's start
    // state, or the recorder of this run (with the crash guard). False with `error` filled.
    bool begin(const CommandLine& cl, const std::string& resources, std::string& error);
    // For a replay, once the app's lifecycle and the Java side exist; it stops at `stopFrame`
    // when that is sooner than its end (-1: none).
    void attach(AppLifecycle& lifecycle, JavaSideStandIn& javaSide, long stopFrame);

    bool replaying() const { return replaying_; }
    long long replayFrames() const;
    // The headless or window run's last frame is done (the monkey and the bot end their own
    // recordings): a replay's fingerprint is printed, a recording gets its end.
    void endOfRun();
    // F9 in the window: the in-memory replay to a file; returns what to tell the player.
    std::string saveFromWindow();
    // The program's exit code, given the runner's.
    int exitCode(int runnerCode) const;

private:
    bool replaying_ = false;
    bool check_ = false;
    bool window_ = false;
    std::string storePath_;
    ReplayFile replay_;
    std::unique_ptr<ReplayRecorder> recorder_;
    std::unique_ptr<ReplayPlayer> player_;
    std::string endFingerprint_;
    std::string endFailure_;
};
