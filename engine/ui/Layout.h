// engine/ui/Layout.h -- a panel: a plain container with an optional background and clipping.
#pragma once

#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

class Layout : public Widget {
public:
    static Layout* create();

    // A solid background over the whole panel; alpha 0 (the default) draws none.
    void setBackGroundColor(const Color4B& color) { backgroundColor_ = color; }
    const Color4B& getBackGroundColor() const { return backgroundColor_; }
    // A picture stretched over the panel, drawn above the colour.
    void setBackGroundImage(const std::string& name, TextureResType type = TextureResType::Local);
    const Picture& getBackGroundImage() const { return backgroundImage_; }

    // When on, the children show only inside the panel's rectangle.
    void setClippingEnabled(bool on) { clipping_ = on; }
    bool isClippingEnabled() const { return clipping_; }

    void visit(Renderer& renderer, const DrawContext& parent) override;
    void draw(Renderer& renderer, const DrawContext& context) override;

protected:
    Layout() = default;
    template <typename T, typename... A> friend T* ::engine::createNode(A&&...);

    Color4B backgroundColor_{0, 0, 0, 0};
    Picture backgroundImage_;
    bool clipping_ = false;
};

}  // namespace ui
}  // namespace engine
