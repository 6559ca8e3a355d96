// desktop/BotVision.h -- for the bot only: what a player sees of a level in play, read from the
// play scene's public state each frame (never written).
#pragma once

#include <vector>

#include "engine/base/Geometry.h"

class PlayScene;

struct BotChainBall {
    int color = 0;       // 1..5, 6 for a tail ball
    int pathPos = 0;     // path point under the ball
    float speed = 0.0f;  // path points per frame, as seen over the last frame
    engine::Vec2 board;  // centre in board coordinates
};

struct BotPowerUpButton {
    int kind = 0;         // 1 colour change, 2 lightning, 3 fireball
    engine::Vec2 screen;  // centre as drawn, in design coordinates
    engine::Vec2 touch;   // where a touch uses it (the game offsets the button's box)
    int stock = 0;
    bool visible = false;
};

struct BotView {
    std::vector<BotChainBall> chain;  // head first
    std::vector<engine::Vec2> bases;  // shooter bases, board coordinates
    std::vector<engine::Rect> baseBoxes;
    engine::Vec2 shooter;  // board coordinates
    int loadedColor = 0;
    int nextColor = 0;
    bool canShoot = false;
    bool shotsInFlight = false;  // a ball flying or sliding in
    bool gapsClosing = false;    // a part of the chain rolling back
    bool introRunning = false;
    int pathCount = 0;
    const std::vector<engine::Vec2>* path = nullptr;  // the scene's dense path, board coordinates
    int spacing = 0;                                  // path points between touching centres
    engine::Rect playArea;                            // where shots stay alive, board coordinates
    std::vector<BotPowerUpButton> powerUps;
    int gold = 0;
    // The goal as the target banner and the display show it.
    int jewelKind = -1;  // -1 on a score level
    int jewelTarget = 0;
    int jewels = 0;
    // A bonus icon floating over the board, which a shot collects.
    bool bonusShown = false;
    int bonusKind = 0;
    engine::Rect bonusBox;  // board coordinates
    bool laserOn = false;   // the earned beam is ready: touches burn instead of shooting
};

class BotVision {
public:
    // Reads the scene; speeds come from the previous look at the same scene.
    BotView look(const PlayScene& scene);
    void forget() { previous_.clear(); }

private:
    struct Seen {
        const void* ball;
        int pathPos;
    };
    std::vector<Seen> previous_;
};
