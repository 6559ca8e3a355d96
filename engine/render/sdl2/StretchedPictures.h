// engine/render/sdl2/StretchedPictures.h -- for SdlRenderer: large pictures drawn scaled, kept
// already scaled. SDL's software renderer scales a picture afresh each time it is drawn (into a
// scratch surface that it then blends onto the frame), which for a full-screen picture costs
// several full-frame copies. A picture drawn with the same corners frame after frame (a board's
// frame over the moving balls, a display's bars) is scaled once, exactly as SDL would, into a
// transparent target the size of the viewport, and afterwards only that target is blended in.
// A picture that moves or changes size (a dialog popping up) is not kept: only one drawn the same
// in the frame before is.
#pragma once

#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/render/sdl2/SpanPicture.h"

namespace engine {

class FrameSurface;

class StretchedPictures {
public:
    explicit StretchedPictures(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~StretchedPictures() { clear(); }
    StretchedPictures(const StretchedPictures&) = delete;
    StretchedPictures& operator=(const StretchedPictures&) = delete;

    // A new frame: what was drawn in the last one may now be kept.
    void beginFrame();
    // Draws `texture` on the quad `corners` (viewport pixels, all one colour), split into two
    // triangles by `indices`, from its kept picture, scaling it into one first when it was drawn
    // the same in the frame before. `held` keeps the picture whose texture this is alive while
    // it is kept. `frame`, when ready, takes the kept picture from its own blitter (the same
    // pixels as SDL's copy, its clear ones skipped); otherwise SDL copies it. False when the quad
    // is not kept (new, or no room): the caller draws it as usual.
    bool draw(SDL_Texture* texture, const std::shared_ptr<void>& held, const SDL_Vertex (&corners)[4],
              const int (&indices)[6], const FrameSurface& frame);
    // Frees every kept picture.
    void clear();
    std::size_t kept() const { return pictures_.size(); }

    // What the kept pictures' targets may take in all, and at most how many (each also keeps
    // its pixels that are not clear in runs, two words a pixel, for the frame's own blitter).
    static constexpr std::size_t kBudgetBytes = 32u << 20;
    static constexpr std::size_t kMostKept = 8;

private:
    // Where a picture is drawn: its texture, corners, split and the viewport's size.
    struct Quad {
        SDL_Texture* texture = nullptr;
        SDL_FPoint position[4] = {};
        SDL_FPoint texCoord[4] = {};
        int indices[6] = {};
        int width = 0, height = 0;
        bool operator==(const Quad& other) const;
    };
    struct Picture {
        Quad quad;
        std::shared_ptr<void> held;
        SDL_Texture* target = nullptr;       // owned
        std::unique_ptr<SpanPicture> spans;  // the same pixels in runs; null when unreadable
        unsigned long long lastFrame = 0;
    };
    // Scales the quad into a picture; null when every one the budget allows was used this frame.
    Picture* make(const Quad& quad, const std::shared_ptr<void>& held, const SDL_Vertex (&corners)[4]);

    SDL_Renderer* renderer_;  // not owned
    std::vector<Picture> pictures_;
    std::vector<Quad> drawnLastFrame_, drawnThisFrame_;  // quads not kept (yet)
    unsigned long long frame_ = 1;
};

}  // namespace engine
