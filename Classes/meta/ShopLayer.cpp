/*
 * Runs the gold shop from a tap on a pack to the coins in the store. A tap only counts a pending
 * order and sends a request; gold is added when getBuyResult() receives a paid answer that matches
 * such an order. The gold is committed before anything is shown, so the flying coins and the
 * refreshed displays are decoration. The opener's screens are optional and must be set after
 * create(), because init() clears them.
 */
#include "meta/ShopLayer.h"

#include "app/LogTexts.h"
#include "app/SoundEffect.h"
#include "dialogs/DialogWidgets.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/io/StoreTransaction.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutHelper.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Timeline.h"
#include "meta/LevelScene.h"
#include "play/CandyUtil.h"
#include "play/PlayScene.h"
#include "play/ui/PlayLayer.h"
#include "state/StoredState.h"

namespace {

// This table and the one below run in parallel: pack n uses index n - 1 in both, so pack 2 is
// 10000 coins on "Button_3_Copy". Reordering one alone would sell the wrong amount.
const int kCoins[ShopLayer::kPackCount] = {5000, 10000, 30000, 150000};
const char* const kButtons[ShopLayer::kPackCount] = {"Button_3", "Button_3_Copy", "Button_3_Copy_0", "Button_3_Copy_1"};
bool isPack(int pack) { return pack >= 1 && pack <= ShopLayer::kPackCount; }
}  // namespace

int ShopLayer::packCoins(int pack) { return isPack(pack) ? kCoins[pack - 1] : 0; }
const char* ShopLayer::packButtonName(int pack) { return isPack(pack) ? kButtons[pack - 1] : ""; }

ShopLayer* ShopLayer::create() { return engine::createNode<ShopLayer>(); }

bool ShopLayer::init() {
    if (!engine::Layer::init()) return false;
    levelScene_ = nullptr;
    playScene_ = nullptr;
    resumeOnClose_ = false;

    auto* dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, DialogWidgets::kDimAlpha));
    dim->setScale(2.0f);
    addChild(dim);

    engine::Node* root = engine::ui::LayoutReader::createNode("Shop.csb");
    addChild(root);
    engine::ui::Timeline* timeline = engine::ui::LayoutReader::createTimeline("Shop.csb");
    root->runAction(timeline);
    // The opening frames 0 to 20 play once; the callback then hands over to frames 30 to 150,
    // which repeat.
    timeline->gotoFrameAndPlay(0, 20, false);
    engine::ui::Timeline* loop = timeline;  // the action lives as long as the layout root
    timeline->setLastFrameCallFunc([loop] {
        loop->clearLastFrameCallFunc();
        loop->gotoFrameAndPlay(30, 150, true);
    });

    engine::Node* panel = engine::ui::LayoutHelper::findByPath(root, "Panel_1");
    if (auto* closeButton =
            dynamic_cast<engine::ui::Button*>(engine::ui::LayoutHelper::findByPath(panel, "Button_2"))) {
        closeButton->addClickEventListener([this](engine::Ref* sender) { close(sender); });
    }
    for (int pack = 1; pack <= kPackCount; ++pack) {
        auto* button =
            dynamic_cast<engine::ui::Button*>(engine::ui::LayoutHelper::findByPath(panel, kButtons[pack - 1]));
        // The pack number is captured by value, so each button keeps its own number after the loop
        // has moved on.
        if (button) button->addClickEventListener([this, pack](engine::Ref* sender) { buy(sender, pack); });
    }

    touchListener_ = engine::EventListenerTouchOneByOne::create();
    touchListener_->setSwallowTouches(true);
    touchListener_->onTouchBegan = [](engine::Touch*) { return true; };
    engine::Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(touchListener_, this);

    addAdEvent(UA_HIDE_ADMOB_B, "");
    addAdEvent(UA_HIDE_ADMOB_BP, "");
    addAdEvent(UA_UNMAPPED_38, "");
    addAdEvent(UA_SHOW_ADMOB_BM, "");
    return true;
}

