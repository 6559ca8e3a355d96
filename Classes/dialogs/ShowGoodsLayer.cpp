/*
 * Shows a won prize in a pop-up over a dimmed screen and pays prizes into the stored counters. A
 * wheel type or daily index is looked up in a fixed table, and the Prize found there drives both
 * booking and picture. The show methods start with showPopUp, which loads the layout and finds the
 * sprite that the later steps change. Showing and booking are separate steps, so a caller can pay
 * first through the static book methods and then use the "Booked" variants, which leave the
 * counters alone. The layer ends itself, either when a touch is released or when its action
 * sequence runs out.
 */
#include "dialogs/ShowGoodsLayer.h"

#include <cstdio>

#include "app/LogTexts.h"
#include "dialogs/DialogWidgets.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Timeline.h"
#include "meta/LevelScene.h"
#include "state/StoredState.h"

namespace {

using Prize = ShowGoodsLayer::Prize;

// Type n sits at index n - 1, and its picture is named "n.png". showWheelPrize builds that name
// from the type instead of reading the picture field, so reordering rows or renaming a picture
// here needs a matching change there.
const Prize kWheelPrizes[] = {
    {&StoreKeys::effLightning, 1, "1.png", "eff_ln"},     // 1
    {&StoreKeys::effChangeColor, 2, "2.png", "eff_cc2"},  // 2
    {&StoreKeys::effFireball, 1, "3.png", "eff_fb"},      // 3
    {&StoreKeys::goldNum, 1000, "4.png", "1000"},         // 4
    {&StoreKeys::effChangeColor, 3, "5.png", "eff_cc3"},  // 5
    {&StoreKeys::goldNum, 5000, "6.png", "5000"},         // 6
    {&StoreKeys::effLightning, 3, "7.png", "eff_ln3"},    // 7
    {&StoreKeys::effFireball, 2, "8.png", "eff_fb2"},     // 8
};

// The daily prizes repeat a few kinds; each day names one of them.
const Prize kGold1000{&StoreKeys::goldNum, 1000, "4.png", ""};
const Prize kLightning1{&StoreKeys::effLightning, 1, "1.png", ""};
const Prize kChangeColor2{&StoreKeys::effChangeColor, 2, "2.png", ""};
const Prize kFireball1{&StoreKeys::effFireball, 1, "3.png", ""};
const Prize kChangeColor3{&StoreKeys::effChangeColor, 3, "5.png", ""};
const Prize kGold5000{&StoreKeys::goldNum, 5000, "6.png", ""};
const Prize kLightning3{&StoreKeys::effLightning, 3, "7.png", ""};
const Prize kGold10000{&StoreKeys::goldNum, 10000, "9.png", ""};
const Prize kFireball3{&StoreKeys::effFireball, 3, "8.png", ""};
const Prize kGold15000{&StoreKeys::goldNum, 15000, "10.png", ""};
const Prize kLightning5{&StoreKeys::effLightning, 5, "12.png", ""};
const Prize kFireball5{&StoreKeys::effFireball, 5, "13.png", ""};
const Prize kGold25000{&StoreKeys::goldNum, 25000, "11.png", ""};

// The array size is fixed by kDailyDays, so a shorter list would still compile but leave null
// pointers at its end, which dailyPrize dereferences. Indexes are 0-based: index 10, the eleventh
// entry, gives 10000 gold.
const Prize* const kDailyPrizes[ShowGoodsLayer::kDailyDays] = {
    &kGold1000,   &kLightning1,   &kChangeColor2, &kFireball1,  &kChangeColor3, &kGold5000,  // 0..5
    &kLightning1, &kChangeColor2, &kFireball1,    &kLightning3, &kGold10000,    &kGold1000,  // 6..11
    &kLightning1, &kChangeColor2, &kGold1000,     &kLightning3, &kFireball3,    &kGold5000,  // 12..17
    &kGold15000,  &kChangeColor3, &kLightning3,   &kFireball3,  &kGold15000,    &kGold5000,  // 18..23
    &kLightning5, &kFireball5,    &kGold25000,                                               // 24..26
};

// Dereferences the key, so callers must first rule out the empty Prize; both book methods do.
void addToStore(const Prize& prize) { StoredState::add(*prize.key, prize.amount); }

}  // namespace

ShowGoodsLayer::Prize ShowGoodsLayer::wheelPrize(int type) {
    // The default Prize has a null key, which is what callers test to tell "no such prize" from a
    // real one.
    if (type < 1 || type > 8) return Prize{};
    return kWheelPrizes[type - 1];
}

ShowGoodsLayer::Prize ShowGoodsLayer::dailyPrize(int index) {
    if (index < 0 || index >= kDailyDays) return Prize{};
    return *kDailyPrizes[index];
}

ShowGoodsLayer* ShowGoodsLayer::create() { return engine::createNode<ShowGoodsLayer>(); }

