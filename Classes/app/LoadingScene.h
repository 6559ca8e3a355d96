// LoadingScene.h -- the first screen.
#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

class LoadingScene : public engine::Layer {
public:
    static engine::Scene* createScene();
    static LoadingScene* create();
    bool init() override;
};
