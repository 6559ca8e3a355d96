// desktop/RendererChoice.h -- for the window runner: which of SDL's renderers draws the window
// (--renderer auto|software|gl). A GL driver that itself rasterises on the CPU (llvmpipe and
// the like, common on virtual machines and laptops without a GPU driver) costs several times
// what SDL's software renderer does for the same picture, so auto takes the software one there.
#pragma once

#include <string>

#include "RendererKind.h"

struct SDL_Renderer;
struct SDL_Window;

class RendererChoice {
public:
    // Makes the renderer for the window (render targets are required); null with SDL's error
    // when none can be made. With SDL_RENDER_DRIVER set in the environment, auto takes what SDL
    // picks for it.
    static RendererChoice make(SDL_Window* window, RendererKind wanted);

    SDL_Renderer* renderer = nullptr;  // owned by the caller once made
    // SDL's name of the renderer ("software", "opengl", ...), and why it was taken, for --stats
    // and the F3 overlay: "auto: the GL driver llvmpipe (...) rasterises on the CPU".
    std::string name;
    std::string reason;
};
