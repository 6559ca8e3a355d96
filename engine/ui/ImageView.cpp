/*
 * Draws one picture stretched to the content size, with the inherited colour and opacity. Loading
 * a picture sets the size until setContentSize() is called; after that a new picture is fitted
 * into the size given by hand.
 */
#include "engine/ui/ImageView.h"

#include <cmath>

namespace engine {
namespace ui {

ImageView* ImageView::create() { return createNode<ImageView>(); }

ImageView* ImageView::create(const std::string& name, TextureResType type) {
    ImageView* v = create();
    if (v) v->loadTexture(name, type);
    return v;
}

bool ImageView::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

void ImageView::loadTexture(const std::string& name, TextureResType type) {
    picture_.load(name, type);
    // The base call leaves sizeSetByHand_ false, so the next picture can resize the view again.
    if (!sizeSetByHand_ && !picture_.empty()) Widget::setContentSize(picture_.size());
}

void ImageView::setContentSize(const Size& size) {
    sizeSetByHand_ = true;
    Widget::setContentSize(size);
}

void ImageView::draw(Renderer& renderer, const DrawContext& ctx) {
    picture_.draw(renderer, contentSize_, ctx.toDesign,
                  Color4B(ctx.color.r, ctx.color.g, ctx.color.b, static_cast<uint8_t>(std::lround(ctx.opacity * 255))));
}

}  // namespace ui
}  // namespace engine
