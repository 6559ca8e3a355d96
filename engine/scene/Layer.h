// engine/scene/Layer.h -- a full-screen node that screens are built on; and a solid-colour layer.
#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Node.h"

namespace engine {

// Covers the design area; keeps its origin at its position and scales about its centre.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

protected:
    Layer() = default;
    template <typename T, typename... A> friend T* createNode(A&&...);
};

// A rectangle of one colour. Its opacity does not pass on to its children, so a dialog placed on
// a dim backdrop stays opaque.
class LayerColor : public Layer {
public:
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool initWithColor(const Color4B& color, float width, float height);
    void draw(Renderer& renderer, const DrawContext& context) override;

protected:
    LayerColor() = default;
    template <typename T, typename I> friend T* createNodeWith(I&&);
};

}  // namespace engine
