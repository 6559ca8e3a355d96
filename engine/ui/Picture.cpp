/*
 * Resolves a name to a sprite frame, either from the sprite-frame cache or by wrapping a whole
 * texture, and draws that frame stretched over an area. The name and type are stored before the
 * lookup, so a failed load still reports them while the picture counts as empty.
 */
#include "engine/ui/Picture.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace ui {

void Picture::load(const std::string& name, TextureResType type) {
    name_ = name;
    type_ = type;
    frame_ = nullptr;
    if (name.empty()) return;
    if (type == TextureResType::Plist) {
        frame_ = SpriteFrameCache::instance().getSpriteFrameByName(name);
    } else if (Texture* t = TextureCache::instance().addImage(name)) {
        frame_ = SpriteFrame::createWholeTexture(t);
    }
}

void Picture::clear() {
    frame_ = nullptr;
    name_.clear();
}

Size Picture::size() const { return frame_ ? frame_->getOriginalSize() : Size(); }

void Picture::draw(Renderer& renderer, const Size& area, const AffineTransform& toDesign, const Color4B& color,
                   float fillRatio) const {
    if (empty() || fillRatio <= 0.0f) return;
    const Size original = frame_->getOriginalSize();
    const Size trimmed = frame_->getRect().size;
    if (original.width <= 0 || original.height <= 0) return;
    // The scale comes from the untrimmed size, so margins trimmed off the picture stretch along
    // with it.
    const float sx = area.width / original.width, sy = area.height / original.height;
    // The trimmed picture sits at the original's centre moved by the frame offset.
    Rect local(((original.width - trimmed.width) * 0.5f + frame_->getOffset().x) * sx,
               ((original.height - trimmed.height) * 0.5f + frame_->getOffset().y) * sy, trimmed.width * sx,
               trimmed.height * sy);
    Rect uv = frame_->uvRect();
    if (fillRatio < 1.0f) {
        const float limit = area.width * fillRatio;
        // The fill may end inside the trimmed left margin, where nothing is visible yet. The width
        // test also protects the division below.
        if (limit <= local.minX() || local.size.width <= 0) return;
        // With an area 200 wide, a ratio of 0.5 and a trimmed picture from x 20 to 180, keep is
        // (100 - 20) / 160 = 0.5.
        const float keep = std::min(1.0f, (limit - local.minX()) / local.size.width);
        local.size.width *= keep;
        // Local x runs along u, or along v when the frame is stored turned in its sheet.
        if (frame_->isRotated())
            uv.size.height *= keep;
        else
            uv.size.width *= keep;
    }
    renderer.drawQuad(frame_->getTexture(), local, uv, frame_->isRotated(), toDesign, color);
}

}  // namespace ui
}  // namespace engine
