#include "engine/scene/ClippingNode.h"

#include "engine/render/Renderer.h"

namespace engine {

ClippingNode* ClippingNode::create() { return createNode<ClippingNode>(); }

ClippingNode* ClippingNode::create(Node* stencil) {
    ClippingNode* c = create();
    if (c) c->setStencil(stencil);
    return c;
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil_ == stencil) return;
    // The stencil is not in the tree, so it enters and leaves the scene with this node.
    if (stencil_ && running_) stencil_->onExit();
    stencil_ = stencil;
    if (stencil_ && running_) stencil_->onEnter();
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (stencil_ && !stencil_->isRunning()) stencil_->onEnter();
}

void ClippingNode::onExit() {
    if (stencil_ && stencil_->isRunning()) stencil_->onExit();
    Node::onExit();
}

void ClippingNode::visit(Renderer& renderer, const DrawContext& parent) {
    if (!visible_) return;
    if (!stencil_) {
        Node::visit(renderer, parent);
        return;
    }
    // The stencil is placed in this node's space, as if it were a child.
    const DrawContext own = childContext(parent);
    renderer.beginStencilShape(alphaThreshold_);
    stencil_->visit(renderer, own);
    renderer.beginStencilContent(inverted_);
    Node::visit(renderer, parent);
    renderer.endStencil();
}

}  // namespace engine
