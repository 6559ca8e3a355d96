// desktop/replay/ReplayRecorder.h -- for the desktop program's runners: records the run being
// played as a replay (ReplayFile). One recorder at a time; while it exists, every input that
// enters the game is noted with its frame: touches and keys (the engine's input observer), the
// app's focus (AppLifecycle), the Java side's answers (JavaSideStandIn), the bot's level entries
// and reseeds (BotLevelRun), the values the random actions stock the store with (RandomActions),
// frame resizes and clock jumps (WindowRunner).
//
// Three ways to keep it:
//   File       written as it goes to PATH (--record); the end is added by finish().
//   OnFailure  written as it goes to PATH.part; finish() renames it to PATH when a check failed
//              and removes it otherwise (the monkey, the bot); a crash keeps it.
//   Ring       in memory only (the window): dump() writes it out on demand (F9, a failed check),
//              a crash writes it to a path chosen at the start. A ring replay must start from a
//              state the program can rebuild, and the only such state is the start (the store
//              snapshot and the launch): so the ring keeps the start and every input since, which
//              is small (a few MiB an hour, see docs), up to kRingBudgetBytes; past that it stops
//              taking inputs and says so, rather than keep a replay that cannot be played.
//
// The clock: while recording, the engine's clock is the recorder's ReplayClock, set from the
// frame count at the start of every frame and before every input noted.
#pragma once

#include <string>

#include "ReplayClock.h"
#include "ReplayFile.h"

class ReplayRecorder {
public:
    enum class Keep { File, OnFailure, Ring };
    static constexpr std::size_t kRingBudgetBytes = 32u << 20;

    // `header` is the start of the run (ReplaySetup::header fills it); `path` as above (for Ring:
    // where a crash writes). Fixes the engine's clock at the header's start.
    ReplayRecorder(const ReplayFile& header, Keep keep, const std::string& path);
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // "<folder>/<what>-YYYYmmdd-HHMMSS-<pid>.replay", a name not taken yet.
    static std::string freshPath(const std::string& folder, const std::string& what);
    // The recorder of the run (kept with the engine context), or null.
    static ReplayRecorder* active();
    bool ok() const { return ok_; }
    Keep keep() const { return keep_; }
    const std::string& path() const { return path_; }
    const std::string& error() const { return error_; }

    // ---- inputs, noted at the current frame (no-ops while nothing records) ----
    static void noteAnswer(const std::string& text);
    static void noteFocus(bool background);
    static void noteEnter(const char* how, int levelNumber);
    static void noteReseed(long seed);
    // A stored value the run itself set (not the game through its inputs).
    static void noteStoreInt(const std::string& key, int value);
    static void noteResize(int width, int height);
    // The window: when real time has run ahead of (or behind) the game's clock by more than a
    // second (the app was away, frames stalled), the clock jumps to it; the jump is an input.
    static void catchUpClock(long long wallMicros);

    // Ends the recording at the current frame with the game's fingerprint and `failure` ("" when
    // every check passed). Returns the path of the replay that was kept, or "" (File: always
    // PATH; OnFailure: PATH only when failure is set or a sanitizer found leaks).
    std::string finish(const std::string& failure);
    // Ring: writes the start, the inputs so far and an end made now to a new file in `folder`;
    // returns its path, or "" with `error` filled.
    std::string dump(const std::string& folder, const std::string& failure, std::string& error);

    // From a fatal signal or a sanitizer's death: writes what is held with a "crash" line, as
    // far as that can be done safely there (write, rename; no allocation). Then says where.
    void writeCrash(int signal) noexcept;

private:
    void note(const ReplayEvent& event);
    void append(const std::string& line);
    void flush();
    // The first failure is kept: ok() turns false with `why` as the error.
    void fail(const std::string& why);
    // True (said once) when `frame` is past what a replay holds: nothing more is recorded.
    bool pastLongestReplay(long long frame);

    ReplayFile header_;
    Keep keep_;
    std::string path_;
    std::string partPath_;
    ReplayClock clock_;
    int feed_ = 0;
    int fd_ = -1;
    std::string pending_;         // File, OnFailure: text not yet written; Ring: everything
    volatile int appending_ = 0;  // set while pending_ changes, so a crash does not read it torn
    bool overBudget_ = false;
    bool tooLong_ = false;
    bool finished_ = false;
    bool ok_ = true;
    std::string error_;
    char crashPath_[4096] = {};  // where a crash writes (copied at the start: no allocation then)
    char partPathCopy_[4096] = {};
    char crashPathShown_[4200] = {};  // the same, escaped for the line on standard error
};
