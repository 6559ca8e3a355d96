/*
 * Sets up nodes that take the design size as their own, and a variant that fills its rectangle
 * with one colour. The design size is read once, at init, so a layer does not follow a later
 * change of it.
 */
#include "engine/scene/Layer.h"

#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {

Layer* Layer::create() { return createNode<Layer>(); }

bool Layer::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::instance().getWinSize());
    return true;
}

LayerColor* LayerColor::create(const Color4B& color) {
    Size s = Director::instance().getWinSize();
    return create(color, s.width, s.height);
}

LayerColor* LayerColor::create(const Color4B& color, float w, float h) {
    return createNodeWith<LayerColor>([&](LayerColor& l) { return l.initWithColor(color, w, h); });
}

bool LayerColor::initWithColor(const Color4B& color, float w, float h) {
    Layer::init();
    // Must follow Layer::init, which sets the size to the whole design area.
    setContentSize(Size(w, h));
    setColor(Color3B(color.r, color.g, color.b));
    // The colour's alpha becomes the node's opacity; draw turns the opacity from its context back
    // into an alpha of 0 to 255.
    setOpacity(color.a);
    setCascadeOpacityEnabled(false);
    setCascadeColorEnabled(false);
    return true;
}

void LayerColor::draw(Renderer& renderer, const DrawContext& ctx) {
    Color4B c(ctx.color.r, ctx.color.g, ctx.color.b, static_cast<uint8_t>(std::lround(ctx.opacity * 255.0f)));
    renderer.drawQuad(nullptr, Rect(0, 0, contentSize_.width, contentSize_.height), Rect(0, 0, 1, 1), false,
                      ctx.toDesign, c);
}

}  // namespace engine
