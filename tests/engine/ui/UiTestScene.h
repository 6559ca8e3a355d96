// tests/engine/ui/UiTestScene.h -- a running scene that UI tests put their widgets in.
#pragma once

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/GameFixture.h"

class UiTest : public testing_support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        scene_ = engine::Scene::create();
        engine::Director::instance().runWithScene(scene_);
        stepFrames(1);
    }
    engine::Scene* scene_ = nullptr;  // owned by the director
};
