// desktop/SdlScreenshotTarget.h -- for main() in builds with the SDL backend: screenshots drawn by
// SDL's software renderer into memory, pixel for pixel what the window shows.
#pragma once

#include <memory>

#include "ScreenshotTarget.h"
#include "engine/render/sdl2/OffscreenCanvas.h"

class SdlScreenshotTarget : public ScreenshotTarget {
public:
    engine::Renderer* rendererFor(const engine::GameViewport& viewport) override;
    bool savePng(const std::string& path) override;

private:
    std::unique_ptr<engine::OffscreenCanvas> canvas_;  // at the window size of the moment, made on first need
};
