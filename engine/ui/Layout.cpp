/*
 * Draws a panel's background and, when clipping is on, confines the panel and its subtree to its
 * rectangle through the renderer's stencil. The stencil pass wraps the base class's visit, and a
 * depth counter shared by all panels tells those further down that one is already running.
 */
#include "engine/ui/Layout.h"

#include <cmath>

#include "engine/render/Renderer.h"

namespace engine {
namespace ui {

namespace {
// The renderer's stencil does not nest: an inner clipping panel inside an outer one is clipped
// by the outer only.
int g_clipDepth = 0;
}  // namespace

Layout* Layout::create() { return createNode<Layout>(); }

void Layout::setBackGroundImage(const std::string& name, TextureResType type) { backgroundImage_.load(name, type); }

void Layout::draw(Renderer& renderer, const DrawContext& ctx) {
    const float alpha = ctx.opacity;
    if (backgroundColor_.a > 0) {
        // The channels multiply as ints, so 255 * 255 cannot overflow: a red of 200 under a tint
        // of 128 gives 25600 / 255 = 100.
        Color4B c(static_cast<uint8_t>(backgroundColor_.r * ctx.color.r / 255),
                  static_cast<uint8_t>(backgroundColor_.g * ctx.color.g / 255),
                  static_cast<uint8_t>(backgroundColor_.b * ctx.color.b / 255),
                  static_cast<uint8_t>(std::lround(backgroundColor_.a * alpha)));
        renderer.drawQuad(nullptr, Rect(0, 0, contentSize_.width, contentSize_.height), Rect(0, 0, 1, 1), false,
                          ctx.toDesign, c);
    }
    backgroundImage_.draw(
        renderer, contentSize_, ctx.toDesign,
        Color4B(ctx.color.r, ctx.color.g, ctx.color.b, static_cast<uint8_t>(std::lround(alpha * 255))));
}

void Layout::visit(Renderer& renderer, const DrawContext& parent) {
    if (!clipping_ || !visible_ || g_clipDepth > 0) {
        Node::visit(renderer, parent);
        return;
    }
    DrawContext ctx = childContext(parent);
    renderer.beginStencilShape(0.0f);
    renderer.drawQuad(nullptr, Rect(0, 0, contentSize_.width, contentSize_.height), Rect(0, 0, 1, 1), false,
                      ctx.toDesign, Color4B(255, 255, 255, 255));
    renderer.beginStencilContent(false);
    ++g_clipDepth;
    // Takes the parent's context, not ctx, which already includes this panel's own transform;
    // passing ctx would apply that twice.
    Node::visit(renderer, parent);
    --g_clipDepth;
    renderer.endStencil();
}

}  // namespace ui
}  // namespace engine
