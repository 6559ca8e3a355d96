/*
 * Builds sprite frames and turns a frame's pixel rectangle into the 0..1 coordinates that drawing
 * uses.
 */
#include "engine/render/SpriteFrame.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                 const Size& originalSize) {
    auto* f = new SpriteFrame();
    f->texture_ = texture;
    f->rect_ = rect;
    f->rotated_ = rotated;
    f->offset_ = offset;
    f->originalSize_ = originalSize;
    f->autorelease();
    return f;
}

SpriteFrame* SpriteFrame::createWholeTexture(Texture* texture) {
    Size s = texture ? texture->getPixelSize() : Size();
    return create(texture, Rect(0, 0, s.width, s.height), false, Vec2(), s);
}

Rect SpriteFrame::uvRect() const {
    // A missing or zero-sized texture gets the full unit rectangle, which also avoids dividing by
    // zero.
    if (!texture_ || texture_->getPixelsWide() <= 0 || texture_->getPixelsHigh() <= 0) return Rect(0, 0, 1, 1);
    // In the sheet a rotated frame lies on its side: a 30x50 frame at (100, 0) in a 200x100
    // texture gives u 0.5, v 0, width 50/200 = 0.25 and height 30/100 = 0.3.
    float w = rotated_ ? rect_.size.height : rect_.size.width;
    float h = rotated_ ? rect_.size.width : rect_.size.height;
    return Rect(rect_.origin.x / texture_->getPixelsWide(), rect_.origin.y / texture_->getPixelsHigh(),
                w / texture_->getPixelsWide(), h / texture_->getPixelsHigh());
}

}  // namespace engine
