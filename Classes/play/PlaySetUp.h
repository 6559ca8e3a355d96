// PlaySetUp.h -- for the tests and the benchmarks: lays out a play scene's state by hand (a chain
// at chosen positions, counters at chosen values), so a case starts where it means to instead of
// playing its way there. The game itself never uses it.
#pragma once

#include <array>
#include <vector>

class Ball;
class PlayScene;

class PlaySetUp {
public:
    explicit PlaySetUp(PlayScene& scene) : scene(scene) {}

    // Replaces the chain by new balls, head first, of the given colours (Ball::kTailColor for the
    // tail ball) at the given dense path positions (below 0: not on the path yet). The scene's own
    // steps keep running.
    void layChain(const std::vector<int>& colours, const std::vector<int>& positions);
    // Empties the chain list without touching the balls' nodes.
    void clearChain();
    // Balls of the current bunch still to roll in (fast, then slowly), and bunches after it.
    void setBallsToCome(int rollinLeft, int totalLeft);
    void setBunchesLeft(int bunchesLeft);
    // Nothing more to come: the current bunch has rolled in and no bunch follows.
    void setNothingMoreToCome();
    // The colour sequence of a level that has one (level indexes 0..19), from slot 0 on.
    void setColourSequence(const std::vector<int>& ids);
    void setBallsLost(int ballsLost);
    void setComboCount(int comboCount);
    void setComboPercent(float comboPercent);
    void setTimeLeft(int timeLeft);
    void setCollectedJelly(const std::array<int, 5>& collected);
    void setFailMarks(int failMarks);
    void setShootEnabled(bool enabled);
    // A shot sliding into the chain in progress (no new shot lands while it is set).
    void setInserting(bool inserting);
    // A ball already a child of the scene, added to the shots in flight or sliding in.
    void addFlyingBall(Ball* ball);
    void addInsertingBall(Ball* ball);

private:
    PlayScene& scene;
};
