// engine/render/HeadlessRenderer.h -- draws nothing; counts what would have been drawn.
#pragma once

#include "engine/render/Renderer.h"

namespace engine {

// Each draw ends in countDraw, so tests can read triangle and call totals without a window or a
// picture decoder.
class HeadlessRenderer : public Renderer {
public:
    void beginFrame() override {
        // The totals start over here and not in endFrame, so a frame's counts stay readable after
        // it has ended.
        resetCounters();
        ++frames_;
    }
    void endFrame() override {}
    void drawTriangles(const Texture*, const Vertex*, int, const uint16_t*, int indexCount) override {
        countDraw(indexCount / 3);
    }
    bool wantsGeometry() const override { return false; }
    void beginStencilShape(float) override {}
    void beginStencilContent(bool) override {}
    void endStencil() override {}
    int frames() const { return frames_; }

private:
    int frames_ = 0;
};

}  // namespace engine
