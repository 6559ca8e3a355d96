// LivesLayer.h -- the buy-lives dialog: refills the lives for Prices::kLivesRefill gold, or opens the shop when the
// gold is short.
#pragma once

#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

class LevelScene;

class LivesLayer : public engine::Layer {
public:
    static constexpr int kShopZOrder = 10;

    // Null when the layer cannot be initialised.
    static LivesLayer* create();

    // The map to refresh after a purchase; the dialog always sits on that map (directly or on its
    // target dialog), so the map outlives it.
    void setLevelScene(LevelScene* map) { levelScene = map; }
    LevelScene* getLevelScene() const { return levelScene; }

    void buy(engine::Ref* sender, engine::ui::Widget::TouchEventType type, int unused);
    void close(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    bool init() override;

private:
    LivesLayer() = default;
    template <typename T, typename... A> friend T* engine::createNode(A&&...);

    LevelScene* levelScene = nullptr;  // not owned: an ancestor of this dialog
};
