/*
 * Builds the buy-lives dialog from its layout and runs the purchase when the refill button is
 * released. With enough gold, buy() stores full lives and the reduced gold in one transaction,
 * then refreshes the map and removes the dialog. With too little gold it opens the shop on top and
 * the dialog stays, so the player can try again. The map pointer is optional and must be set after
 * create(), because init() clears it.
 */
#include "meta/LivesLayer.h"

#include "dialogs/DialogWidgets.h"
#include "dialogs/PriceLabel.h"
#include "engine/action/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/io/StoreTransaction.h"
#include "engine/scene/Director.h"
#include "engine/ui/LayoutHelper.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Timeline.h"
#include "meta/LevelScene.h"
#include "meta/LivesUtil.h"
#include "meta/MetaDialogs.h"
#include "play/CandyUtil.h"
#include "state/StoredState.h"

using namespace engine;
using engine::ui::Widget;

namespace {
// The refill button's picture leaves room for the price right of its coin.
const Vec2 kPriceOnButton{0.55f, 0.36f};
constexpr float kPriceScale = 0.7f;
}  // namespace

LivesLayer* LivesLayer::create() { return createNode<LivesLayer>(); }

bool LivesLayer::init() {
    if (!Layer::init()) return false;
    levelScene = nullptr;

    LayerColor* dim = LayerColor::create(Color4B(0, 0, 0, DialogWidgets::kDimAlpha));
    dim->setScale(2.0f);
    addChild(dim);

    Node* root = ui::LayoutReader::createNode("Lives.csb");
    addChild(root);
    ui::Timeline* timeline = ui::LayoutReader::createTimeline("Lives.csb");
    root->runAction(timeline);
    timeline->play(0, false);

    if (Node* panel = ui::LayoutHelper::findByPath(root, "Panel_1")) {
        // A quarter turn each second, repeated without end, so a full turn takes four seconds. If
        // the layout has no such node, the dialog simply lacks the effect.
        if (Node* glow = ui::LayoutHelper::findByPath(panel, "lives_guang"))
            glow->runAction(RepeatForever::create(RotateBy::create(1.0f, 90.0f)));
        if (auto* closeButton = dynamic_cast<Widget*>(ui::LayoutHelper::findByPath(panel, "Button_2")))
            closeButton->addTouchEventListener([this](Ref* s, Widget::TouchEventType t) { close(s, t); });
        if (auto* buyButton = dynamic_cast<Widget*>(ui::LayoutHelper::findByPath(panel, "Button_1"))) {
            buyButton->addTouchEventListener([this](Ref* s, Widget::TouchEventType t) { buy(s, t, 1); });
            PriceLabel::show(buyButton, LivesUtil::kRefillPrice, kPriceOnButton, kPriceScale);
        }
    }

    // Returning true claims the touch and swallowing keeps it from listeners further down, so the
    // map under the dialog does not react to taps meant for the dialog.
    auto* swallow = EventListenerTouchOneByOne::create();
    swallow->setSwallowTouches(true);
    swallow->onTouchBegan = [](Touch*) { return true; };
    Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(swallow, this);
    return true;
}

void LivesLayer::buy(Ref* sender, Widget::TouchEventType type, int unused) {
    (void)unused;
    // The shared touch handling gets each phase of the touch, while the purchase below waits for
    // the release.
    CandyUtil::touchCallback(sender, type);
    if (type != Widget::TouchEventType::Ended) return;
    const int gold = StoredState::get(StoreKeys::goldNum);
    // Gold equal to the price is enough and leaves 0.
    if (gold >= LivesUtil::kRefillPrice) {
        // The lives and the price are one group: never paid without the lives, nor the reverse.
        engine::StoreTransaction refill;
        LivesUtil::storeFull();
        StoredState::set(StoreKeys::goldNum, gold - LivesUtil::kRefillPrice);
        refill.commit();
        // The map is refreshed only after the commit, and before the removal, since no member may
        // be used once the dialog is gone.
        if (levelScene) {
            levelScene->updateGold();
            levelScene->setLivesFull();
        }
        removeFromParentAndCleanup(true);
        return;
    }
    MetaDialogs::openShop(this, levelScene);
}

void LivesLayer::close(Ref* sender, Widget::TouchEventType type) {
    CandyUtil::touchCallback(sender, type);
    if (type != Widget::TouchEventType::Ended) return;
    removeFromParentAndCleanup(true);
}
