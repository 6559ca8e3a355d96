// MapRouteStandIn.h -- for the scenario tests: when a dialog opens the level map, an empty scene
// named kName is shown in its place and the request is recorded, so a test can tell where the
// dialog sent the player without building the whole map.
#pragma once

#include <vector>

#include "dialogs/LevelMapRoute.h"
#include "engine/scene/Scene.h"

namespace testing_support {

struct MapRouteStandIn {
    static constexpr const char* kName = "levelMapStandIn";

    // From now on the map's requests are appended to `into` (which must outlive uninstall()).
    static void install(std::vector<LevelMapRoute::Request>& into) {
        LevelMapRoute::setBuilder([&into](const LevelMapRoute::Request& r) {
            into.push_back(r);
            engine::Scene* scene = engine::Scene::create();
            scene->setName(kName);
            return scene;
        });
    }
    static void uninstall() { LevelMapRoute::setBuilder(nullptr); }
};

}  // namespace testing_support
