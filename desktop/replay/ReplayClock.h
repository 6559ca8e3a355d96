// desktop/replay/ReplayClock.h -- for the replay recorder and player: the game's clock while a
// run is recorded or replayed, a function of the frame alone: the start, plus 1/rate s a frame
// (rate 0: it stands still), plus the jumps recorded (the window catching up with real time).
#pragma once

class ReplayClock {
public:
    ReplayClock(long long startMicros, int rate) : start_(startMicros), rate_(rate) {}

    // Sets the engine's clock to its value at `frame`.
    void atFrame(unsigned long long frame) const;
    void jump(long long micros);
    int rate() const { return rate_; }

private:
    long long start_;
    int rate_;
    long long offset_ = 0;
};
