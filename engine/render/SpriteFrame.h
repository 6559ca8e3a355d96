// engine/render/SpriteFrame.h -- one picture inside a sheet (or a whole texture).
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Texture.h"

namespace engine {

class SpriteFrame : public Ref {
public:
    // rect: where the frame sits in the texture, in pixels (y down, as in the image file); when
    // rotated, rect's size is the frame's unrotated size and the texels are turned 90 degrees.
    // offset: how far the trimmed picture's centre lies from the original's; originalSize: the
    // picture's size before trimming.
    static SpriteFrame* create(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset,
                               const Size& originalSize);
    static SpriteFrame* createWholeTexture(Texture* texture);

    Texture* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    const Vec2& getOffset() const { return offset_; }
    const Size& getOriginalSize() const { return originalSize_; }
    // The frame's texture rectangle as 0..1 coordinates.
    Rect uvRect() const;

private:
    SpriteFrame() = default;
    RefPtr<Texture> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

}  // namespace engine
