// engine/render/webgl/WebGlRenderer.h -- for the browser page only: draws the node tree with
// WebGL (OpenGL ES 2) into the page's canvas, batched the way the SDL backend batches.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class TextureCache;

class WebGlRenderer : public Renderer {
public:
    // Makes a WebGL context on the canvas (a CSS selector, "#canvas") with a stencil buffer and a
    // drawing buffer kept after each frame (so a test can read the picture); null, with one log
    // line, when the browser gives none.
    static std::unique_ptr<WebGlRenderer> create(const char* canvasSelector);
    ~WebGlRenderer() override;
    WebGlRenderer(const WebGlRenderer&) = delete;
    WebGlRenderer& operator=(const WebGlRenderer&) = delete;

    // Clears the whole canvas to black and takes the design-to-frame mapping from the director.
    void beginFrame() override;
    // Sends what is still gathered; the browser shows the canvas when the frame callback returns.
    void endFrame() override;
    void drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const uint16_t* indices,
                       int indexCount) override;
    // The stencil buffer: the shape marks it (texels whose alpha is above the threshold), the
    // content is tested against the mark.
    void beginStencilShape(float alphaThreshold) override;
    void beginStencilContent(bool inverted) override;
    void endStencil() override;

    // Where the frame sits in the canvas, in canvas pixels (the phone-shaped area; the bars
    // around it stay black). Width 0: the whole canvas.
    void setFrameArea(int x, int y, int width, int height);

    // Decodes and uploads every picture in the cache not yet made into a GL texture, until
    // `budgetSeconds` of wall time is spent; the rest waits for the next call. Returns how many
    // are left. Called every frame before drawing, so a picture is ready before it is first drawn
    // and the loading screen's frames carry the cost, not the first frames of play.
    std::size_t preparePictures(const TextureCache& cache, double budgetSeconds);
    // Pictures decoded and uploaded so far, and the wall time that took.
    int picturesPrepared() const { return prepared_; }
    double prepareSeconds() const { return prepareSeconds_; }

    // Calls that reached GL this frame (batches), for the frame statistics.
    int submittedCallsThisFrame() const { return submittedCalls_; }
    int submittedTrianglesThisFrame() const { return submittedTriangles_; }

private:
    WebGlRenderer(int context, const std::string& canvas);
    bool setUp();
    // The GL texture for a picture, decoding it now when it was not prepared; 0 when it cannot be.
    unsigned textureFor(const Texture& texture);
    void flush();
    void useAlphaTest(float alphaAbove);

    struct GlVertex {
        float x, y, u, v;
        uint8_t r, g, b, a;
    };
    static constexpr std::size_t kBatchVertices = 1 << 16;  // 16-bit indices

    int context_ = 0;  // the EMSCRIPTEN_WEBGL_CONTEXT_HANDLE
    std::string canvas_;
    // Lets pictures know whether this renderer (and so their GL textures) still lives.
    std::shared_ptr<int> life_;
    unsigned program_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0, white_ = 0;
    int outputLoc_ = -1, alphaAboveLoc_ = -1;
    int outputWidth_ = 0, outputHeight_ = 0;
    int areaX_ = 0, areaY_ = 0, areaWidth_ = 0, areaHeight_ = 0;
    // The mapping design point -> canvas pixel: origin plus per-axis steps.
    float originX_ = 0, originY_ = 0, stepXx_ = 1, stepXy_ = 0, stepYx_ = 0, stepYy_ = 1;

    unsigned batchTexture_ = 0;
    std::vector<GlVertex> batchVertices_;
    std::vector<uint16_t> batchIndices_;
    int submittedCalls_ = 0, submittedTriangles_ = 0;
    bool inStencilShape_ = false, stencilOn_ = false;
    bool shapeByGeometry_ = false;
    float alphaAbove_ = -1.0f;

    std::set<std::string> undecodable_;  // pictures already logged as undecodable
    int prepared_ = 0;
    double prepareSeconds_ = 0;
};

}  // namespace engine
