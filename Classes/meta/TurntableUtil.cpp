/*
 * Runs the wheel from press to prize. A press that begins on a button locks input through
 * touchable_; the release charges the spin and schedules spinStep, which lowers speed_ until
 * stopWheel reads the resting frame, books the prize and unlocks input. The stored pending-spin
 * mark links the two ends: chargeSpin sets it along with the payment and bookPrize clears it along
 * with the prize, so a spin cut short in between is given again without charge. The cached
 * last-spin date only drives the prompt, and must be reloaded after a free spin.
 */
#include "meta/TurntableUtil.h"

#include <vector>

#include "app/LogTexts.h"
#include "dialogs/LevelMapRoute.h"
#include "dialogs/ShowGoodsLayer.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/io/StoreTransaction.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LayoutHelper.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "engine/ui/Timeline.h"
#include "engine/ui/Widget.h"
#include "meta/ShopLayer.h"
#include "state/DataUtil.h"
#include "state/StoredState.h"

namespace {
constexpr int kStickyFrame = 9;  // the frame the wheel is nudged off of
constexpr int kStickyDraw = 1;   // the one draw that lets it stay there
constexpr int kDialogZOrder = 10;
}  // namespace

// Decides between two prizes: frame 9 is the last frame of prize 2 (9 / 5 + 1) and frame 10 the
// first of prize 3 (10 / 5 + 1). Leaving frame 9 alone on a single draw out of 999 makes a stop
// there almost always pay prize 3.
int TurntableUtil::restFrame(int frame, int draw) {
    return (frame == kStickyFrame && draw != kStickyDraw) ? kStickyFrame + 1 : frame;
}

double TurntableUtil::randomFraction() { return static_cast<double>(engine::Random::nextLong()) / 2147483648.0; }

engine::Scene* TurntableUtil::createScene() {
    engine::Scene* scene = engine::Scene::create();
    TurntableUtil* wheel = create();
    if (!scene || !wheel) return nullptr;
    scene->addChild(wheel);
    return scene;
}

TurntableUtil* TurntableUtil::create() { return engine::createNode<TurntableUtil>(); }

bool TurntableUtil::init() {
    if (!engine::Layer::init()) return false;
    // This generator is shared with the rest of the game, so opening the wheel also restarts the
    // sequence that CandyUtil::randNum draws from.
    engine::Random::seed(static_cast<long>(engine::Clock::now()));

    touchable_ = true;
    speed_ = kRestSpeed;
    engine::Director& director = engine::Director::instance();
    visibleSize_ = director.getVisibleSize();
    visibleOrigin_ = director.getVisibleOrigin();

    engine::Node* wheel = engine::ui::LayoutReader::createNode("pan.csb");
    wheel->setPosition(visibleOrigin_ + engine::Vec2(visibleSize_.width / 2, visibleSize_.height / 2));
    addChild(wheel);
    timeline_ = engine::ui::LayoutReader::createTimeline("pan.csb");
    // The timeline has to run as an action on the wheel node before spinStep can play it; the
    // member keeps a reference for the later speed and frame calls.
    wheel->runAction(timeline_.get());
    wheel->setContentSize(visibleSize_);

    spinButton_ = wheel->getChildByName("btn_spin");
    closeButton_ = wheel->getChildByName("btn_close");
    // The wheel hit-tests both buttons itself (the press locks it until the release); their own
    // widget listeners would take the touch first.
    for (engine::Node* button : {spinButton_.get(), closeButton_.get()}) {
        if (auto* widget = dynamic_cast<engine::ui::Widget*>(button)) widget->setTouchEnabled(false);
    }
    engine::ui::LayoutHelper::doLayout(wheel);

    gold_ = StoredState::get(StoreKeys::goldNum);
    for (engine::Node* child : wheel->getChildren()) engine::log(LogTexts::kWheelChild, child->getName().c_str());

    // Must come before refreshPrompt, which compares the date fields filled here with today.
    initData();
    // The prompt is optional: if the layout has no such text, the cast gives null and
    // refreshPrompt does nothing.
    prompt_ = dynamic_cast<engine::ui::Text*>(wheel->getChildByName("txt_prompt"));
    refreshPrompt();
    engine::log(LogTexts::kWheelDays, DataUtil::diffCountData(lastSpinYear_, lastSpinMonth_, lastSpinDay_, false));

    touchListener_ = engine::EventListenerTouchOneByOne::create();
    touchListener_->setSwallowTouches(true);
    touchListener_->onTouchBegan = [this](engine::Touch* touch) { return onPress(touch); };
    touchListener_->onTouchEnded = [this](engine::Touch* touch) { onRelease(touch); };
    director.getEventDispatcher().addEventListenerWithSceneGraphPriority(touchListener_, this);
    return true;
}

