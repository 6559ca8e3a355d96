// desktop/replay/ReplayPlayer.h -- for main(): plays a replay's inputs into the game at their
// frames, from the engine's input feed (the start of every frame, the same place the recording
// took them in), with the recording's clock. The runner only steps frames: headless or in the
// window, at any pace, the game sees the same.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "ReplayClock.h"
#include "ReplayFile.h"

class AppLifecycle;
class JavaSideStandIn;
class PlayInvariants;

class ReplayPlayer {
public:
    // `stopFrame` < 0: play to the recording's end.
    ReplayPlayer(const ReplayFile& replay, AppLifecycle& lifecycle, JavaSideStandIn& javaSide, long long stopFrame);
    ~ReplayPlayer();  // out of line: PlayInvariants is only declared here
    ReplayPlayer(const ReplayPlayer&) = delete;
    ReplayPlayer& operator=(const ReplayPlayer&) = delete;

    // The frames to step: to the end of the recording (the frame a crash came in, plus that
    // frame), or to the stop frame when that is sooner.
    long long framesToStep() const { return frames_; }
    // Applies the inputs that came in after the last frame the recording stepped (a finger
    // lifted as a run ended), as the recording did before it took its end fingerprint.
    void applyRemaining();
    // A replay of a run that checked the play invariants checks them again after every frame of
    // a level in play (up to its end dialog, as the bot's run did); "" when none was broken, else
    // "invariants: N violation(s); the first: ...".
    std::string invariantFailure() const;

private:
    void feed();
    void apply(const ReplayEvent& event);
    void checkInvariants();

    const ReplayFile& replay_;
    AppLifecycle& lifecycle_;
    JavaSideStandIn& javaSide_;
    ReplayClock clock_;
    std::size_t next_ = 0;
    long long frames_ = 0;
    int feedId_ = 0;
    std::unique_ptr<PlayInvariants> invariants_;  // for the level in play; null between levels
    long violations_ = 0;                         // over every level replayed
    std::string firstViolation_;
    unsigned long long checkedFrame_ = 0;
};
