// ShopLayer.h -- the gold shop: four gold packs whose payment the Java side carries out. A pack
// button sends the purchase request; the answer ("BuyCallBack" on this shop's group) adds the
// coins, reports the sale, flies five coins to the top bar and refreshes the opener's gold.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Layer.h"
#include "meta/ShopPrices.h"
#include "social/QuorvelUtil.h"

namespace engine {
class Ref;
}
class LevelScene;
class PlayScene;

class ShopLayer : public engine::Layer, public QuorvelUtil {
public:
    static constexpr int kPackCount = 4;
    // Coins of pack 1..4; 0 for any other number.
    static int packCoins(int pack);
    // The name of pack 1..4's button in "Panel_1"; "" for any other number.
    static const char* packButtonName(int pack);

    static ShopLayer* create();
    // Adds pack's coins to the stored gold (saturating at StoreKeys::kCounterMax), as one store
    // group.
    static void creditPurchase(int pack);

    // The opener's screens. Not owned: the opener adds the shop to itself (or to a dialog of its
    // own), so both outlive the shop.
    void setLevelScene(LevelScene* levelScene) { levelScene_ = levelScene; }
    void setPlayScene(PlayScene* playScene) { playScene_ = playScene; }
    // When set, closing the shop resumes the play scene (opened from a power-up during play).
    void setIsPause(bool resume) { resumeOnClose_ = resume; }

    // Click handler of a pack button: asks the Java side to sell pack 1..4.
    void buy(engine::Ref* sender, int pack);
    // Click handler of "Button_2".
    void close(engine::Ref* sender);
    // The purchase answer; result 1 means paid. Paid once per order sent (PurchaseOrders); an
    // answer that comes after the shop closed is paid there.
    void getBuyResult(int sku, int result) override;

    bool init() override;

protected:
    ShopLayer() = default;
    template <typename T, typename... A> friend T* engine::createNode(A&&...);

private:
    void flyCoins(int sku, bool soundOn);
    // The Java side's answer to the price request: each pack's button shows its price.
    void showPrices(const std::string& answerText);

    LevelScene* levelScene_ = nullptr;
    PlayScene* playScene_ = nullptr;
    bool resumeOnClose_ = false;
    // Closed but not yet freed: answers are still paid (PurchaseOrders), with nothing shown.
    bool closed_ = false;
    ShopPrices prices_;
    engine::Node* layoutRoot_ = nullptr;  // "Shop.csb", a child: lives as long as the shop
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;
};
