// MetaShopScenario.h -- shared set-up for the shop, wheel, calendar and goods-display scenarios:
// the sheets their pictures come from (so buttons have their sizes and can be hit), the
// Java-side double, a level-map builder that records that the map was asked for, and taps on
// widgets by their centre.
#pragma once

#include <string>
#include <vector>

#include "dialogs/LevelMapRoute.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LayoutHelper.h"
#include "state/StoredState.h"
#include "support/FakeJavaSide.h"
#include "support/GameFixture.h"
#include "support/MapRouteStandIn.h"

namespace meta_shop_test {

// A fixture base that works over GameFixture or any fixture derived from it.
template <typename Base> class MetaShopScenarioOver : public Base {
protected:
    static constexpr const char* kMapStandIn = testing_support::MapRouteStandIn::kName;

    void SetUp() override {
        Base::SetUp();
        for (const char* sheet : {"shop.plist", "spin.plist", "resourse.plist", "pic.plist", "level.plist"})
            engine::SpriteFrameCache::instance().addSpriteFramesWithFile(sheet);
        testing_support::MapRouteStandIn::install(mapRequests);
    }
    void TearDown() override {
        testing_support::MapRouteStandIn::uninstall();
        Base::TearDown();
    }

    // A running scene with one empty full-screen layer to open dialogs on.
    engine::Layer* runHost() {
        engine::Scene* scene = engine::Scene::create();
        engine::Layer* host = engine::Layer::create();
        scene->addChild(host);
        engine::Director::instance().runWithScene(scene);
        this->stepFrames(1);
        return host;
    }

    static engine::Vec2 centreOf(engine::Node* node) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    }
    void tapNode(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        this->tap(centreOf(node));
        this->stepFrames(1);
    }
    static std::string pictureOf(engine::Node* node) {
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        return sprite ? sprite->getPictureName() : "<not a sprite>";
    }

    std::vector<std::string> sentEvents() const {
        std::vector<std::string> out;
        for (const auto& m : java.sent()) out.push_back(m.param("eventcode"));
        return out;
    }
    const testing_support::FakeJavaSide::Message* findSent(const std::string& eventCode) const {
        for (const auto& m : java.sent())
            if (m.param("eventcode") == eventCode) return &m;
        return nullptr;
    }
    static std::string buyAnswer(int sku, int result) {
        return "{\"buyCallBack\":{\"resultCode\":" + std::to_string(result) + ",\"sku\":" + std::to_string(sku) + "}}";
    }

    // Counts children of parent that are of type T.
    template <typename T> static int countChildren(engine::Node* parent) {
        int n = 0;
        for (engine::Node* c : parent->getChildren()) n += dynamic_cast<T*>(c) != nullptr;
        return n;
    }
    template <typename T> static T* childOfType(engine::Node* parent) {
        for (engine::Node* c : parent->getChildren())
            if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }

    testing_support::FakeJavaSide java;
    std::vector<LevelMapRoute::Request> mapRequests;
};

using MetaShopScenario = MetaShopScenarioOver<testing_support::GameFixture>;

}  // namespace meta_shop_test
