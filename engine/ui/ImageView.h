// engine/ui/ImageView.h -- a picture widget (a file or a sheet frame), stretchable to a size.
#pragma once

#include <string>

#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

class ImageView : public Widget {
public:
    static ImageView* create();
    static ImageView* create(const std::string& name, TextureResType type = TextureResType::Local);

    void loadTexture(const std::string& name, TextureResType type = TextureResType::Local);
    const Picture& getPicture() const { return picture_; }

    // The size follows the picture unless it was set by hand.
    void setContentSize(const Size& size) override;

    void draw(Renderer& renderer, const DrawContext& context) override;
    bool init() override;

protected:
    ImageView() = default;
    template <typename T, typename... A> friend T* ::engine::createNode(A&&...);

    Picture picture_;
    bool sizeSetByHand_ = false;
};

}  // namespace ui
}  // namespace engine