void TurntableUtil::initData() {
    const std::vector<int> date = DataUtil::dateItems(StoredState::get(StoreKeys::spinTime), StoreKeys::shortDateItems);
    lastSpinYear_ = date[0];
    lastSpinMonth_ = date[1];
    lastSpinDay_ = date[2];
}

std::string TurntableUtil::paidText() { return std::to_string(kSpinPrice) + " coins to spin"; }

// Works from the cached date, not the store, so its answer is only as fresh as the last initData
// call.
bool TurntableUtil::freeSpinDue() const {
    return DataUtil::diffCountData(lastSpinYear_, lastSpinMonth_, lastSpinDay_, false) > 0;
}

void TurntableUtil::refreshPrompt() {
    if (!prompt_) return;
    // A pending spin counts as free here because chargeSpin will not charge for it again.
    const bool free = StoredState::get(StoreKeys::spinPending) || freeSpinDue();
    prompt_->setString(free ? kFreeText : paidText());
}

// Bounding boxes are expressed in the parent's space, so the touch is converted to that space
// before testing. Both buttons are children of the same wheel node, so the spin button's parent
// serves for the close button too.
engine::Vec2 TurntableUtil::toButtonSpace(engine::Touch* touch) const {
    engine::Node* space = spinButton_ ? spinButton_->getParent() : nullptr;
    return space ? space->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
}

bool TurntableUtil::hits(engine::Node* button, const engine::Vec2& point) const {
    return button && button->getBoundingBox().containsPoint(point);
}

bool TurntableUtil::onPress(engine::Touch* touch) {
    const engine::Vec2 p = toButtonSpace(touch);
    // Refusing the touch while touchable_ is false is what prevents a second charge during a spin.
    if (!touchable_ || !(hits(spinButton_.get(), p) || hits(closeButton_.get(), p))) return false;
    touchable_ = false;
    return true;
}

void TurntableUtil::onRelease(engine::Touch* touch) {
    const engine::Vec2 p = toButtonSpace(touch);
    // The release point decides the action, not the pressed button: a press on one button released
    // on the other triggers the other. After the close branch touchable_ stays false, so no
    // further press is accepted while the map opens.
    if (hits(spinButton_.get(), p)) {
        pressSpin();
    } else if (hits(closeButton_.get(), p)) {
        engine::log(LogTexts::kWheelClose);
        LevelMapRoute::openMap();
    } else {
        touchable_ = true;  // the press slid off both buttons
    }
}

TurntableUtil::SpinCharge TurntableUtil::chargeSpin() {
    if (StoredState::get(StoreKeys::spinPending)) {
        // Paid for on an earlier press but never booked (the app closed mid-spin).
        engine::log(LogTexts::kWheelPaid);
        return SpinCharge::AlreadyPaid;
    }
    engine::StoreTransaction charge;
    // Asks the store directly rather than the cached fields, so the charge does not depend on when
    // initData last ran.
    if (DataUtil::diffDaysSince(StoredState::get(StoreKeys::spinTime)) > 0) {
        engine::log(LogTexts::kWheelFree);
        DataUtil::recordTime(StoreKeys::spinTime);
        StoredState::set(StoreKeys::spinPending, true);
        charge.commit();
        return SpinCharge::Free;
    }
    engine::log(LogTexts::kWheelCharge);
    const int gold = StoredState::get(StoreKeys::goldNum);
    // The balance is checked before anything is written, so this return leaves the store group
    // empty. At a price of 2000, 1999 gold is refused and 2000 is accepted, leaving 0.
    if (gold <= kSpinPrice - 1) return SpinCharge::NotEnoughGold;
    StoredState::set(StoreKeys::goldNum, gold - kSpinPrice);
    StoredState::set(StoreKeys::spinPending, true);
    charge.commit();
    return SpinCharge::Paid;
}

