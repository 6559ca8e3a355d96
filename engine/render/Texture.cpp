/*
 * Hands out new textures already autoreleased; a caller that keeps one holds a RefPtr.
 */
#include "engine/render/Texture.h"

namespace engine {

Texture* Texture::create(const std::string& path, const std::string& fullPath, const Size& pixelSize) {
    auto* t = new Texture(path, fullPath, pixelSize);
    t->autorelease();
    return t;
}

}  // namespace engine
