// AppDelegate.h -- the game's application object: surface, resolution, frame rate, first scene.
#pragma once

#include "engine/scene/Application.h"

class AppDelegate : public engine::Application {
public:
    void initContextAttributes() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