void TurntableUtil::bookPrize(int prize) {
    engine::StoreTransaction booking;
    ShowGoodsLayer::bookWheelPrize(prize);
    StoredState::set(StoreKeys::spinPending, false);
    booking.commit();
}

void TurntableUtil::pressSpin() {
    switch (chargeSpin()) {
        case SpinCharge::Free:
            // A free spin has just stored a new date. Without this reload the prompt refreshed in
            // stopWheel would still offer a free spin.
            initData();
            [[fallthrough]];
        case SpinCharge::AlreadyPaid:
        case SpinCharge::Paid:
            gold_ = StoredState::get(StoreKeys::goldNum);
            startSpin();
            return;
        case SpinCharge::NotEnoughGold:
            break;
    }
    gold_ = StoredState::get(StoreKeys::goldNum);
    if (ShopLayer* shop = ShopLayer::create()) addChild(shop, kDialogZOrder);
    // No spin follows on this path, so the lock taken by onPress has to be released here; after a
    // started spin showGoods does it.
    touchable_ = true;
}

void TurntableUtil::startSpin() {
    schedule([this](float dt) { spinStep(dt); }, kSpinStep);
}

void TurntableUtil::spinStep(float dt) {
    (void)dt;
    // Worked example: the first step finds the timeline idle and, with r = 1.5, takes speed_ from
    // 5.0 to 5.0 - 0.02 - 1.5 = 3.48. About 174 further steps of 0.02 then bring it to zero. The
    // random part is taken once per spin, since the timeline is playing from then on.
    speed_ -= kSlowdownPerFrame;
    if (!timeline_->isPlaying()) {
        const double r = randomFraction() * kMaxExtraSlowdown;
        speed_ -= static_cast<float>(r);
        engine::log(LogTexts::kWheelRandom, r);
        timeline_->gotoFrameAndPlay(kSpinFirstFrame, kSpinLastFrame, true);
        return;
    }
    if (speed_ > 0.0f) {
        timeline_->setTimeSpeed(speed_);
        return;
    }
    stopWheel();
}

void TurntableUtil::stopWheel() {
    // The fraction stays below 1, so the truncated result runs from 1 to 999.
    const int draw = static_cast<int>(randomFraction() * 999 + 1);
    const int frame = timeline_->getCurrentFrame();
    engine::log(LogTexts::kWheelStop, frame, draw);
    const int rest = restFrame(frame, draw);
    if (rest != frame) {
        timeline_->gotoFrameAndPause(rest);
    } else {
        // Either branch leaves the timeline halted, which the next spin's first step relies on to
        // recognise a new spin.
        timeline_->pause();
    }
    speed_ = kRestSpeed;
    timeline_->setTimeSpeed(1.0f);
    // The order matters: the prize is read from the resting frame before the timeline is rewound
    // to 0, and it is booked before the prompt is refreshed, because the pending mark would
    // otherwise still make the prompt say the next spin is free.
    showGoods(prizeForFrame(timeline_->getCurrentFrame()));
    refreshPrompt();
    timeline_->setCurrentFrame(0);
    unschedule(kSpinStep);
}

void TurntableUtil::showGoods(int prize) {
    // Released before the early return below, so the wheel stays usable even when the goods dialog
    // cannot be made.
    touchable_ = true;
    // Booked before anything is shown: the prize and the end of the pending spin are one group.
    bookPrize(prize);
    ShowGoodsLayer* goods = ShowGoodsLayer::create();
    if (!goods) return;
    goods->setPosition(0.0f, 0.0f);
    goods->showBookedGoods(prize);
    addChild(goods, kDialogZOrder);
}
