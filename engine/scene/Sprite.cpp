/*
 * Holds a picture as a sprite frame and draws it as one quad. Setting a file or a frame also
 * resizes the node to the untrimmed picture, so a size chosen by hand must be set afterwards; draw
 * then stretches the picture over it.
 */
#include "engine/scene/Sprite.h"

#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace engine {

bool Sprite::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

Sprite* Sprite::create() { return createNode<Sprite>(); }

Sprite* Sprite::create(const std::string& filename) {
    Sprite* s = create();
    s->setTexture(filename);
    return s;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    Sprite* s = create();
    s->setSpriteFrame(name);
    return s;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    Sprite* s = create();
    s->setSpriteFrame(frame);
    return s;
}

void Sprite::setTexture(const std::string& filename) {
    pictureName_ = filename;
    Texture* t = TextureCache::instance().addImage(filename);
    // A failed load clears the frame but leaves the content size as it was.
    frame_ = t ? SpriteFrame::createWholeTexture(t) : nullptr;
    if (frame_) setContentSize(frame_->getOriginalSize());
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    frame_ = frame;
    if (frame_) setContentSize(frame_->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& name) {
    pictureName_ = name;
    setSpriteFrame(SpriteFrameCache::instance().getSpriteFrameByName(name));
}

void Sprite::draw(Renderer& renderer, const DrawContext& ctx) {
    if (!frame_ || !frame_->getTexture()) return;
    if (!renderer.wantsGeometry()) {
        renderer.countQuad();  // nothing to place: skip the rectangle, texture and colour sums
        return;
    }
    // With an original of 100 by 80, a trimmed picture of 60 by 40 and an offset of (5, -10), the
    // corner lands at (25, 10).
    const Size& trimmed = frame_->getRect().size;
    const Size& original = frame_->getOriginalSize();
    // The trimmed picture sits at the original's centre moved by the frame offset.
    float x = (original.width - trimmed.width) * 0.5f + frame_->getOffset().x;
    float y = (original.height - trimmed.height) * 0.5f + frame_->getOffset().y;
    Rect local(x, y, trimmed.width, trimmed.height);
    // Doubling a width of 100 turns x 25 into 50 and a trimmed width of 60 into 120. An original
    // without area is left unscaled, which avoids dividing by zero.
    if (contentSize_ != original && original.width > 0 && original.height > 0) {
        // Content size set by hand (editor layouts): stretch the picture over it.
        float sx = contentSize_.width / original.width, sy = contentSize_.height / original.height;
        local = Rect(x * sx, y * sy, trimmed.width * sx, trimmed.height * sy);
    }
    Rect uv = frame_->uvRect();
    AffineTransform m = ctx.toDesign;
    if (flipX_ || flipY_) {
        AffineTransform flip;
        flip.a = flipX_ ? -1.0f : 1.0f;
        flip.d = flipY_ ? -1.0f : 1.0f;
        // Mirroring alone would put the picture on the negative side of the origin; adding the
        // width brings it back, so in a box 100 wide x 25 becomes 75.
        flip.tx = flipX_ ? contentSize_.width : 0.0f;
        flip.ty = flipY_ ? contentSize_.height : 0.0f;
        m = m * flip;
    }
    Color4B c(ctx.color.r, ctx.color.g, ctx.color.b, static_cast<uint8_t>(std::lround(ctx.opacity * 255.0f)));
    renderer.drawQuad(frame_->getTexture(), local, uv, frame_->isRotated(), m, c);
}

}  // namespace engine
