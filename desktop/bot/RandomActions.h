// desktop/RandomActions.h -- for the soak and its tests: a careless player's random actions mixed
// into the bot's, on a level in play: shots anywhere, swaps, base moves, the power-up buttons,
// the pause button (and, later, resume), the back key; the revive offer paid or declined at
// random, and a shop closed again. Its own random stream, so the game's is not disturbed more
// than by the touches themselves.
#pragma once

#include <random>

class PlayScene;

class RandomActions {
public:
    explicit RandomActions(unsigned seed, int oneIn = 30) : random_(seed), oneIn_(oneIn) {}

    // Before a frame: true when it acted (the bot then leaves this frame alone).
    bool act(PlayScene& scene);
    long actions() const { return actions_; }

private:
    int roll(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }
    bool answerDialogs(PlayScene& scene);
    void randomAction(PlayScene& scene);

    std::mt19937 random_;
    int oneIn_;
    long actions_ = 0;
    int pausedFrames_ = 0;
    const PlayScene* stocked_ = nullptr;
};
