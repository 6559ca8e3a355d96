// tests/engine/TrackedNode.h -- nodes and scenes that report their own destruction, so tests can
// tell exactly when the engine frees them.
#pragma once

#include <functional>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine_tests {

class TrackedNode : public engine::Node {
public:
    // *destroyed becomes true when the node is freed.
    static TrackedNode* create(bool* destroyed) {
        // The flag is written from the destructor, so the bool has to outlive the node; null turns
        // the report off.
        TrackedNode* n = engine::createNode<TrackedNode>();
        n->destroyed_ = destroyed;
        return n;
    }
    std::function<void()> onEnterHook;
    std::function<void()> onExitHook;
    void onEnter() override {
        // Node::onEnter() enters the children first, so a child's hook fires before its parent's.
        Node::onEnter();
        if (onEnterHook) onEnterHook();
    }
    void onExit() override {
        Node::onExit();
        if (onExitHook) onExitHook();
    }
    TrackedNode() = default;

protected:
    // Protected, so outside code can't delete a node directly; it goes when its last reference
    // does.
    ~TrackedNode() override {
        if (destroyed_) *destroyed_ = true;
    }

private:
    bool* destroyed_ = nullptr;
};

// Counts its stage callbacks as well as reporting its destruction. The base handler runs first in
// each, so a count goes up once the scene's own work for that event is done.
class TrackedScene : public engine::Scene {
public:
    static TrackedScene* create(bool* destroyed) {
        TrackedScene* s = engine::createNode<TrackedScene>();
        s->destroyed_ = destroyed;
        return s;
    }
    int enterCount = 0;
    int exitCount = 0;
    int transitionFinishedCount = 0;
    void onEnter() override {
        Scene::onEnter();
        ++enterCount;
    }
    void onExit() override {
        Scene::onExit();
        ++exitCount;
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        ++transitionFinishedCount;
    }
    TrackedScene() = default;

protected:
    ~TrackedScene() override {
        if (destroyed_) *destroyed_ = true;
    }

private:
    bool* destroyed_ = nullptr;
};

}  // namespace engine_tests
