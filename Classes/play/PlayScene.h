// PlayScene.h -- the layer one level is played on: the chain, the dense path, the shooter, the
// shots, the level's goals and counters, and the per-frame steps of the simulation.
//
// Index of the member functions' sources:
//   PlayScene.cpp          creation, set-up, board pictures, the target banner, intro, getters,
//                          the hand-offs to the rules, power-ups, tutorial and dialogs
//   PlaySceneChain.cpp     initBall, ballRollIn, updateBall, checkTail, updateBallBack
//   PlaySceneShooting.cpp  touches (with the display's power-up buttons), shootBall, cheackCollision
//   PlaySceneInsert.cpp    insertBall, motionFinished
//   PlaySceneMatch.cpp     clearCheack, clearBall, cheackColor, the combo award
//   PlaySceneAttract.cpp   pushBallFrom, pushBallFrom2, cheackPushCollision, the two roll-back
//                          lists, the head, smog and next-bunch checks
//   PlaySceneRules.cpp     updateTime, checkWin, gameOver, the revive offer, ballRollOut,
//                          gameWin, showPauseLayer
//   PlayScenePowerUps.cpp  effect, the bonus icon, the fireballs, the laser, showSmog
//   PlaySceneGuide.cpp     guideShow
//   PlaySceneHold.cpp      what holds play (holdPlay, releasePlay), watchBoard
//   PlaySceneInPlay.cpp    inPlay: the entered level, found through the engine context
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "level/LevelRules.h"
#include "play/Ball.h"
#include "play/Flog.h"
#include "play/PlayState.h"
#include "play/ui/PlayLayer.h"
#include "social/QuorvelUtil.h"
#include "state/Prices.h"

namespace engine {
class Touch;
}

