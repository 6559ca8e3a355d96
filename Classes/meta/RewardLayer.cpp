/*
 * Shows the check-in calendar, collects the next day and previews prizes. The stored "record_id"
 * is the number of days collected, which is also the index of the next cell; init() reads it once
 * to place the panda and mark the earlier cells. getReward() books the prize first, and only then
 * do the walk and the pop-up present it. Previews run apart from this, through the touch listener:
 * pressing a cell fades the preview box in, releasing fades it out, and nothing is stored.
 */
#include "meta/RewardLayer.h"

#include <string>

#include "dialogs/DialogWidgets.h"
#include "dialogs/ShowGoodsLayer.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/io/StoreTransaction.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Timeline.h"
#include "state/StoredState.h"

#include "meta/LevelScene.h"

namespace {
constexpr int kDialogZOrder = 10;
}  // namespace

// Takes the index from 0, not the day number: index 5 is day 6. markCollected() leaves these cells
// as they are.
bool RewardLayer::isSpecialDay(int index) {
    return index == 5 || index == 10 || index == 18 || index == 22 || index == 26;
}

RewardLayer* RewardLayer::create() { return engine::createNode<RewardLayer>(); }

bool RewardLayer::init() {
    if (!engine::Layer::init()) return false;
    auto* dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, DialogWidgets::kDimAlpha));
    dim->setScale(2.0f);
    addChild(dim);

    engine::Node* root = engine::ui::LayoutReader::createNode("Reward.csb");
    addChild(root);
    engine::ui::Timeline* timeline = engine::ui::LayoutReader::createTimeline("Reward.csb");
    root->runAction(timeline);
    timeline->play(0, false);

    // The cells, the panda, the close button and the preview box all hang on this node, so their
    // positions share one coordinate space.
    board_ = root->findDescendant("bg_qiandao");
    if (!board_) board_ = root;  // a broken layout still shows what it has
    previewBox_ = engine::ui::LayoutReader::createNode("BoxShow.csb");
    board_->addChild(previewBox_.get(), kDialogZOrder);
    previewBox_->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    previewBox_->setOpacity(0);

    if (auto* closeButton = dynamic_cast<engine::ui::Button*>(board_->getChildByName("Button_2"))) {
        closeButton->addClickEventListener([this](engine::Ref* sender) { close(sender); });
    }
    // The layout names count from 1 and the array from 0: cells_[0] is "rw1" and cells_[26] is
    // "rw27". A missing or non-sprite cell stays null, so users of a cell check it first.
    for (int i = 0; i < kDays; ++i) {
        cells_[i] = dynamic_cast<engine::Sprite*>(board_->getChildByName("rw" + std::to_string(i + 1)));
    }

    touchListener_ = engine::EventListenerTouchOneByOne::create();
    touchListener_->setSwallowTouches(true);
    touchListener_->onTouchBegan = [this](engine::Touch* touch) { return onPreviewDown(touch); };
    touchListener_->onTouchEnded = [this](engine::Touch* touch) { onPreviewUp(touch); };
    engine::Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(touchListener_, this);

    collected_ = StoredState::get(StoreKeys::recordId);
    // A finished cycle opens as an empty calendar, and the next collection books index 0 and
    // stores 1.
    if (collected_ == kDays) collected_ = 0;
    if (collected_ < 0 || collected_ > kDays) collected_ = 0;  // never written so; start a cycle

    panda_ = board_->getChildByName("rw_panda");
    // The panda starts on the last collected day: with 9 days collected it stands over cell 8 and
    // cells 0 to 8 are marked. With none collected it waits over cell 0.
    if (panda_) panda_->setPosition(pandaSpotOver(collected_ > 0 ? collected_ - 1 : 0));
    for (int i = 0; i < collected_; ++i) markCollected(i);

    addAdEvent(UA_SHOW_ADMOB_I_WIN, "");
    return true;
}

engine::Sprite* RewardLayer::getCell(int index) const {
    return index >= 0 && index < kDays ? cells_[index].get() : nullptr;
}

engine::Vec2 RewardLayer::pandaSpotOver(int index) const {
    engine::Sprite* cell = getCell(index);
    return cell ? cell->getPosition() + engine::Vec2(0.0f, kPandaLift) : engine::Vec2();
}

void RewardLayer::markCollected(int index) {
    engine::Sprite* cell = getCell(index);
    if (cell && !isSpecialDay(index)) cell->setSpriteFrame(kCollectedFrame);
}

void RewardLayer::getReward(LevelScene* map) {
    const int index = collected_;
    // The prize is booked together with the advance of "record_id": closing the calendar during
    // the panda's walk must not lose the day. The walk and the pop-up only show it.
    bookDay(index);
    if (map) map->updateGold();

    // On the first day the panda already stands over cell 0, so there is nothing to walk and the
    // prize appears at once.
    if (index > 0 && panda_) {
        // The panda is the calendar's child, and the calendar sits on the map: closing either
        // stops this walk, so the callback never outlives them.
        panda_->runAction(engine::Sequence::create({
            engine::MoveTo::create(kWalkSeconds, pandaSpotOver(index)),
            engine::CallFunc::create([this, index, map] {
                markCollected(index);
                showPrize(index, map);
            }),
        }));
    } else {
        showPrize(index, map);
    }
}

void RewardLayer::bookDay(int index) {
    engine::StoreTransaction day;
    // Both writes belong to one transaction; otherwise a prize could be stored without its day,
    // and the same day could be collected again.
    ShowGoodsLayer::bookDailyReward(index);
    StoredState::set(StoreKeys::recordId, index + 1);
    day.commit();
}

void RewardLayer::showPrize(int index, LevelScene* map) {
    ShowGoodsLayer* goods = ShowGoodsLayer::create();
    // The prize is already booked, so failing here costs only the pop-up.
    if (!goods) return;
    goods->setPosition(0.0f, 0.0f);
    goods->setLevelScene(map);
    goods->showBookedGoods2(index);
    addChild(goods, kDialogZOrder);
}

void RewardLayer::seeReward(int index) {
    const ShowGoodsLayer::Prize prize = ShowGoodsLayer::dailyPrize(index);
    if (!prize.key || !previewBox_) return;
    if (auto* goods = dynamic_cast<engine::Sprite*>(previewBox_->getChildByName("goods"))) {
        goods->setSpriteFrame(prize.picture);
    }
}

bool RewardLayer::onPreviewDown(engine::Touch* touch) {
    // Bounding boxes are in the parent's space, so the touch has to be converted to the board's
    // space before the comparison.
    const engine::Vec2 p = board_->convertToNodeSpace(touch->getLocation());
    for (int i = 0; i < kDays; ++i) {
        engine::Sprite* cell = cells_[i].get();
        if (!cell || !cell->getBoundingBox().containsPoint(p)) continue;
        seeReward(i);
        previewBox_->runAction(engine::Sequence::create({
            engine::MoveTo::create(0.05f, cell->getPosition() + engine::Vec2(30.0f, 30.0f)),
            engine::FadeIn::create(0.25f),
        }));
    }
    // The touch is claimed even when it hits no cell, which keeps it from the map below.
    return true;
}

void RewardLayer::onPreviewUp(engine::Touch* touch) {
    (void)touch;
    previewBox_->runAction(engine::FadeOut::create(0.3f));
}

void RewardLayer::close(engine::Ref* sender) {
    (void)sender;
    engine::RefPtr<RewardLayer> keep(this);  // removing may free the calendar
    removeFromParent();
}
