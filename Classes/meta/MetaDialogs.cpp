/*
 * Creates the shop, the calendar and the wheel scene for callers that need not know their classes.
 * Both dialogs are attached to a parent that then owns them, and a failed creation yields null
 * with nothing attached.
 */
#include "meta/MetaDialogs.h"

#include "engine/scene/Scene.h"
#include "level/MapUtils.h"
#include "meta/LevelScene.h"
#include "meta/RewardLayer.h"
#include "meta/ShopLayer.h"
#include "meta/TurntableUtil.h"

namespace {
constexpr int kDialogZOrder = 10;
}

engine::Node* MetaDialogs::openShop(engine::Node* parent, LevelScene* map) {
    if (!parent) return nullptr;
    ShopLayer* shop = ShopLayer::create();
    if (!shop) return nullptr;
    shop->setLevelScene(map);
    parent->addChild(shop, kDialogZOrder);
    return shop;
}

engine::Node* MetaDialogs::openRewardCalendar(LevelScene* map, bool collect) {
    if (!map) return nullptr;
    RewardLayer* calendar = RewardLayer::create();
    if (!calendar) return nullptr;
    calendar->setScale(MapUtils::getScale());
    map->addChild(calendar, kDialogZOrder);
    // Collecting comes after addChild, so the panda's walk starts on a calendar already in the
    // map.
    if (collect) calendar->getReward(map);
    return calendar;
}

engine::Scene* MetaDialogs::createWheelScene() { return TurntableUtil::createScene(); }
