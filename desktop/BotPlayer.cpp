#include "BotPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "BotFinger.h"
#include "play/PlayScene.h"
#include "play/ui/GuideLayer.h"
#include "play/ui/PlayLayer.h"

using namespace engine;

namespace {
constexpr float kSwapMargin = 200.0f;  // a swap costs a few frames: only for a clearly better shot
constexpr float kMoveMargin = 400.0f;  // walking to another base costs more
constexpr float kPoorShot = 500.0f;    // below this the other bases are worth a look
constexpr float kDangerShare = 0.82f;  // head this far along the path: shoot without waiting
constexpr int kPowerUpCooldown = 300;  // frames between power-ups
constexpr int kBaseWalkCap = 90;       // frames to wait for the shooter to reach a base
constexpr int kIntroSkipFrame = 20;    // a player taps the intro away after a moment
constexpr int kSettleCap = 40;         // frames to wait for a rolling-back part before shooting anyway
constexpr int kBlockedTaps = 3;        // refused shots before something covering the board is tapped
constexpr int kLongSettleCap = 150;    // the same on a jewel level, where a chain reaction must run out
constexpr int kQuietFrames = 3;        // still frames before a jewel-level shot is planned
constexpr float kDegrees = 57.2957795f;

float angleOf(const Vec2& v) { return std::atan2(v.y, v.x) * kDegrees; }
}  // namespace

BotPlayer::BotPlayer(const BotSkill& skill, long seed) : skill_(skill), dice_(seed) {}

bool BotPlayer::takesRevive(int gold) {
    if (revivesTaken_ >= skill_.revives || gold < PlayScene::kRevivePrice) return false;
    ++revivesTaken_;
    return true;
}

int BotPlayer::decisionPause(int expertFrames) {
    if (skill_.reactionMax <= 0.0f) return expertFrames;
    float seconds =
        skill_.reactionMin + (skill_.reactionMax - skill_.reactionMin) * static_cast<float>(dice_.fraction());
    if (dice_.chance(skill_.slowLookChance)) seconds += skill_.slowLookExtra * static_cast<float>(dice_.fraction());
    return static_cast<int>(std::lround(seconds * 60.0f));
}

Vec2 BotPlayer::withAimError(const Vec2& dir) {
    if (skill_.aimSpreadDegrees <= 0.0f) return dir;
    const float a = (angleOf(dir) + skill_.aimSpreadDegrees * static_cast<float>(dice_.gaussian())) / kDegrees;
    return Vec2(std::cos(a), std::sin(a));
}

void BotPlayer::observe(PlayScene& scene, const BotView& view) {
    if (!view.chain.empty()) {
        const int gap = view.pathCount - 1 - view.chain.front().pathPos;
        if (stats_.closestToHole < 0 || gap < stats_.closestToHole) stats_.closestToHole = gap;
    }
    stats_.largestCombo = std::max(stats_.largestCombo, scene.view().goals.comboCount);
    // Balls that left the chain this frame, other than into the hole or as a tail ball that a
    // bunch caught up with, burst in a run.
    int gone = 0;
    for (const auto& [ball, colour] : lastSeen_) {
        if (colour == Ball::kTailColor) continue;
        bool still = false;
        for (const auto& b : scene.getBalls())
            if (b.get() == ball) {
                still = true;
                break;
            }
        if (!still) ++gone;
    }
    gone -= scene.view().goals.ballsLost - lastBallsLost_;
    if (gone > 0) ++stats_.clears;
    lastBallsLost_ = scene.view().goals.ballsLost;
    lastSeen_.clear();
    for (const auto& b : scene.getBalls()) lastSeen_.emplace_back(b.get(), b->getBallColor());
}

void BotPlayer::tapBoard(PlayScene& scene, const Vec2& board) { BotFinger::tap(scene.convertToWorldSpace(board)); }

bool BotPlayer::aimPoint(PlayScene& scene, const BotView& view, const Vec2& dir, Vec2& out) const {
    const Rect screen(0, 0, view.playArea.maxX(), view.playArea.maxY());
    for (float r = 320.0f; r >= 60.0f; r -= 20.0f) {
        const Vec2 board = view.shooter + dir * r;
        bool onBase = false;
        for (const Rect& box : view.baseBoxes) onBase = onBase || box.containsPoint(board);
        if (onBase) continue;
        const Vec2 design = scene.convertToWorldSpace(board);
        bool onButton = false;
        for (const BotPowerUpButton& b : view.powerUps)
            onButton =
                onButton || (b.visible && (b.screen.distance(design) < 90.0f || b.touch.distance(design) < 90.0f));
        if (onButton) continue;
        if (!screen.containsPoint(design)) continue;
        out = design;
        return true;
    }
    return false;
}

