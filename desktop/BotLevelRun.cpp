#include "BotLevelRun.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>
#include <typeinfo>

#include "BotFinger.h"
#include "BotLevelEntry.h"
#include "PlayInvariants.h"
#include "RandomActions.h"
#include "app/LoadingScene.h"
#include "dialogs/GameFailLayer.h"
#include "dialogs/GameSuccessLayer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "level/LevelInfo.h"
#include "level/XmlUtil.h"
#include "meta/GameRateLayer.h"
#include "play/PlayScene.h"
#include "play/ui/TargetLayer.h"
#include "state/StoreKeys.h"
#include "state/StoredState.h"

using namespace engine;

namespace {

constexpr long kEntryCap = 600;      // frames from the target dialog's play button to the level
constexpr long kEndDialogCap = 900;  // frames from the end of play to its dialog
constexpr int kLoadWaitMs = 50;      // wall-clock bound, per frame, on the wait for the sheet loader

// The first node under `root` (depth first) for which `match` holds. For the occasional
// search; the per-frame checks are lookAtScreen() below.
Node* findNode(Node* root, const std::function<bool(Node*)>& match) {
    if (!root) return nullptr;
    if (match(root)) return root;
    for (Node* child : root->getChildren())
        if (Node* found = findNode(child, match)) return found;
    return nullptr;
}

Node* findNamed(Node* root, const std::string& name) {
    return findNode(root, [&name](Node* n) { return n->getName() == name; });
}

template <typename T> T* findOfType(Node* root) {
    return static_cast<T*>(findNode(root, [](Node* n) { return dynamic_cast<T*>(n) != nullptr; }));
}

Node* running() { return Director::instance().getRunningScene(); }

// What the bot checks on the screen every frame, found in one look at the top of the scene: the
// level and the end dialogs sit on the scene itself, the revive offer over the board on the
// level at the front (z-order 10 or more, where no ball is). Exact type checks: the screens are
// not subclassed, and a failed dynamic_cast per ball of a long chain cost more than the game's
// own frame.
struct ScreenSeen {
    PlayScene* level = nullptr;
    Node* reviveOffer = nullptr;
    bool won = false;
    bool lost = false;
};

constexpr int kOverTheBoard = 10;

void lookAtLevel(PlayScene* level, ScreenSeen& seen) {
    const std::vector<Node*>& kids = level->getChildren();  // in drawing order
    for (auto it = kids.rbegin(); it != kids.rend() && (*it)->getLocalZOrder() >= kOverTheBoard; ++it)
        if ((*it)->getName() == "FuhuoLayer") {
            seen.reviveOffer = *it;
            return;
        }
}

ScreenSeen lookAtScreen() {
    ScreenSeen seen;
    Node* root = running();
    if (!root) return seen;
    seen.level = PlayScene::inPlay();
    if (seen.level) lookAtLevel(seen.level, seen);
    for (Node* node : root->getChildren()) {
        const std::type_info& type = typeid(*node);
        if (type == typeid(GameSuccessLayer) || type == typeid(GameRateLayer)) seen.won = true;
        if (type == typeid(GameFailLayer)) seen.lost = true;
    }
    return seen;
}

void step(long& frames) {
    Director::instance().mainLoop();
    ++frames;
}

// Taps a node where it is drawn.
void tapNode(Node* node) {
    const Rect box = node->getBoundingBox();
    Node* parent = node->getParent();
    const Vec2 centre(box.midX(), box.midY());
    BotFinger::tap(parent ? parent->convertToWorldSpace(centre) : centre);
}

}  // namespace

std::string BotLevelResult::json() const {
    char buf[768];
    std::snprintf(
        buf, sizeof buf,
        "{\"level\":%d,\"seed\":%ld,\"result\":\"%s\",\"goal\":\"%s\",\"score\":%d,\"target\":%d,\"stars\":%d,"
        "\"jewels\":%d,\"frames\":%ld,\"shots\":%d,\"clears\":%d,\"largest_combo\":%d,"
        "\"balls_lost\":%d,\"revives_used\":%d,\"closest_to_hole\":%d,\"swaps\":%d,\"moves\":%d,"
        "\"power_ups\":%d,\"entry\":\"%s\",\"skill\":\"%s\",\"jewel_kind\":%d}",
        level, seed, result.c_str(), jewelGoal ? "jewels" : "score", score, target, stars, jewels, frames, play.shots,
        play.clears, play.largestCombo, ballsLost, revives, play.closestToHole, play.swaps, play.moves, play.powerUps,
        entry.c_str(), skill.c_str(), jewelKind);
    std::string out = buf;
    if (violations >= 0) {
        // The checked run's figures go inside the same object.
        out.pop_back();
        std::snprintf(
            buf, sizeof buf,
            ",\"violations\":%ld,\"largest_overlap\":%d,\"largest_overlap_at_start\":%d,\"random_actions\":%ld}",
            violations, largestOverlap, largestOverlapAtStart, randomActions);
        out += buf;
    }
    return out;
}

