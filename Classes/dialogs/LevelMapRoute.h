// LevelMapRoute.h -- how the end-of-level and pause dialogs go back to the level map.
// One place that builds the map scene and fades to it, so the dialogs do not each repeat the
// fade, and so a test (or a build without the map yet) can put its own builder in.
#pragma once

#include <functional>

namespace engine {
class Scene;
}

class LevelMapRoute {
public:
    // What a dialog asked for: the plain map, or the map set to a level (0..59), with or without
    // the level target dialog opening on it.
    struct Request {
        bool plain = true;
        int levelIndex = 0;
        bool showTarget = false;
    };
    // Builds the scene for a request; null means "stay where we are".
    using Builder = std::function<engine::Scene*(const Request&)>;

    // LevelScene::createScene through a 1-second fade.
    static void openMap();
    // LevelScene::createSceneAndPlay(levelIndex, showTarget) through a 1-second fade.
    static void openMapAndPlay(int levelIndex, bool showTarget);

    // Replaces the builder for the current engine context; an empty one restores the level map's own.
    static void setBuilder(Builder builder);

    static constexpr float kFadeSeconds = 1.0f;

    LevelMapRoute() = delete;

private:
    static void open(const Request& request);
};
