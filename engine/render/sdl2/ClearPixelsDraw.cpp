/*
 * Points the renderer at the target, empties it, copies the picture's triangles in, then puts back
 * the render target and the picture's own blend mode.
 */
#include "engine/render/sdl2/ClearPixelsDraw.h"

namespace engine {

void drawIntoClearPixels(SDL_Renderer* renderer, SDL_Texture* target, SDL_Texture* picture, const SDL_Vertex* vertices,
                         int vertexCount, const int* indices, int indexCount) {
    SDL_Texture* before = SDL_GetRenderTarget(renderer);  // SDL keeps the frame's viewport and clip
    SDL_SetRenderTarget(renderer, target);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(picture, &blend);
    // Texels must land with their colour and alpha untouched. Blending here would multiply the
    // colour by alpha once now and again when the target is blended onto the frame.
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(renderer, picture, vertices, vertexCount, indices, indexCount);
    SDL_RenderFlush(renderer);
    SDL_SetTextureBlendMode(picture, blend);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer, before);
}

}  // namespace engine
