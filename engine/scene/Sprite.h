// engine/scene/Sprite.h -- a picture on screen: a whole file or a frame of a sheet.
#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite : public Node {
public:
    // Never null: a missing file or frame gives a sprite that shows nothing (the cache logs the
    // name once), so a screen with a missing picture still works.
    static Sprite* create();
    static Sprite* create(const std::string& filename);
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);

    void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& frameName);
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    // The file or frame name the picture came from ("" when none).
    const std::string& getPictureName() const { return pictureName_; }
    void setTexture(const std::string& filename);

    void setFlippedX(bool f) { flipX_ = f; }
    void setFlippedY(bool f) { flipY_ = f; }
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }

    void draw(Renderer& renderer, const DrawContext& context) override;
    bool init() override;

protected:
    Sprite() = default;
    template <typename T, typename... A> friend T* createNode(A&&...);

    RefPtr<SpriteFrame> frame_;
    std::string pictureName_;
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace engine