void ShopLayer::buy(engine::Ref* sender, int pack) {
    (void)sender;
    if (!isPack(pack)) return;
    // Counted per pack, not flagged: two taps on pack 2 leave pending_[1] at 2, so two answers can
    // be accepted.
    ++pending_[pack - 1];
    addBuyEvent(engine::Value(pack));
}

void ShopLayer::creditPurchase(int pack) {
    engine::StoreTransaction credit;
    StoredState::set(StoreKeys::goldNum, StoredState::get(StoreKeys::goldNum) + packCoins(pack));
    credit.commit();
}

void ShopLayer::getBuyResult(int sku, int result) {
    engine::log(LogTexts::kShopAnswer, sku, result);
    engine::log(LogTexts::kShopRule);
    engine::log(LogTexts::kShopSku, sku);
    engine::log(LogTexts::kShopResult, result);
    engine::log(LogTexts::kShopRule);

    // A shop that was closed but not yet freed keeps its registrations for a moment; it must not
    // sell any more.
    if (closed_) {
        engine::log("ShopLayer: purchase answer after the shop closed; ignored");
        return;
    }
    // The range test must come first, because it guards the array index in the second test.
    if (!isPack(sku) || pending_[sku - 1] == 0) {
        engine::log("ShopLayer: purchase answer for pack %d, which this shop did not ask for; ignored", sku);
        return;
    }
    // The order is used up whatever the result, so after a failed payment a new tap is needed
    // before another answer counts.
    --pending_[sku - 1];
    if (result != 1) return;

    creditPurchase(sku);
    addAdEvent(UA_BUY_GOODS_WIN, CandyUtil::int2str(sku));

    const bool soundOn = SoundEffect::enabled();
    // flyCoins() uses the map without a null test in its callbacks, so this check is what allows
    // the call.
    if (levelScene_) flyCoins(sku, soundOn);
    if (playScene_) {
        if (PlayLayer* display = playScene_->getPlayLayer()) display->setGoldNum();
    }
}

void ShopLayer::flyCoins(int sku, bool soundOn) {
    LevelScene* map = levelScene_;
    // Coin i leaves after i * 0.1 seconds, flies for 0.4 and fades for 0.3, so the callbacks run
    // from 0.7 to 1.1 seconds. The full amount is already stored by then; no coin carries a share
    // of it.
    for (int i = 0; i < 5; ++i) {
        auto* coin = engine::Sprite::createWithSpriteFrameName("shop_gold.png");
        // The start height follows the pack's row: pack 1 gives 745 and pack 4 gives 403, 114
        // units lower per pack.
        coin->setPosition(200.0f, 859.0f - 114.0f * static_cast<float>(sku));
        addChild(coin, 10);
        // The coins are the shop's children: closing the shop stops their actions, so the map
        // (an ancestor of the shop) is alive whenever a callback runs.
        coin->runAction(engine::Sequence::create({
            engine::DelayTime::create(static_cast<float>(i) * 0.1f),
            engine::MoveTo::create(0.4f, engine::Vec2(450.0f, 1240.0f)),
            engine::FadeOut::create(0.3f),
            engine::CallFunc::create([map, soundOn] {
                map->updateGold();
                SoundEffect::playIf(soundOn, "sound/coin.wav");
            }),
            engine::RemoveSelf::create(),
        }));
        // Runs beside the sequence, not inside it, so the shrinking starts at once and does not
        // wait for the coin's delay.
        coin->runAction(engine::ScaleTo::create(0.4f, 0.8f));
    }
}

void ShopLayer::close(engine::Ref* sender) {
    (void)sender;
    closed_ = true;
    if (playScene_ && resumeOnClose_) playScene_->setIsPause(true);
    engine::RefPtr<ShopLayer> keep(this);  // removing may free the shop
    removeFromParent();
}
