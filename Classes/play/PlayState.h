// PlayState.h -- the state of one level in play, grouped by what it describes. The play scene
// owns it and only the play code writes it; everyone else reads it through `PlayScene::view()`,
// and tests and benchmarks set it up through `PlaySetUp`.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"
#include "play/Ball.h"
#include "play/Flog.h"
#include "play/ui/PlayLayer.h"

// What holds play. Play runs only while nothing holds it; each holder takes and gives back its
// own hold (`PlayScene::holdPlay`, `releasePlay`).
enum class PlayHold {
    Dialog,   // the pause dialog or the shop over the level
    Lesson,   // the tutorial's overlay
    PowerUp,  // a power-up, from its start to its end step (one hold per power-up)
    Revive,   // from the fifth ball in the hole, or a missed goal at the time-out, until the
              // revive offer is answered and a paid revive gives play back
    Decided,  // the level is won or finally lost (kept last: it sizes `holds`)
};

// How a level ended, once it has.
enum class PlayLevelResult { None, Win, Lose };

using PlayBallList = std::vector<engine::RefPtr<Ball>>;

// The level and its board: the dense path, the shooter and its bases, the display over it.
struct PlayBoard {
    // Dense path points between two touching balls' centres on the full-size board.
    static constexpr int kBallSpacing = 114;

    int levelIndex = 0;
    std::string levelInfo;
    std::string mapFile;
    std::string musicFile;
    std::vector<engine::Vec2> pathPoints;
    std::vector<float> pathRotations;
    std::vector<engine::Vec2> shooterPositions;
    std::vector<engine::Vec2> mapPoints;
    std::vector<engine::RefPtr<engine::Sprite>> shooterBases;
    engine::RefPtr<Flog> flog;
    engine::Size visibleSize;
    engine::Vec2 visibleOrigin;
    engine::RefPtr<engine::Sprite> goSprite;
    engine::RefPtr<PlayLayer> playLayer;  // child at z-order 10; made by the set-up, never null after it
    int pathBreakIndex = -1;
    int pathBreakSegment = 99;
    int ballSpacing = kBallSpacing;
    bool soundOn = true;
    bool musicOn = true;
};

// The chain on the path, the parts of it rolling back to close a gap, and what feeds it.
struct PlayChain {
    static constexpr int kRollInStep = 22;  // the fastest roll-in push, path points a frame

    PlayBallList balls;
    PlayBallList attractedBalls;
    PlayBallList attractedBalls2;
    int attractStep = 0;
    // One roll-back counter per attractedBalls2 entry, at the same list index: a power-up can
    // open any number of gaps, and each entry keeps its own speed as entries ahead leave.
    std::vector<int> attractSteps2;
    int pushStep = kRollInStep;
    int spawnDistance = 0;
    int spawnedCount = 0;
    std::unique_ptr<int[]> colourSequence;  // kColourSlots ids on level indexes 0..19, else null
    int backUpFrames = 0;
    bool smogShown = false;
};

// The shots: in flight, sliding into the chain, and whether the player may shoot.
struct PlayShots {
    PlayBallList flyingBalls;
    PlayBallList insertingBalls;
    bool inserting = false;
    bool shootEnabled = true;
    bool touchEnabled = true;
    bool touchReleased = true;
};

// The level's goals and the counters that decide it.
struct PlayGoals {
    int targetScore = 0;
    int targetJewels = 0;
    int jewelKind = -1;
    int timeLeft = 0;
    int timeLimit = 0;
    std::array<int, 5> collectedJelly{};
    int bunchesLeft = 0;
    int rollinNum = 0;
    int rollinLeft = 0;
    int totalNum = 0;
    int totalLeft = 0;
    float totalBalls = 0.0f;
    int ballsLost = 0;
    int comboCount = 0;
    float comboPercent = 0.0f;
    int failMarks = 0;
    // How the level has ended; None while it is undecided (the end dialogs take over later).
    PlayLevelResult levelResult = PlayLevelResult::None;
    bool winBooked = false;  // the win's stored changes are made (GameSuccessLayer::bookWin)
};

// What holds play, and what waits for it to run again.
struct PlayHolds {
    // Taken holds on play, by PlayHold.
    std::array<int, static_cast<int>(PlayHold::Decided) + 1> holds{};
    bool playing = true;  // derived: true exactly when no hold is taken (holdPlay, releasePlay)
    // A bunch was due while play was held; initBall runs when play runs again.
    bool bunchPending = false;
    bool introRunning = true;
};

// The bonus icon, the laser and the fireballs.
struct PlayPowerUps {
    engine::RefPtr<engine::Sprite> effectItem;
    bool effectItemShown = false;
    int effectItemType = 0;
    engine::RefPtr<engine::Sprite> laserSprite;
    bool laserOn = false;
    std::vector<engine::RefPtr<engine::Sprite>> fireBalls;
};

// The whole state, read only: what the bot, the checks, the fingerprint and the dialogs see.
struct PlayView {
    const PlayBoard& board;
    const PlayChain& chain;
    const PlayShots& shots;
    const PlayGoals& goals;
    const PlayHolds& holds;
    const PlayPowerUps& powerUps;
};
