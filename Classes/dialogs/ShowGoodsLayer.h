// ShowGoodsLayer.h -- the pop-up that shows a won prize (a lucky-wheel prize or a daily reward)
// and books it into the store.
#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Layer.h"
#include "social/QuorvelUtil.h"
#include "state/StoreKeys.h"

namespace engine {
class Sprite;
}
class LevelScene;

class ShowGoodsLayer : public engine::Layer, public QuorvelUtil {
public:
    // What a prize gives: one stored counter raised by an amount.
    struct Prize {
        const IntKey* key = nullptr;  // null: no such prize
        int amount = 0;
        const char* picture = "";  // sprite frame of the prize picture
        const char* info = "";     // "bonusitem" info (wheel prizes only)
    };
    // Wheel prize types 1..8 and daily reward indexes 0..26; anything else is an empty Prize.
    static Prize wheelPrize(int type);
    static Prize dailyPrize(int index);
    static constexpr int kDailyDays = 27;

    static ShowGoodsLayer* create();

    // The map whose gold display is refreshed after a daily reward; not owned: the display is
    // always shown inside the map (or a dialog on it), so the map outlives it.
    void setLevelScene(LevelScene* levelScene) { levelScene_ = levelScene; }

    // Shows and books a wheel prize (type 1..8).
    void showGoods(int type);
    // Shows a wheel prize that the caller has already booked with bookWheelPrize, and reports it.
    void showBookedGoods(int type);
    // Shows and books a daily reward (index 0..26).
    void showGoods2(int index);
    // Shows a daily reward that the caller has already booked with bookDailyReward, so that
    // closing the calendar early can never lose it.
    void showBookedGoods2(int index);

    // Adds the wheel prize to the store and reports "bonusitem"; a type outside 1..8 does nothing.
    void recordEffectNum(int type);
    // The store part of recordEffectNum. Returns whether anything was booked.
    static bool bookWheelPrize(int type);
    // Adds the daily prize to the store and sets the picture; an index above 26 does nothing.
    void recordEffectNum2(int index, engine::Sprite* goodsSprite);
    // The store part of recordEffectNum2, for callers that book before anything is shown.
    // Returns whether anything was booked.
    static bool bookDailyReward(int index);

    // The prize picture of the layout, once a show operation has run; null before.
    engine::Sprite* getGoodsSprite() const { return goodsSprite_.get(); }

    bool init() override;

protected:
    ShowGoodsLayer() = default;
    template <typename T, typename... A> friend T* engine::createNode(A&&...);

private:
    // Loads "showgoods.csb", runs its timeline and the pop-up sequence that ends the layer.
    void showPopUp();
    // The pop-up with the picture of wheel prize `type` ("<type>.png").
    void showWheelPrize(int type);
    void refreshMapGold();

    LevelScene* levelScene_ = nullptr;
    engine::Size visibleSize_;
    engine::Vec2 visibleOrigin_;
    engine::RefPtr<engine::Sprite> goodsSprite_;
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;
};
