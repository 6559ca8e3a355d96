// MetaDialogs.h -- how the level map and its dialogs open the shop, the daily calendar and the
// lucky wheel. One place that knows those screens, so the map's code does not depend on how they
// are built.
#pragma once

namespace engine {
class Node;
class Scene;
}  // namespace engine
class LevelScene;

class MetaDialogs {
public:
    // The shop on parent at z-order 10, refreshing map's gold after a purchase (map may be null).
    // Returns the shop, or null when it could not be opened.
    static engine::Node* openShop(engine::Node* parent, LevelScene* map);
    // The daily calendar on the map at z-order 10, scaled by the board scale; with collect set it
    // also collects the next day (the daily check). Returns the calendar or null.
    static engine::Node* openRewardCalendar(LevelScene* map, bool collect);
    // The lucky wheel's scene, or null.
    static engine::Scene* createWheelScene();

    MetaDialogs() = delete;
};
