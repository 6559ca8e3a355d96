/*
 * Keeps one offscreen canvas of the window's size, remade when that size changes, and lends out
 * its renderer for drawing a frame; savePng() returns false while there is no canvas.
 */
#include "SdlScreenshotTarget.h"

#include "engine/render/sdl2/SdlRenderer.h"

using namespace engine;

Renderer* SdlScreenshotTarget::rendererFor(const GameViewport& viewport) {
    const int w = viewport.windowWidth(), h = viewport.windowHeight();
    if (!canvas_ || canvas_->width() != w || canvas_->height() != h) canvas_ = OffscreenCanvas::create(w, h);
    if (!canvas_) return nullptr;
    const GameViewport::Area& a = viewport.area();
    canvas_->renderer().setFrameArea(a.x, a.y, a.width, a.height);
    return &canvas_->renderer();
}

bool SdlScreenshotTarget::savePng(const std::string& path) { return canvas_ && canvas_->renderer().savePng(path); }