void BotLevelRun::finishLoading(long capFrames) {
    long frames = 0;
    while (frames < capFrames && (!running() || findOfType<LoadingScene>(running()))) {
        // The sheets load on a worker thread; waiting for it (not for frames) keeps the number of
        // frames stepped, and so everything after, the same on every run.
        for (int waited = 0; TextureCache::instance().pendingCount() > 0 && waited < kLoadWaitMs; ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        step(frames);
    }
    // The fade to the next screen.
    for (int i = 0; i < 90 && frames < capFrames; ++i) step(frames);
}

BotLevelResult BotLevelRun::play(int levelNumber, long seed, long frameCap, const BotSkill& skill, const Hooks* hooks) {
    BotLevelResult out;
    out.level = levelNumber;
    out.seed = seed;
    out.skill = skill.name;
    std::string info;
    XmlUtil::LevelInfoStr(levelNumber, info);
    const LevelInfo level = LevelInfo::parse(info);
    const bool jewelLevel = level.jewelKind != -1;
    out.jewelGoal = jewelLevel;
    out.jewelKind = level.jewelKind;
    out.target = jewelLevel ? level.jewelTarget : level.scoreTarget;
    long frames = 0;
    // Every level starts from its seed, so one level's figures do not depend on those before.
    BotLevelEntry::reseed(seed);

    // The target dialog over an empty scene, as the level map would show it; its play button
    // spends a life and fades to the level.
    out.entry = "target";
    if (TargetLayer* dialog = BotLevelEntry::openTargetDialog(levelNumber)) {
        for (int i = 0; i < 30; ++i) step(frames);
        if (Node* button = findNamed(dialog, "Button_1")) tapNode(button);
    }
    while (frames < kEntryCap && !lookAtScreen().level) step(frames);
    if (!lookAtScreen().level) {
        // No way in through the dialog (no lives left, or no dialog): start the level itself.
        out.entry = "direct";
        BotLevelEntry::startDirect(levelNumber);
        step(frames);
    }
    PlayScene* scene = lookAtScreen().level;
    if (!scene) {
        out.result = "cap";
        return out;
    }
    RefPtr<PlayScene> hold(scene);

    BotPlayer bot(skill, seed);
    long endedAt = -1;
    bool offerSeen = false;  // the revive offer was up the frame before
    bool reviving = false;
    bool botPaid = false;  // the bot paid for the revive now under way (counted already)
    while (frames < frameCap) {
        const ScreenSeen before = lookAtScreen();
        if (before.level != scene) break;  // a dialog left the level
        const bool handled = hooks && hooks->beforeFrame && hooks->beforeFrame(*scene);
        if (!handled) {
            bot.act(*scene);
            // The revive offer: paid for when the skill takes one and the gold is there (a new
            // player has none, so the balance figures are for play alone), else declined.
            if (before.reviveOffer) {
                if (!offerSeen) {
                    const int gold = scene->getPlayLayer() ? scene->getPlayLayer()->getGold() : 0;
                    reviving = bot.takesRevive(gold);
                    out.revives += reviving ? 1 : 0;
                    botPaid = reviving;
                }
                if (Node* button = findNamed(before.reviveOffer, reviving ? "Button_8" : "Button_7")) tapNode(button);
            }
        }
        offerSeen = before.reviveOffer != nullptr;
        step(frames);
        if (hooks && hooks->afterFrame) hooks->afterFrame(*scene);
        const ScreenSeen after = lookAtScreen();
        if (after.won) {
            out.result = "win";
            break;
        }
        if (after.lost) {
            out.result = "lose";
            break;
        }
        if (scene->view().goals.levelResult == PlayScene::LevelResult::None) {
            // A paid revive takes the result back: play goes on (random actions pay some).
            if (endedAt >= 0 && !botPaid) ++out.revives;
            if (endedAt >= 0) botPaid = false;
            endedAt = -1;
        } else if (endedAt < 0) {
            endedAt = frames;
        }
        if (endedAt >= 0 && frames - endedAt > kEndDialogCap) break;
    }
    out.frames = frames;
    if (out.result.empty())
        out.result = scene->view().goals.levelResult == PlayScene::LevelResult::None
                         ? "cap"
                         : PlayScene::resultName(scene->view().goals.levelResult);
    out.score = scene->getScore();
    out.jewels = scene->getJewelNum();
    out.ballsLost = scene->view().goals.ballsLost;
    out.stars = StoredState::get(StoreKeys::levelStar(levelNumber - 1));
    out.play = bot.stats();
    return out;
}

BotLevelResult BotLevelRun::playChecked(int levelNumber, long seed, int randomOneIn, long frameCap,
                                        const BotSkill& skill) {
    PlayInvariants invariants;
    // In unsigned arithmetic: with a 32-bit long (WebAssembly) seed * 7919 would overflow, and
    // the low 32 bits are all the hand's seed keeps anyway.
    const unsigned handSeed = static_cast<unsigned>(static_cast<unsigned long long>(seed) * 7919u +
                                                    static_cast<unsigned long long>(levelNumber));
    RandomActions hand(handSeed, randomOneIn > 0 ? randomOneIn : 1);
    Hooks hooks;
    if (randomOneIn > 0) hooks.beforeFrame = [&hand](PlayScene& scene) { return hand.act(scene); };
    hooks.afterFrame = [&invariants](PlayScene& scene) { invariants.check(scene); };
    BotLevelResult out = play(levelNumber, seed, frameCap, skill, &hooks);
    out.violations = invariants.violationCount();
    out.largestOverlap = invariants.largestOverlap();
    out.largestOverlapAtStart = invariants.largestOverlapAtStart();
    out.randomActions = hand.actions();
    if (!invariants.violations().empty()) out.firstViolation = invariants.violations().front();
    return out;
}
