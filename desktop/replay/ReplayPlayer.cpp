/*
 * Plays a loaded recording into the game in place of live input. The constructor works out how
 * many frames to step and registers feed() with the Director. Each feed sets the clock to the
 * current frame, checks the play invariants if the recording did, then applies the events that are
 * due, in file order. One cursor, next_, moves through the events, so none is applied twice. The
 * replay, the lifecycle and the Java side are held by reference and must outlive the player.
 */
#include "ReplayPlayer.h"

#include "desktop/bot/BotLevelEntry.h"
#include "desktop/bot/PlayInvariants.h"
#include "desktop/javaside/JavaSideStandIn.h"
#include "desktop/runners/AppLifecycle.h"
#include "engine/input/EventDispatcher.h"
#include "engine/io/SettingsStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/View.h"
#include "play/PlayScene.h"

using namespace engine;

namespace {
// Reads back the names written by the recorder's keyName(); any name but these two, "other"
// included, gives KeyCode::Other.
KeyCode keyOf(const std::string& name) {
    if (name == "back") return KeyCode::Back;
    if (name == "menu") return KeyCode::Menu;
    return KeyCode::Other;
}

// The bot stops looking at a level once its end dialog is up.
bool endDialogOn(const PlayScene& level) {
    const Node* scene = level.getParent();
    if (!scene) return false;
    for (const char* name : {"GameSuccessLayer", "GameFailLayer", "GameRateLayer"})
        if (scene->getChildByName(name)) return true;
    return false;
}
}  // namespace

ReplayPlayer::ReplayPlayer(const ReplayFile& replay, AppLifecycle& lifecycle, JavaSideStandIn& javaSide,
                           long long stopFrame)
    : replay_(replay), lifecycle_(lifecycle), javaSide_(javaSide), clock_(replay.clockStartMicros, replay.clockRate) {
    // Without a recorded end, one frame past the last one known is stepped: a last event at frame
    // 99 gives 100 frames, and no events give 0.
    if (replay.ended)
        frames_ = replay.endFrame;
    else if (replay.crashed)
        frames_ = replay.crashFrame + 1;
    else
        frames_ = replay.events.empty() ? 0 : replay.events.back().frame + 1;
    // A stop frame can only shorten the run; a negative or later one changes nothing.
    if (stopFrame >= 0 && stopFrame < frames_) frames_ = stopFrame;
    clock_.atFrame(Director::instance().getTotalFrames());
    feedId_ = Director::instance().addInputFeed([this]() { feed(); });
}

// The feed holds `this`, so it must be gone before the player is.
ReplayPlayer::~ReplayPlayer() { Director::instance().removeInputFeed(feedId_); }

void ReplayPlayer::feed() {
    const long long frame = static_cast<long long>(Director::instance().getTotalFrames());
    // The clock is set first because the events applied below may read it. Events are due at `<=`
    // the frame, so one whose frame has already passed still goes in.
    clock_.atFrame(static_cast<unsigned long long>(frame));
    // The state after the frame just stepped, before this frame's inputs, as the bot saw it.
    if (replay_.invariants) checkInvariants();
    while (next_ < replay_.events.size() && replay_.events[next_].frame <= frame) apply(replay_.events[next_++]);
}

// No further step will bring in events stamped with the end frame, so one extra feed does. It also
// checks the invariants after the last step.
void ReplayPlayer::applyRemaining() { feed(); }

void ReplayPlayer::checkInvariants() {
    const unsigned long long frame = Director::instance().getTotalFrames();
    // Checking the same frame twice could count one violation twice.
    if (frame == 0 || frame == checkedFrame_) return;  // the feed runs again while the loop is stopped
    checkedFrame_ = frame;
    PlayScene* level = PlayScene::inPlay();
    if (!level || endDialogOn(*level)) {
        invariants_.reset();  // the next level is checked afresh, as the bot does
        return;
    }
    if (!invariants_) invariants_ = std::make_unique<PlayInvariants>();
    // violations_ outlives each PlayInvariants, so only the increase is added: a count going from
    // 2 to 5 adds 3.
    const long before = invariants_->violationCount();
    invariants_->check(*level);
    if (invariants_->violationCount() > before && firstViolation_.empty())
        firstViolation_ = invariants_->violations().front();
    violations_ += invariants_->violationCount() - before;
}

std::string ReplayPlayer::invariantFailure() const {
    if (violations_ == 0) return std::string();
    return "invariants: " + std::to_string(violations_) + " violation(s); the first: " + firstViolation_;
}

void ReplayPlayer::apply(const ReplayEvent& e) {
    using Kind = ReplayEvent::Kind;
    EventDispatcher& input = Director::instance().getEventDispatcher();
    const Vec2 at(e.x, e.y);
    switch (e.kind) {
        case Kind::Down:
            input.touchBegan(e.id, at);
            break;
        case Kind::Move:
            input.touchMoved(e.id, at);
            break;
        case Kind::Up:
            input.touchEnded(e.id, at);
            break;
        case Kind::Cancel:
            input.touchCancelled(e.id);
            break;
        case Kind::KeyDown:
            input.keyPressed(keyOf(e.text));
            break;
        case Kind::KeyUp:
            input.keyReleased(keyOf(e.text));
            break;
        case Kind::Background:
            lifecycle_.enterBackground();
            break;
        case Kind::Foreground:
            lifecycle_.enterForeground();
            break;
        case Kind::Answer:
            javaSide_.deliver(e.text);
            break;
        case Kind::Clock:
            clock_.jump(e.value);
            clock_.atFrame(static_cast<unsigned long long>(e.frame));
            break;
        case Kind::Resize:
            // noteResize() stores the width in `id` and the height in `number`.
            if (View* view = Director::instance().getView())
                view->setFrameSize(Size(static_cast<float>(e.id), static_cast<float>(e.number)));
            break;
        case Kind::Enter:
            if (e.text == "target")
                BotLevelEntry::openTargetDialog(e.number);
            else
                BotLevelEntry::startDirect(e.number);
            break;
        case Kind::Reseed:
            BotLevelEntry::reseed(static_cast<long>(e.value));
            break;
        case Kind::StoreInt:
            SettingsStore::instance().setIntegerForKey(e.text, static_cast<int>(e.value));
            break;
    }
}
