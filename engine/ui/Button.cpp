/*
 * Draws a pressable widget from up to three pictures and an optional text child. Loading the
 * normal picture also sizes the button, until a size set by hand takes over; each size change made
 * here re-centres the title. Press changes may alter the node's scale, while the choice of picture
 * and its tint is made afresh in every draw from the enabled and highlighted flags.
 */
#include "engine/ui/Button.h"

#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"

namespace engine {
namespace ui {

Button* Button::create() { return createNode<Button>(); }

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       TextureResType type) {
    Button* b = create();
    b->loadTextures(normal, pressed, disabled, type);
    return b;
}

bool Button::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setTouchEnabled(true);
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureResType type) {
    loadTextureNormal(normal, type);
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
}

void Button::loadTextureNormal(const std::string& name, TextureResType type) {
    normal_.load(name, type);
    adaptSize();
}

void Button::loadTexturePressed(const std::string& name, TextureResType type) { pressed_.load(name, type); }

void Button::loadTextureDisabled(const std::string& name, TextureResType type) { disabled_.load(name, type); }

void Button::setContentSize(const Size& size) {
    sizeSetByHand_ = true;
    Widget::setContentSize(size);
    centreTitle();
}

// Passing true hands sizing back to the normal picture and resizes at once, if one is loaded;
// false freezes the current size.
void Button::ignoreContentAdaptWithSize(bool ignore) {
    sizeSetByHand_ = !ignore;
    adaptSize();
}

void Button::adaptSize() {
    if (sizeSetByHand_ || normal_.empty()) return;
    // The base version is called directly because this class's own override would set
    // sizeSetByHand_ and end the automatic sizing.
    Widget::setContentSize(normal_.size());
    centreTitle();
}

void Button::onPressStateChanged() {
    if (!zoomOnPress_) return;
    if (highlighted_) {
        // The zoom is added, not multiplied: with 0.1, scale 2.0 becomes 2.1. Saving the old scale
        // lets release restore it exactly.
        scaleBeforePress_X_ = scaleX_;
        scaleBeforePress_Y_ = scaleY_;
        setScale(scaleX_ + zoomScale_, scaleY_ + zoomScale_);
    } else {
        setScale(scaleBeforePress_X_, scaleBeforePress_Y_);
    }
}

void Button::draw(Renderer& renderer, const DrawContext& ctx) {
    const Picture* picture = &normal_;
    uint8_t shade = 255;
    // Disabled wins over highlighted. Shade applies only when the matching picture is empty.
    if (!enabled_) {
        if (!disabled_.empty())
            picture = &disabled_;
        else
            shade = 128;
    } else if (highlighted_) {
        if (!pressed_.empty())
            picture = &pressed_;
        else
            shade = 210;
    }
    // Shade darkens the colour channels but not alpha: at 128, a channel of 200 becomes 100.
    Color4B c(static_cast<uint8_t>(ctx.color.r * shade / 255), static_cast<uint8_t>(ctx.color.g * shade / 255),
              static_cast<uint8_t>(ctx.color.b * shade / 255), static_cast<uint8_t>(std::lround(ctx.opacity * 255)));
    picture->draw(renderer, contentSize_, ctx.toDesign, c);
}

// Every title setter comes through here, so they work in any order; getTitleText creates nothing.
void Button::ensureTitle() {
    if (title_) return;
    title_ = Text::create();
    title_->setAnchorPoint(Vec2(0.5f, 0.5f));
    Node::addChild(title_, 1);
    centreTitle();
}

void Button::centreTitle() {
    if (title_) title_->setPosition(contentSize_.width * 0.5f, contentSize_.height * 0.5f);
}

void Button::setTitleText(const std::string& text) {
    ensureTitle();
    title_->setString(text);
}

std::string Button::getTitleText() const { return title_ ? title_->getString() : std::string(); }

void Button::setTitleFontName(const std::string& font) {
    ensureTitle();
    title_->setFontName(font);
}

void Button::setTitleFontSize(float size) {
    ensureTitle();
    title_->setFontSize(size);
}

void Button::setTitleColor(const Color3B& color) {
    ensureTitle();
    title_->setColor(color);
}

}  // namespace ui
}  // namespace engine
