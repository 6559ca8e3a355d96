// desktop/BotPlayer.h -- for the program's autoplay: a player that looks at a level in play each
// frame and answers with touches only (shoot, swap the shooter's balls, move to another base, use
// a power-up when the chain nears the hole).
#pragma once

#include <utility>
#include <vector>

#include "BotShotPlanner.h"
#include "BotVision.h"

class PlayScene;

struct BotPlayStats {
    int shots = 0;
    int swaps = 0;
    int moves = 0;
    int powerUps = 0;
    int closestToHole = -1;  // fewest path points seen between the head and the hole; -1 = no chain yet
    int largestCombo = 0;
    int clears = 0;          // bursts seen: frames in which chain balls vanished other than into the hole
};

class BotPlayer {
public:
    // One frame: looks, and may touch. Call before the frame is stepped.
    void act(PlayScene& scene);
    const BotPlayStats& stats() const { return stats_; }

private:
    void observe(PlayScene& scene, const BotView& view);
    bool tryPowerUp(const BotView& view);
    // While the earned beam is on: hold it on the head of the chain; true while it is handled.
    bool holdLaser(PlayScene& scene, const BotView& view);
    // Waits for shots and roll-backs to finish; true when the bot should not shoot yet.
    bool waitForBoard(const BotView& view, bool danger);
    // A touch point in design coordinates on the line from the shooter along dir that lands on no
    // base; false when none is on the screen.
    bool aimPoint(PlayScene& scene, const BotView& view, const engine::Vec2& dir, engine::Vec2& out) const;
    void tapBoard(PlayScene& scene, const engine::Vec2& board);

    BotVision vision_;
    BotPlayStats stats_;
    int waitFrames_ = 0;
    int frame_ = 0;
    int lastPowerUpFrame_ = -100000;
    bool justSwapped_ = false;
    int pendingBase_ = -1;     // base the shooter is walking to
    int notShotCount_ = 0;     // shots tapped that did not leave: something covers the board
    int pendingSince_ = 0;
    int settleFrames_ = 0;
    bool justMoved_ = false;
    int quietFrames_ = 0;      // frames in a row with nothing flying or rolling back
    bool laserHeld_ = false;
    engine::Vec2 laserAt_;
    std::vector<std::pair<const void*, int>> lastSeen_;  // chain balls of the last frame and their colours
    int lastBallsLost_ = 0;
};
