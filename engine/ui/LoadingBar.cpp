/*
 * Shows a picture cut off at a percentage of the widget's width. The percentage is only stored;
 * draw passes it to the picture, which does the cutting. The widget takes the picture's size until
 * a size is set by hand.
 */
#include "engine/ui/LoadingBar.h"

#include <cmath>

namespace engine {
namespace ui {

LoadingBar* LoadingBar::create() { return createNode<LoadingBar>(); }

LoadingBar* LoadingBar::create(const std::string& name, TextureResType type, float percent) {
    LoadingBar* bar = create();
    bar->loadTexture(name, type);
    bar->setPercent(percent);
    return bar;
}

bool LoadingBar::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

void LoadingBar::loadTexture(const std::string& name, TextureResType type) {
    picture_.load(name, type);
    // The qualified call goes round this class's override, so adopting the picture's size does not
    // count as setting it by hand.
    if (!sizeSetByHand_ && !picture_.empty()) Widget::setContentSize(picture_.size());
}

void LoadingBar::setPercent(float percent) {
    if (!(percent >= 0.0f)) percent = 0.0f;  // also catches NaN
    percent_ = percent > 100.0f ? 100.0f : percent;
}

void LoadingBar::setContentSize(const Size& size) {
    sizeSetByHand_ = true;
    Widget::setContentSize(size);
}

void LoadingBar::draw(Renderer& renderer, const DrawContext& ctx) {
    picture_.draw(renderer, contentSize_, ctx.toDesign,
                  Color4B(ctx.color.r, ctx.color.g, ctx.color.b, static_cast<uint8_t>(std::lround(ctx.opacity * 255))),
                  percent_ / 100.0f);
}

}  // namespace ui
}  // namespace engine
