// desktop/PlayInvariants.h -- for the soak and its tests: what must hold after every frame of a
// level in play, checked from the scene's public state (never written):
//   (a) along the chain path positions strictly fall from head to tail: no two balls on one point;
//   (b) a level whose last bunch has rolled in and whose board is empty gets its result within
//       kResultFrames frames of play (frames under the player's pause or the shop do not count);
//   (c) while the pause dialog, the revive offer or an end dialog is up, or a power-up holds the
//       chain, no ball moves (chain, flying or sliding in);
//   (d) gold, power-up stocks and lives never below 0; the score never falls.
// Also keeps the largest overlap of two touching neighbours seen, in path points (S minus their
// distance), on the board and at the path start apart.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"

class PlayScene;

class PlayInvariants {
public:
    static constexpr int kResultFrames = 120;
    static constexpr size_t kKeptViolations = 20;

    // After a frame of `scene`; a new scene starts the level's checks afresh.
    void check(PlayScene& scene);

    long violationCount() const { return violationCount_; }
    // The first few, as text ("frame N: what").
    const std::vector<std::string>& violations() const { return violations_; }
    int largestOverlap() const { return largestOverlap_; }
    // The same for a ball within one spacing of the path start, where new balls come in.
    int largestOverlapAtStart() const { return largestOverlapAtStart_; }
    long framesChecked() const { return frames_; }

private:
    struct Placed {
        const void* ball;
        engine::Vec2 at;
        int pathPos;
    };
    void violate(const std::string& what);
    void checkOrder(const PlayScene& scene);
    void checkResult(PlayScene& scene);
    void checkStill(PlayScene& scene);
    void checkStore(const PlayScene& scene);
    static std::vector<Placed> placesOf(const PlayScene& scene);
    static bool holdsStill(PlayScene& scene);

    const PlayScene* scene_ = nullptr;
    long frames_ = 0;
    long violationCount_ = 0;
    std::vector<std::string> violations_;
    int largestOverlap_ = 0;
    int largestOverlapAtStart_ = 0;
    int emptyFrames_ = 0;
    bool wasStill_ = false;
    std::vector<Placed> lastPlaces_;
    int lastScore_ = 0;
};