// The state lives in the plain structs of PlayState.h, inherited privately: the play code names
// its fields as its own, and nothing else can write them.
class PlayScene : public engine::Layer,
                  public QuorvelUtil,
                  private PlayBoard,
                  private PlayChain,
                  private PlayShots,
                  private PlayGoals,
                  private PlayHolds,
                  private PlayPowerUps {
public:
    using BallList = PlayBallList;
    using PlayBoard::kBallSpacing;
    using PlayChain::kRollInStep;

    // Schedule keys of the per-frame steps.
    static constexpr const char* kBeginAnima = "beginAnima";
    static constexpr const char* kBallRollIn = "ballRollIn";
    static constexpr const char* kUpdateBall = "updateBall";
    static constexpr const char* kUpdateBallBack = "updateBallBack";
    static constexpr const char* kShootBall = "shootBall";
    static constexpr const char* kCheackPushCollision = "cheackPushCollision";
    static constexpr const char* kAttract = "attract";
    static constexpr const char* kAttract2 = "attract2";
    static constexpr const char* kUpdateTime = "updateTime";
    static constexpr const char* kGameOver = "gameOver";
    static constexpr const char* kGuideShow = "guideShow";
    static constexpr const char* kGameWin = "gameWin";
    static constexpr const char* kBallRollOut = "ballRollOut";
    static constexpr const char* kUpdateFireBall = "updateFireBall";
    static constexpr const char* kUpdateLaser = "updateLaser";
    static constexpr const char* kWatchBoard = "watchBoard";
    static constexpr int kRevivePrice = Prices::kRevive;
    static constexpr int kSmogTag = 222;
    static constexpr int kColourSlots = 80;
    // Frames a paid revive backs the chain up for (six seconds and one frame).
    static constexpr int kBackUpFrames = 361;
    // Dense path points the "go" sign moves per frame in the intro, and how often it leaves a trail.
    static constexpr int kIntroStep = 40;
    static constexpr float kFlightStep = 20.0f;  // design units a shot moves per frame

    using LevelResult = PlayLevelResult;
    // "win", "lose", or "" while undecided: the result as the bot and the reports print it.
    static const char* resultName(LevelResult result);

    // What `failMarks` holds when the level is lost; it chooses what the loss offers.
    static constexpr int kLostByTheHole = 0;   // the fifth ball dropped in: the revive backs the chain up
    static constexpr int kLostOnTheBoard = 1;  // the board ran empty short of the goal: no revive
    static constexpr int kLostOnTime = 2;      // the time ran out short of the goal: the revive adds time

    // For the desktop's scene launcher and the tests: ends the level in play at once as its rules
    // end it, and opens what follows: the fail dialog after the roll-out, the revive offer (for
    // the time on a timed level, else for the hole), or the win with a score or jewel count that
    // earns `stars`.
    enum class StagedEnd { Fail, Revive, Win };
    void stageEnd(StagedEnd end, int stars = 3);

    // A scene holding the level's layer scaled by the board scale; null when the level cannot
    // be built (the callers then stay where they are).
    static engine::Scene* createScene(int levelIndex, const std::string& levelInfo);
    static PlayScene* createLevel(int levelIndex, const std::string& levelInfo);

    void onEnter() override;
    void onExit() override;
    // The level on the running scene, or null: how code outside the level's tree finds it (the
    // rate prompt, the replay fingerprint, the bot, the scene launcher). Kept with the engine
    // context while the level is entered, so it never outlives the scene.
    static PlayScene* inPlay();
    virtual bool onTouchBegan(engine::Touch* touch);
    virtual void onTouchMoved(engine::Touch* touch);
    virtual void onTouchEnded(engine::Touch* touch);

    // ---- getters and setters used by the dialogs and the rules ---------------------------
    std::string getInfo() const { return levelInfo; }
    int getScore() const { return playLayer->getScore(); }
    int getJewelNum() const { return playLayer->getJewel(); }
    int getTimes() const { return timeLeft; }
    std::array<int, 5> getCollJellyNums() const { return collectedJelly; }
    // A dialog over play (the pause dialog, the shop) stops it with false and gives it back
    // with true; other holds on play stay as they are.
    void setIsPause(bool b) { b ? releasePlay(Hold::Dialog) : holdPlay(Hold::Dialog); }
    void setSoundable(bool b) { soundOn = b; }
    PlayLayer* getPlayLayer() const { return playLayer.get(); }

    // ---- what holds play ------------------------------------------------------------------
    // Play runs only while nothing holds it. Each holder takes and gives back its own hold, so
    // one of them can never turn play on while another still holds it; `playing` is true
    // exactly when no hold is taken. While play is held the shots sliding into the chain wait
    // with it, and a bunch due to start starts when play runs again.
    using Hold = PlayHold;
    void holdPlay(Hold hold);
    void releasePlay(Hold hold);
    bool isHeld(Hold hold) const { return holds[static_cast<int>(hold)] > 0; }
    // Every frame of play: an empty board with nothing left to roll in runs the end test, so
    // no way of emptying the board (the hole, a stray tail ball, a revive) leaves it undecided.
    void watchBoard(float dt);

    // ---- chain movement ------------------------------------------------------------------
    void initBall();
    void ballRollIn(float dt);
    void updateBall(float dt);
    void checkTail();
    void updateBallBack(float dt);

    // ---- shooting ------------------------------------------------------------------------
    void shootBall(float dt);
    int cheackCollision(Ball* ball) const;

    // ---- insertion -----------------------------------------------------------------------
    void insertBall(Ball* ball, int k, const std::string& side);
    void motionFinished(Ball* ball);

    // ---- matching ------------------------------------------------------------------------
    int clearCheack(int index, bool strict);
    void clearBall(int start, const BallList& run);
    void cheackColor();
    void comboAward(int k, const engine::Vec2& p);

    // ---- gap closing ---------------------------------------------------------------------
    void pushBallFrom(int index, int step);
    void pushBallFrom2(int index, int step);
    void cheackPushCollision(float dt);
    void addToBallAttracted(Ball* ball);
    void attract(float dt);
    void checkAllAtrack();
    void addToBallAttracted2(Ball* ball);
    void attract2(float dt);

    // ---- hand-offs to the level rules, power-ups, tutorial and dialogs --------------------
    void startPlay();

    // ---- level rules: clock, end test, revive, roll-out, win ------------------------------
    void updateTime(float dt);
    void checkWin();
    void gameOver(float dt);
    void fuhuoPlayCallback(engine::Ref* sender);
    void fuhuoCloseCallback(engine::Ref* sender);
    void ballRollOut(float dt);
    void gameWin(float dt);
    void showPauseLayer();
    // Stars 1..3 of a won level from its final score or jewels.
    static int starsFor(int jewelKind, int score, int targetScore, int jewels, int targetJewels);

    // ---- the bonus icon, the fireballs, the laser and the smog -----------------------------
    void showEffect(int kind);
    void removeEffect();
    // A shot ball met the bonus icon: the icon's power-up runs free.
    void hitEffectItem();
    void updateFireBall(float dt);
    void startLaser();
    // Called while the player holds the beam: starts and stops its burning.
    void fireLaser(bool held);
    void updateLaser(float dt);
    void checkLaserCollision();
    void removeLaser();
    void showSmog();

    // ---- tutorial ---------------------------------------------------------------------------
    void guideShow(float dt);

    // ---- the target banner before the intro ------------------------------------------------
    // Shows the banner over a dimmed board; when it has gone, the intro starts.
    void initTargetLayer();

    // ---- power-ups from the display's buttons ----------------------------------------------
    // A power-up button was touched: take it from stock or buy it, then run it; refused, the
    // shop opens.
    void usePowerUp(int kind);
    // Runs power-up kind now (already paid for, or free from the bonus item).
    void effect(int kind);
    void showShopLayer();

    // ---- state, read by the tests and the other screens ------------------------------------
    const BallList& getBalls() const { return balls; }
    const BallList& getFlyingBalls() const { return flyingBalls; }
    const BallList& getInsertingBalls() const { return insertingBalls; }
    const BallList& getAttractedBalls() const { return attractedBalls; }
    const BallList& getAttractedBalls2() const { return attractedBalls2; }
    const std::vector<engine::Vec2>& getPathPoints() const { return pathPoints; }
    Flog* getFlog() const { return flog.get(); }
    int indexOfBall(const Ball* ball) const;
    // The whole state, read only (the bot, the play checks, the replay fingerprint, the dialogs).
    PlayView view() const { return {*this, *this, *this, *this, *this, *this}; }
    // The success dialog stores a win that play has not stored yet (a staged one), once.
    bool isWinBooked() const { return winBooked; }
    void markWinBooked() { winBooked = true; }

protected:
    PlayScene() = default;
    template <typename T, typename I> friend T* engine::createNodeWith(I&&);
    ~PlayScene() override;
    template <typename T, typename... A> friend T* engine::createNode(A&&...);

private:
    friend class PlaySetUp;  // tests and benchmarks lay out states through it
    // The level's own roll-in and chain speeds (LevelRules), taken at the set-up.
    LevelRule rule;

    bool setUp(int levelIndex, const std::string& levelInfo);
    void enterPlay();
    void leavePlay();
    void initData();
    bool initMap();
    void initLayerDetail();
    bool initShooter();
    void initPauseButton();
    void beginAnima(float dt);
    void endTargetLayer(engine::Node* cover, engine::Node* banner);

    // A new chain ball at the path start for the bunch's colour-sequence entry `entry` (on
    // level indexes 0..19) or by the shooter's rule.
    Ball* spawnBall(int entry);
    void appendAtStart(Ball* ball);
    void countSpawned();
    void drawColourSequence();
    void placeOnPath(Ball* ball, int p);
    void removeFromChain(int index);
    // One piece of pushBallFrom: the ball at index and the balls touching it ahead.
    void pushGroup(int index, int step);
    void checkHead();
    bool isLevelWithSequence() const { return levelIndex >= 0 && levelIndex <= 19; }
    int pathCount() const { return static_cast<int>(pathPoints.size()); }
    void aimAt(const engine::Vec2& boardPoint);
    engine::Vec2 toBoard(engine::Touch* touch) const;
    // The power-up kind whose display button holds the touch, 0 for none.
    int powerUpButtonAt(engine::Touch* touch) const;
    void moveShooterTo(engine::Sprite* base);
    void playEffect(const char* file) const;
    // The chain index a landing shot goes to, from the ball it hit and the side, as the chain is
    // now; by its path position when that ball has gone.
    int slotFor(const Ball* ball) const;
    // Pauses (or resumes) the shots sliding into their slots.
    void freezeLandings(bool frozen);
    struct Landing {
        engine::RefPtr<Ball> ball;
        engine::RefPtr<Ball> hit;  // the chain ball it hit
        bool inFront = false;      // "next": it goes in front of the hit ball, towards the head
    };
    Landing* landingOf(const Ball* ball);
    const Landing* landingOf(const Ball* ball) const;
    void endLanding(const Ball* ball);

    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener;
    engine::RefPtr<engine::Sprite> meterSprite;  // "lizi.png" on its way to the shooter
    // Shot balls sliding into their slots, with the ball each hit: they slide only while play
    // runs, as the room-making for them does.
    std::vector<Landing> landings;
};
