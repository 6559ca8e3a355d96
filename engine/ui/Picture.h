// engine/ui/Picture.h -- the picture a widget shows: a whole file or a sheet frame, drawn stretched.
#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/render/SpriteFrame.h"

namespace engine {
class Renderer;
namespace ui {

// Where a widget's picture name is looked up.
enum class TextureResType {
    Local,  // a file on the search path
    Plist,  // a frame of the sprite-frame cache (filled from sheets)
};

class Picture {
public:
    // An empty name clears the picture. A missing file or frame leaves it empty (the caches log).
    void load(const std::string& name, TextureResType type);
    void clear();

    bool empty() const { return !frame_ || !frame_->getTexture(); }
    const std::string& name() const { return name_; }
    TextureResType type() const { return type_; }
    // The untrimmed size of the picture; zero when empty.
    Size size() const;

    // Draws the picture stretched over (0, 0, area); only the part left of area.width * fillRatio.
    void draw(Renderer& renderer, const Size& area, const AffineTransform& toDesign, const Color4B& color,
              float fillRatio = 1.0f) const;

private:
    RefPtr<SpriteFrame> frame_;
    std::string name_;
    TextureResType type_ = TextureResType::Local;
};

}  // namespace ui
}  // namespace engine
