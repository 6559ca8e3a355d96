#include "meta/MetaDialogs.h"

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "level/MapUtils.h"
#include "meta/LevelScene.h"

// The three screens are built alongside the map; until one is in the tree its opener logs.
#if __has_include("meta/ShopLayer.h")
#include "meta/ShopLayer.h"
#define QUORVEL_HAS_SHOP 1
#elif __has_include("dialogs/ShopLayer.h")
#include "dialogs/ShopLayer.h"
#define QUORVEL_HAS_SHOP 1
#endif

#if __has_include("meta/RewardLayer.h")
#include "meta/RewardLayer.h"
#define QUORVEL_HAS_REWARD 1
#elif __has_include("dialogs/RewardLayer.h")
#include "dialogs/RewardLayer.h"
#define QUORVEL_HAS_REWARD 1
#endif

#if __has_include("meta/TurntableUtil.h")
#include "meta/TurntableUtil.h"
#define QUORVEL_HAS_WHEEL 1
#elif __has_include("dialogs/TurntableUtil.h")
#include "dialogs/TurntableUtil.h"
#define QUORVEL_HAS_WHEEL 1
#endif

namespace {
constexpr int kDialogZOrder = 10;
}

engine::Node* MetaDialogs::openShop(engine::Node* parent, LevelScene* map) {
    if (!parent) return nullptr;
#ifdef QUORVEL_HAS_SHOP
    ShopLayer* shop = ShopLayer::create();
    if (!shop) return nullptr;
    shop->setLevelScene(map);
    parent->addChild(shop, kDialogZOrder);
    return shop;
#else
    (void)map;
    engine::log("the shop is not part of this build; nothing opened");
    return nullptr;
#endif
}

engine::Node* MetaDialogs::openRewardCalendar(LevelScene* map, bool collect) {
    if (!map) return nullptr;
#ifdef QUORVEL_HAS_REWARD
    RewardLayer* calendar = RewardLayer::create();
    if (!calendar) return nullptr;
    calendar->setScale(MapUtils::getScale());
    map->addChild(calendar, kDialogZOrder);
    if (collect) calendar->getReward(map);
    return calendar;
#else
    (void)collect;
    engine::log("the daily calendar is not part of this build; nothing opened");
    return nullptr;
#endif
}

engine::Scene* MetaDialogs::createWheelScene() {
#ifdef QUORVEL_HAS_WHEEL
    return TurntableUtil::createScene();
#else
    engine::log("the lucky wheel is not part of this build; nothing opened");
    return nullptr;
#endif
}

bool MetaDialogs::hasShop() {
#ifdef QUORVEL_HAS_SHOP
    return true;
#else
    return false;
#endif
}

bool MetaDialogs::hasRewardCalendar() {
#ifdef QUORVEL_HAS_REWARD
    return true;
#else
    return false;
#endif
}

bool MetaDialogs::hasWheel() {
#ifdef QUORVEL_HAS_WHEEL
    return true;
#else
    return false;
#endif
}