bool BotPlayer::tryPowerUp(const BotView& view) {
    if (view.chain.empty() || frame_ - lastPowerUpFrame_ < kPowerUpCooldown) return false;
    const float head = static_cast<float>(view.chain.front().pathPos) / static_cast<float>(view.pathCount);
    if (head < skill_.powerUpAt) return false;
    // Lightning burns the head of the chain, the fire ring much of it; the colour change only
    // makes runs to shoot at, so it comes last.
    for (int kind : {2, 3, 1}) {
        for (const BotPowerUpButton& b : view.powerUps) {
            if (b.kind != kind || !b.visible) continue;
            if (b.stock < 1 && (!skill_.buysPowerUps || view.gold < PlayLayer::priceOf(b.kind))) continue;
            BotFinger::tap(b.touch);
            lastPowerUpFrame_ = frame_;
            ++stats_.powerUps;
            waitFrames_ = 30;
            return true;
        }
    }
    return false;
}

bool BotPlayer::holdLaser(PlayScene& scene, const BotView& view) {
    if (!view.laserOn) {
        if (laserHeld_) {
            BotFinger::up(laserAt_);
            laserHeld_ = false;
        }
        return false;
    }
    int target = -1;
    for (size_t i = 0; i < view.chain.size() && target < 0; ++i)
        if (view.chain[i].color != Ball::kTailColor) target = static_cast<int>(i);
    if (target < 0) return true;
    const Vec2 toward = view.chain[target].board - view.shooter;
    const float length = toward.length();
    if (length < 1.0f) return true;
    Vec2 at;
    if (!aimPoint(scene, view, toward * (1.0f / length), at)) return true;
    if (!laserHeld_) {
        if (!view.canShoot || !scene.view().shots.shootEnabled) return true;
        BotFinger::down(at);
        laserHeld_ = true;
        ++stats_.powerUps;
    } else {
        BotFinger::move(at);
    }
    laserAt_ = at;
    return true;
}

bool BotPlayer::waitForBoard(const BotView& view, bool danger) {
    const bool busy = view.shotsInFlight || view.gapsClosing;
    quietFrames_ = busy ? 0 : quietFrames_ + 1;
    settleFrames_ = view.gapsClosing ? settleFrames_ + 1 : 0;
    if (danger) return false;
    if (view.jewelKind >= 1 && skill_.depth != BotPlanDepth::Burst) {
        // A new shot starts a new count of the chain reaction: on a jewel level a player who
        // plans them lets the last one run out, and looks at the board once it is still.
        if (view.gapsClosing) return settleFrames_ < kLongSettleCap;
        return view.shotsInFlight || quietFrames_ < kQuietFrames;
    }
    // A calm player waits for the board to settle. Gaps whose colours do not match stay open for
    // long; nobody waits for those.
    return view.shotsInFlight || (view.gapsClosing && settleFrames_ < kSettleCap);
}

void BotPlayer::act(PlayScene& scene) {
    ++frame_;
    const BotView view = vision_.look(scene);
    observe(scene, view);
    if (scene.view().goals.levelResult != PlayScene::LevelResult::None) return;
    if (holdLaser(scene, view)) return;
    if (waitFrames_ > 0) {
        --waitFrames_;
        return;
    }
    if (passIntroOrLesson(scene, view)) return;
    if (!scene.view().shots.touchEnabled || walkingToBase(view)) return;
    const bool danger =
        !view.chain.empty() && view.chain.front().pathPos > static_cast<int>(view.pathCount * kDangerShare);
    if (waitForBoard(view, danger)) return;
    if (!view.canShoot || !scene.view().shots.shootEnabled) return;
    if (tryPowerUp(view)) return;

    const std::vector<BotLanding> here = BotShotPlanner::landings(view, view.shooter);
    const BotShot shot = BotShotPlanner::best(view, here, view.loadedColor, view.nextColor, skill_.depth);
    if (trySwap(scene, view, here, shot) || tryMove(scene, view, shot)) return;
    if (shot.found) shoot(scene, view, shot);
}

