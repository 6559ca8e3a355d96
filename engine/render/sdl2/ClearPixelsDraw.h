// engine/render/sdl2/ClearPixelsDraw.h -- for the SDL backend's kept pictures: draws triangles of
// a picture into a target of clear pixels exactly as SDL would draw them on the frame, but copied
// instead of blended, so that blending the target onto the frame later gives the same pixels.
#pragma once

#include <SDL.h>

namespace engine {

// Clears `target` to transparent black and draws the triangles into it (white vertices keep the
// picture's own colours); the renderer's target and blend modes are as before afterwards.
void drawIntoClearPixels(SDL_Renderer* renderer, SDL_Texture* target, SDL_Texture* picture, const SDL_Vertex* vertices,
                         int vertexCount, const int* indices, int indexCount);

}  // namespace engine
