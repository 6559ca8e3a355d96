// desktop/ScreenshotTarget.h -- for the headless runner: what draws the frames a screenshot needs
// and writes them as PNG files. main() picks the one the build has (SdlScreenshotTarget with the
// SDL backend); without one, headless runs cannot write pictures.
#pragma once

#include <string>

#include "engine/scene/GameViewport.h"

namespace engine {
class Renderer;
}

class ScreenshotTarget {
public:
    virtual ~ScreenshotTarget() = default;
    // The renderer that draws a frame as a window of the viewport's size shows it (the game's
    // area inside, bars around); null when it cannot be made.
    virtual engine::Renderer* rendererFor(const engine::GameViewport& viewport) = 0;
    // Writes what the renderer last drew; false when the file could not be written.
    virtual bool savePng(const std::string& path) = 0;
};