bool BotPlayer::passIntroOrLesson(PlayScene& scene, const BotView& view) {
    if (view.introRunning) {
        if (frame_ >= kIntroSkipFrame) {
            BotFinger::tap(scene.convertToWorldSpace(view.shooter + Vec2(0, 200)));
            waitFrames_ = 10;
        }
        return true;
    }
    // A lesson covers the board: touch the control it frames, as the hand shows.
    if (auto* guide = dynamic_cast<GuideLayer*>(scene.getChildByName("GuideLayer"))) {
        if (Sprite* box = guide->getBox()) {
            BotFinger::tap(guide->convertToWorldSpace(box->getPosition()));
            waitFrames_ = 20;
            return true;
        }
    }
    return false;
}

bool BotPlayer::walkingToBase(const BotView& view) {
    if (pendingBase_ < 0) return false;
    const bool arrived =
        pendingBase_ < static_cast<int>(view.bases.size()) && view.shooter.distance(view.bases[pendingBase_]) < 1.0f;
    if (!arrived && frame_ - pendingSince_ < kBaseWalkCap) return true;
    pendingBase_ = -1;
    return false;
}

bool BotPlayer::trySwap(PlayScene& scene, const BotView& view, const std::vector<BotLanding>& here,
                        const BotShot& shot) {
    if (justSwapped_ || view.nextColor == view.loadedColor) return false;
    const BotShot other = BotShotPlanner::best(view, here, view.nextColor, view.loadedColor, skill_.depth);
    if (other.value <= shot.value + kSwapMargin || !dice_.chance(skill_.swapChance)) return false;
    for (size_t i = 0; i < view.bases.size(); ++i)
        if (view.shooter.distance(view.bases[i]) < 1.0f) {
            tapBoard(scene, view.bases[i]);
            justSwapped_ = true;
            ++stats_.swaps;
            waitFrames_ = decisionPause(6);
            return true;
        }
    return false;
}

bool BotPlayer::tryMove(PlayScene& scene, const BotView& view, const BotShot& shot) {
    if ((shot.value >= kPoorShot && !(view.jewelKind >= 1 && shot.award == 0)) || justMoved_) return false;
    for (size_t i = 0; i < view.bases.size(); ++i) {
        if (view.shooter.distance(view.bases[i]) < 1.0f) continue;
        const BotShot there = BotShotPlanner::best(view, view.bases[i], view.loadedColor, view.nextColor, skill_.depth);
        if (there.value > shot.value + kMoveMargin && dice_.chance(skill_.moveChance)) {
            tapBoard(scene, view.bases[i]);
            pendingBase_ = static_cast<int>(i);
            pendingSince_ = frame_;
            justMoved_ = true;
            ++stats_.moves;
            waitFrames_ = 3;
            return true;
        }
    }
    return false;
}

void BotPlayer::shoot(PlayScene& scene, const BotView& view, const BotShot& shot) {
    Vec2 at;
    const Vec2 aimed = withAimError(shot.direction);
    if (!aimPoint(scene, view, aimed, at)) return;
    const size_t before = scene.getFlyingBalls().size();
    BotFinger::tap(at);
    justSwapped_ = false;
    justMoved_ = false;
    if (scene.getFlyingBalls().size() > before) {
        noteShot(scene, view, shot);
        notShotCount_ = 0;
        waitFrames_ = decisionPause(2);
        return;
    }
    // The shot was refused: a lesson or another layer covers the board. Tap it away.
    if (++notShotCount_ >= kBlockedTaps) {
        const Vec2 middle(scene.view().board.visibleOrigin.x + scene.view().board.visibleSize.width / 2,
                          scene.view().board.visibleSize.height / 2);
        BotFinger::tap(middle);
        notShotCount_ = 0;
    }
    waitFrames_ = 20;
}

void BotPlayer::noteShot(PlayScene& scene, const BotView& view, const BotShot& shot) {
    ++stats_.shots;
    // The game keeps the flight direction a as the ball's rotation and flies it along
    // (cos a, -sin a) on the board.
    const float flown = -scene.getFlyingBalls().back()->getRotation() * kDegrees;
    stats_.aimErrors.push_back(std::remainder(flown - angleOf(shot.direction), 360.0f));
    if (lastShotFrame_ >= 0) stats_.shotGaps.push_back(frame_ - lastShotFrame_);
    lastShotFrame_ = frame_;
    quietFrames_ = 0;
    // QUORVEL_BOT_TRACE=1 in the environment: one line per shot on stderr, for tuning the bot.
    if (std::getenv("QUORVEL_BOT_TRACE"))
        std::fprintf(stderr, "shot f%d colour %d hit %d run %d award %d value %.0f head %d/%d chain %zu\n", frame_,
                     view.loadedColor, shot.hitIndex, shot.run, shot.award, shot.value,
                     view.chain.empty() ? 0 : view.chain.front().pathPos, view.pathCount, view.chain.size());
}
