// engine/render/sdl2/SdlRenderer.h -- for desktop/ and tests only: draws the node tree with an
// SDL_Renderer (a window's, or the software one on an off-screen surface).
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;
struct SDL_Vertex;

namespace engine {

class FrameSurface;
class StretchedPictures;
class TurnedPictures;

class SdlRenderer : public Renderer {
public:
    // Takes ownership of the SDL renderer; it must support render targets (the stencil uses them).
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Clears to black and takes the design-to-frame mapping from the director.
    void beginFrame() override;
    // Writes a requested screenshot, then shows the frame when presenting is on.
    void endFrame() override;
    void drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const uint16_t* indices,
                       int indexCount) override;
    // A run of still layers drawn first in the frame (onto the cleared frame) is recorded; when
    // it records the same as last time its kept picture is copied in, else it is drawn into
    // that picture afresh. Elsewhere still layers draw as usual: blending a kept picture over
    // what lies below would not give the same pixels as drawing the layer there.
    void beginStillLayer(const void* owner) override;
    void endStillLayer() override;
    void beginStencilShape(float alphaThreshold) override;
    void beginStencilContent(bool inverted) override;
    void endStencil() override;

    // The surface a software renderer made with SDL_CreateSoftwareRenderer draws on (one made
    // for a window finds the window's itself): kept pictures are blended there directly.
    void setSoftwareSurface(SDL_Surface* surface) { softwareSurface_ = surface; }
    // A window shows each frame; an off-screen surface keeps it for reading.
    void setPresenting(bool on) { presenting_ = on; }
    // Where the frame (the director's frame size) sits in the output, in output pixels: the game
    // is drawn there, clipped to it, and the rest of the output stays clear (the bars around a
    // phone-shaped area in a window of another shape). Width 0 means the whole output.
    void setFrameArea(int x, int y, int width, int height);
    // The next endFrame writes the frame as a PNG to path (before it is presented).
    void requestScreenshot(const std::string& path) { screenshotPaths_.push_back(path); }
    bool hasPendingScreenshot() const { return !screenshotPaths_.empty(); }
    // The frame as it stands, one 0xAARRGGBB word per pixel, rows top to bottom.
    bool readPixels(std::vector<uint32_t>& out, int& width, int& height) const;
    // Writes the frame as it stands to a PNG; false (logged) when it cannot.
    bool savePng(const std::string& path) const;

    SDL_Renderer* sdlRenderer() const { return renderer_; }
    // On by default; off draws still layers like any other node (to compare the pictures); the
    // pictures kept so far stay for when it is on again.
    void setStillLayerCache(bool on);
    bool stillLayerCache() const { return stillCacheOn_; }
    // On by default on SDL's software renderer (other drivers scale for free): a large picture
    // drawn scaled on an upright rectangle is kept scaled and blended in from there, the same
    // pixels as scaling it each frame. Off scales it every time (to compare the pictures).
    void setStretchedPictures(bool on);
    bool stretchedPictures() const { return stretchedOn_; }
    std::size_t stretchedPicturesKept() const;
    // On by default on SDL's software renderer: a small picture drawn turned or scaled (a ball,
    // its shadow) is kept turned in steps of angle and copied in as a rectangle, the same
    // pixels within a step's turn and a pixel's place. Off fills it afresh every time.
    void setTurnedPictures(bool on);
    bool turnedPictures() const { return turnedOn_; }
    std::size_t turnedPicturesKept() const;
    // Still-layer runs this frame shown from a kept picture, and drawn into one afresh.
    int stillHitsThisFrame() const { return stillHits_; }
    int stillRedrawsThisFrame() const { return stillRedraws_; }
    // Calls that reached SDL this frame (batches of triangles), for the frame statistics.
    int submittedCallsThisFrame() const { return submittedCalls_; }
    int submittedTrianglesThisFrame() const { return submittedTriangles_; }
    // Wall time the last frame's present took (0 when not presenting), in seconds.
    double lastPresentSeconds() const { return lastPresentSeconds_; }
    // Sends the triangles gathered so far to SDL; done by itself before anything that needs them.
    void flush() const;

    // The SDL_Texture for a picture, decoding it on first use; null when it cannot be decoded.
    SDL_Texture* textureFor(const Texture& texture);

protected:
    // A quad that is a rectangle on the frame goes out as two triangles SDL's software renderer
    // copies as a rectangle; any other (turned, sheared) more than 128 pixels across as a grid.
    void drawQuadCorners(const Texture* texture, const Vertex (&corners)[4]) override;

private:
    // Unavailable: the stencil could not be set up, so its shape is dropped and the content
    // draws unclipped.
    enum class StencilPhase { None, Shape, Content, Unavailable };
    SDL_Texture* maskTarget(int width, int height);
    // True when the corners are a rectangle on the frame with the picture upright in it (maybe
    // mirrored).
    bool isScreenRectangle(const Vertex (&corners)[4]) const;
    // A vertex mapped from design units to output pixels, with its colour.
    SDL_Vertex frameVertex(const Vertex& v) const;
    // Draws a large scaled screen rectangle from its kept scaled picture; false when it is not
    // one to keep (small, unscaled, more than one colour, inside a still run or a stencil).
    bool drawStretched(const Texture* texture, const Vertex (&corners)[4], const uint16_t (&split)[6]);
    // True when a quad may be drawn from a kept picture at all: a picture, one colour, no
    // stencil, not inside a run of still layers (a run that this quad ends is closed first).
    bool mayDrawFromKeptPicture(const Texture* texture, const Vertex (&corners)[4]);
    // Clears the frame to black if beginFrame left that for later and the frame is the render
    // target: done before the first thing that draws on it, unless that is a kept still picture
    // copied over the whole output.
    void clearIfPending() const;
    // Clips to the frame area (setFrameArea), or not at all when none is set.
    void useFrameAreaClip() const;
    // True when a copy over the viewport covers every pixel of the output.
    bool viewportCoversOutput() const;
    // Counts a quad drawn from a kept picture as the two triangles it stands for.
    void countKeptPictureDraw();
    // Draws a small turned or scaled quad from its kept turned picture; false when it is not one
    // to keep (large, sheared, unscaled and upright, more than one colour, inside a still run or a
    // stencil).
    bool drawTurned(const Texture* texture, const Vertex (&corners)[4]);

