// desktop/BotPlayer.h -- for the program's autoplay: a player that looks at a level in play each
// frame and answers with touches only (shoot, swap the shooter's balls, move to another base, use
// a power-up when the chain nears the hole).
#pragma once

#include <utility>
#include <vector>

#include "BotRandom.h"
#include "BotShotPlanner.h"
#include "BotSkill.h"
#include "BotVision.h"

class PlayScene;

struct BotPlayStats {
    int shots = 0;
    int swaps = 0;
    int moves = 0;
    int powerUps = 0;
    int closestToHole = -1;  // fewest path points seen between the head and the hole; -1 = no chain yet
    int largestCombo = 0;
    int clears = 0;  // bursts seen: frames in which chain balls vanished other than into the hole
    // Per shot that left: the angle it flew at minus the angle planned, degrees (the skill's
    // aim error as the game took it), and the frames since the shot before.
    std::vector<float> aimErrors;
    std::vector<int> shotGaps;
};

class BotPlayer {
public:
    // `seed` feeds the skill's dice (the expert draws none).
    explicit BotPlayer(const BotSkill& skill = BotSkill::expert(), long seed = 1);
    // One frame: looks, and may touch. Call before the frame is stepped.
    void act(PlayScene& scene);
    // The revive offer is up and the player has `gold`: whether to pay for it (counted).
    bool takesRevive(int gold);
    const BotPlayStats& stats() const { return stats_; }
    const BotSkill& skill() const { return skill_; }

private:
    void observe(PlayScene& scene, const BotView& view);
    bool tryPowerUp(const BotView& view);
    // The steps of act(), in order; each true when it acted (or must wait) this frame.
    bool passIntroOrLesson(PlayScene& scene, const BotView& view);
    bool walkingToBase(const BotView& view);
    bool trySwap(PlayScene& scene, const BotView& view, const std::vector<BotLanding>& here, const BotShot& shot);
    bool tryMove(PlayScene& scene, const BotView& view, const BotShot& shot);
    void shoot(PlayScene& scene, const BotView& view, const BotShot& shot);
    void noteShot(PlayScene& scene, const BotView& view, const BotShot& shot);
    // While the earned beam is on: hold it on the head of the chain; true while it is handled.
    bool holdLaser(PlayScene& scene, const BotView& view);
    // Waits for shots and roll-backs to finish; true when the bot should not shoot yet.
    bool waitForBoard(const BotView& view, bool danger);
    // A touch point in design coordinates on the line from the shooter along dir that lands on no
    // base; false when none is on the screen.
    bool aimPoint(PlayScene& scene, const BotView& view, const engine::Vec2& dir, engine::Vec2& out) const;
    void tapBoard(PlayScene& scene, const engine::Vec2& board);
    // Frames until the next look after a decision: `expertFrames` for the expert, else a
    // person's reaction time drawn from the skill.
    int decisionPause(int expertFrames);
    // The direction a finger aiming along `dir` gives, with the skill's aim error.
    engine::Vec2 withAimError(const engine::Vec2& dir);

    BotSkill skill_;
    BotRandom dice_;
    int revivesTaken_ = 0;
    int lastShotFrame_ = -1;
    BotVision vision_;
    BotPlayStats stats_;
    int waitFrames_ = 0;
    int frame_ = 0;
    int lastPowerUpFrame_ = -100000;
    bool justSwapped_ = false;
    int pendingBase_ = -1;  // base the shooter is walking to
    int notShotCount_ = 0;  // shots tapped that did not leave: something covers the board
    int pendingSince_ = 0;
    int settleFrames_ = 0;
    bool justMoved_ = false;
    int quietFrames_ = 0;  // frames in a row with nothing flying or rolling back
    bool laserHeld_ = false;
    engine::Vec2 laserAt_;
    std::vector<std::pair<const void*, int>> lastSeen_;  // chain balls of the last frame and their colours
    int lastBallsLost_ = 0;
};