bool ShowGoodsLayer::init() {
    if (!engine::Layer::init()) return false;
    auto* dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, DialogWidgets::kDimAlpha));
    dim->setScale(2.0f);
    addChild(dim);

    engine::Director& director = engine::Director::instance();
    visibleSize_ = director.getVisibleSize();
    visibleOrigin_ = director.getVisibleOrigin();

    touchListener_ = engine::EventListenerTouchOneByOne::create();
    touchListener_->setSwallowTouches(true);
    // Claims a touch wherever it lands, so letting go anywhere on the screen closes the pop-up
    // early.
    touchListener_->onTouchBegan = [](engine::Touch*) { return true; };
    touchListener_->onTouchEnded = [this](engine::Touch*) {
        engine::RefPtr<ShowGoodsLayer> keep(this);  // removing may free the layer
        removeFromParent();
    };
    director.getEventDispatcher().addEventListenerWithSceneGraphPriority(touchListener_, this);
    return true;
}

void ShowGoodsLayer::showPopUp() {
    engine::Node* root = engine::ui::LayoutReader::createNode("showgoods.csb");
    root->setPosition(visibleOrigin_ + engine::Vec2(visibleSize_.width / 2, visibleSize_.height / 2));
    // The cast gives null when the child is absent or is not a Sprite, so users of goodsSprite_
    // test it before setting a frame.
    goodsSprite_ = dynamic_cast<engine::Sprite*>(root->getChildByName("goods"));

    engine::ui::Timeline* timeline = engine::ui::LayoutReader::createTimeline("showgoods.csb");
    timeline->setTimeSpeed(0.5f);
    root->runAction(timeline);
    timeline->play(0, true);
    addChild(root);
    // Starts at nothing so that ScaleTo below makes the pop-up grow into view.
    root->setScale(0.0f);

    // Left untouched, the pop-up lasts 0.2 + 0.5 + 2.0 + 0.5 = 3.2 seconds before the callback
    // removes the layer.
    root->runAction(engine::Sequence::create({
        engine::DelayTime::create(0.2f),
        engine::ScaleTo::create(0.5f, 1.0f),
        engine::DelayTime::create(2.0f),
        engine::FadeOut::create(0.5f),
        engine::CallFunc::create([this] {
            // Holds a reference until the callback returns, since the removal may drop the last
            // other one while this lambda is still running.
            engine::RefPtr<ShowGoodsLayer> keep(this);
            removeFromParent();
        }),
    }));
}

void ShowGoodsLayer::showWheelPrize(int type) {
    engine::log(LogTexts::kGoodsType, type);
    showPopUp();
    char frame[16];
    // Sixteen bytes hold the longest int: "-2147483648" has 11 characters, ".png" 4, and the
    // terminator 1.
    std::snprintf(frame, sizeof frame, "%d.png", type);
    if (goodsSprite_) goodsSprite_->setSpriteFrame(frame);
}

void ShowGoodsLayer::showGoods(int type) {
    showWheelPrize(type);
    recordEffectNum(type);
}

// Reports the prize but must not go through recordEffectNum, which would add the amount a second
// time.
void ShowGoodsLayer::showBookedGoods(int type) {
    showWheelPrize(type);
    const Prize prize = wheelPrize(type);
    if (prize.key) addAdEvent(UA_BONUS_ITEM, prize.info);
}

void ShowGoodsLayer::showGoods2(int index) {
    showPopUp();
    // The sprite exists only after showPopUp, so the pop-up has to come before the booking call
    // that sets the picture.
    recordEffectNum2(index, goodsSprite_.get());
}

void ShowGoodsLayer::showBookedGoods2(int index) {
    showPopUp();
    const Prize prize = dailyPrize(index);
    if (prize.key && goodsSprite_) goodsSprite_->setSpriteFrame(prize.picture);
    refreshMapGold();
}

void ShowGoodsLayer::recordEffectNum(int type) {
    if (bookWheelPrize(type)) addAdEvent(UA_BONUS_ITEM, wheelPrize(type).info);
}

bool ShowGoodsLayer::bookWheelPrize(int type) {
    const Prize prize = wheelPrize(type);
    if (!prize.key) return false;
    addToStore(prize);
    return true;
}

// Keeps no record of what was given: a second call with the same index adds the amount again, so
// the caller must call it once per reward. Index 5, for example, adds 5000 to goldNum.
bool ShowGoodsLayer::bookDailyReward(int index) {
    const Prize prize = dailyPrize(index);
    if (!prize.key) return false;
    addToStore(prize);
    return true;
}

void ShowGoodsLayer::recordEffectNum2(int index, engine::Sprite* goodsSprite) {
    // The booking stands left of the &&, so a missing sprite costs the picture but not the prize.
    // Swapping the operands would change that.
    if (bookDailyReward(index) && goodsSprite) goodsSprite->setSpriteFrame(dailyPrize(index).picture);
    refreshMapGold();
}

void ShowGoodsLayer::refreshMapGold() {
    // Null until setLevelScene is called; without a map the refresh is skipped.
    if (levelScene_) levelScene_->updateGold();
}