    // One batch as it goes to SDL.
    struct Batch {
        SDL_Texture* texture = nullptr;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        bool operator==(const Batch& other) const;
    };
    // The picture of one run of still layers, for the node that starts it.
    struct StillPicture {
        const void* owner = nullptr;
        SDL_Texture* target = nullptr;  // owned
        int width = 0, height = 0;
        std::vector<Batch> batches;               // what was drawn into it
        std::vector<std::shared_ptr<void>> held;  // the pictures it used, kept alive so that
                                                  // their textures are not replaced unseen
        std::vector<uint32_t> pixels;             // the target's, for a plain copy onto the
                                                  // frame surface (empty: not read)
        unsigned lastUse = 0;
    };
    void sendBatch(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
                   const std::vector<int>& indices) const;
    // Ends a recorded run: shows its kept picture, redrawn first if the run changed.
    void closeStillRun();
    StillPicture* pictureFor(const void* owner, int width, int height);
    void dropStillPictures();

    // Vertices a batch may hold before it goes out on its own.
    static constexpr std::size_t kBatchVertices = 1 << 16;

    SDL_Renderer* renderer_;  // owned
    // Lets decoded pictures know whether this renderer (and so their SDL_Texture) still lives.
    std::shared_ptr<int> life_;
    bool presenting_ = false;
    double lastPresentSeconds_ = 0;
    std::vector<std::string> screenshotPaths_;

    int areaX_ = 0, areaY_ = 0, areaWidth_ = 0, areaHeight_ = 0;  // see setFrameArea
    int outputWidth_ = 0, outputHeight_ = 0;                      // the output's size in pixels, taken each frame
    // The mapping design point -> output pixel: origin plus per-axis steps.
    float originX_ = 0, originY_ = 0, stepXx_ = 1, stepXy_ = 0, stepYx_ = 0, stepYy_ = 1;

    StencilPhase stencil_ = StencilPhase::None;
    bool stencilByGeometry_ = false;
    float stencilThreshold_ = 0;
    bool stencilInverted_ = false;
    SDL_Texture* mask_ = nullptr;  // owned; the stencil shape is drawn into it
    int maskWidth_ = 0, maskHeight_ = 0;
    std::vector<uint32_t> beforeStencil_;   // the frame as it was before the clipped content
    std::vector<uint8_t> keep_;             // 1 where the clipped content shows
    std::vector<uint32_t> stencilScratch_;  // the mask, then the frame after the content

    // The batch being gathered: triangles of one texture (null: solid colour) in frame pixels.
    // Mutable: sending it to SDL changes what is pending, not what was drawn.
    mutable SDL_Texture* batchTexture_ = nullptr;
    mutable std::vector<SDL_Vertex> batchVertices_;
    mutable std::vector<int> batchIndices_;
    mutable int submittedCalls_ = 0;
    mutable int submittedTriangles_ = 0;
    mutable bool geometryFailureReported_ = false;
    bool stencilFailureReported_ = false;
    std::set<std::string> undecodable_;  // pictures already logged as undecodable

    // Still layers. drewThisFrame_: something is on the frame besides the clear.
    mutable bool drewThisFrame_ = false;
    mutable bool clearPending_ = false;  // see clearIfPending
    bool stillCacheOn_ = true;
    bool recording_ = false;
    int stillDepth_ = 0;
    const void* runOwner_ = nullptr;
    mutable std::vector<Batch> recorded_;
    std::vector<std::shared_ptr<void>> recordedHeld_;
    std::vector<StillPicture> stillPictures_;
    unsigned stillUses_ = 0;
    int stillHits_ = 0, stillRedraws_ = 0;
    bool stillFailureReported_ = false;
    std::unique_ptr<StretchedPictures> stretched_;  // null but on SDL's software renderer
    bool stretchedOn_ = true;
    std::unique_ptr<TurnedPictures> turned_;  // null but on SDL's software renderer
    SDL_Window* window_ = nullptr;            // the software renderer's window, if it has one
    SDL_Surface* softwareSurface_ = nullptr;  // see setSoftwareSurface; not owned
    std::unique_ptr<FrameSurface> frame_;     // what the software renderer draws on; null on others
    bool turnedOn_ = true;
    std::vector<Vertex> gridVertices_;  // a large turned quad cut into pieces
    std::vector<uint16_t> gridIndices_;
};

}  // namespace engine
