// engine/render/Renderer.h -- what nodes draw with; the headless and SDL2 backends implement it.
#pragma once

#include <cstdint>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

class Texture;

// One corner of a triangle: a design-space position, a texture coordinate in 0..1 and a colour
// that multiplies the texel (premultiplication is the backend's business).
struct Vertex {
    float x = 0, y = 0;
    float u = 0, v = 0;
    Color4B color;
};

class Renderer {
public:
    virtual ~Renderer() = default;

    virtual void beginFrame() = 0;
    virtual void endFrame() = 0;

    // Triangles in design coordinates (y up). A null texture draws solid colour.
    virtual void drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const uint16_t* indices,
                               int indexCount) = 0;

    // Clipping by a stencil: what is drawn between beginStencilShape and beginStencilContent marks
    // the stencil (texels whose alpha is above the threshold); what is drawn then until endStencil
    // shows only inside the marked area, or only outside it when inverted. Nesting is not needed.
    virtual void beginStencilShape(float alphaThreshold) = 0;
    virtual void beginStencilContent(bool inverted) = 0;
    virtual void endStencil() = 0;

    // Still layers: a node marked still is drawn between these two calls (owner: that node). A
    // backend may keep what a run of them draws as a picture and show it again while the run
    // draws the same; the default draws them like any other node.
    virtual void beginStillLayer(const void* owner) { (void)owner; }
    virtual void endStillLayer() {}

    // A textured (or solid) rectangle: rect of the node's own space, uv rectangle of the texture,
    // transformed to design space. rotatedUv means the frame is stored turned 90 degrees in the sheet.
    void drawQuad(const Texture* texture, const Rect& localRect, const Rect& uv, bool rotatedUv,
                  const AffineTransform& toDesign, const Color4B& color);

    // False for a backend that makes no pixels: quads are then only counted, not built.
    virtual bool wantsGeometry() const { return true; }
    // A quad such a backend would have drawn, for a caller that skips working out its geometry.
    void countQuad() { countDraw(2); }

    // Counters a test can read.
    int trianglesThisFrame() const { return triangles_; }
    int drawCallsThisFrame() const { return drawCalls_; }

protected:
    // The quad's four corners (counter-clockwise from the bottom left) as two triangles; a
    // backend may cut a large quad into pieces.
    virtual void drawQuadCorners(const Texture* texture, const Vertex (&corners)[4]);
    void countDraw(int triangles) {
        triangles_ += triangles;
        ++drawCalls_;
    }
    void resetCounters() {
        triangles_ = 0;
        drawCalls_ = 0;
    }

private:
    int triangles_ = 0;
    int drawCalls_ = 0;
};

}  // namespace engine
