#include "RendererChoice.h"

#include <SDL.h>

#include "engine/base/Log.h"

namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER, for glGetString
using GlGetString = const unsigned char* (*)(unsigned);

// The GL_RENDERER string of the GL context SDL's renderer made (and left current); "" for a
// renderer that is not GL or when it cannot be read.
std::string glRendererOf(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return "";
    const std::string name = info.name;
    if (name.compare(0, 6, "opengl") != 0 || !SDL_GL_GetCurrentContext()) return "";
    auto getString = reinterpret_cast<GlGetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
    return text ? reinterpret_cast<const char*>(text) : "";
}

std::string sdlName(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && info.name ? info.name : "?";
}

SDL_Renderer* software(SDL_Window* window) {
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
}

SDL_Renderer* accelerated(SDL_Window* window) {
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
}

}  // namespace

RendererChoice RendererChoice::make(SDL_Window* window, RendererKind wanted) {
    // The software renderer draws into the window's surface, which SDL on Linux otherwise shows
    // through an OpenGL texture: with a GL that itself rasterises on the CPU that doubled the
    // window's cost. The X server's shared memory shows it for a copy. (Only that renderer uses
    // the window's surface; SDL_FRAMEBUFFER_ACCELERATION in the environment still decides.)
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    RendererChoice choice;
    if (wanted == RendererKind::Software) {
        choice.renderer = software(window);
        choice.reason = "asked for (--renderer software)";
    } else {
        choice.renderer = accelerated(window);
        const std::string gl = choice.renderer ? glRendererOf(choice.renderer) : "";
        const bool driverFromEnvironment = SDL_getenv("SDL_RENDER_DRIVER") != nullptr;
        if (!choice.renderer) {
            choice.renderer = software(window);
            choice.reason = "no accelerated renderer here";
            engine::log("quorvel: no accelerated renderer (%s); drawing with SDL's software renderer", SDL_GetError());
        } else if (wanted == RendererKind::Gl) {
            choice.reason = "asked for (--renderer gl)" + (gl.empty() ? "" : ": " + gl);
        } else if (driverFromEnvironment) {
            choice.reason = "auto: SDL_RENDER_DRIVER picks it";
        } else if (isSoftwareRasteriser(gl)) {
            SDL_DestroyRenderer(choice.renderer);
            choice.renderer = software(window);
            choice.reason = "auto: the GL driver " + gl + " rasterises on the CPU";
            if (!choice.renderer) {  // unlikely; the GL one then, slow as it is
                choice.renderer = accelerated(window);
                choice.reason = "auto: " + gl + " (the software renderer could not be made)";
            }
        } else {
            choice.reason = gl.empty() ? "auto" : "auto: " + gl;
        }
    }
    if (choice.renderer) choice.name = sdlName(choice.renderer);
    return choice;
}
