// AppDelegate.h -- the game's application object: surface, resolution, frame rate, first scene.
#pragma once

#include "engine/scene/Application.h"

class AppDelegate : public engine::Application {
public:
    // The board every screen is laid out on, in design units; the frame shows it with the cover policy.
    static constexpr float kDesignWidth = 800.0f;
    static constexpr float kDesignHeight = 1280.0f;

    void initContextAttributes() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
