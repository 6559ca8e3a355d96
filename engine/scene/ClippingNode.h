// engine/scene/ClippingNode.h -- shows its children only inside (or only outside) a stencil shape.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

// The stencil is a node of its own (not a child): where its drawing has texels with alpha above
// the threshold, the children show; inverted, they show everywhere else (a dark cover with a
// bright hole). Without a stencil the children draw unclipped.
class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);

    void setStencil(Node* stencil);
    Node* getStencil() const { return stencil_.get(); }
    // 0..1; texels with alpha at or below it do not mark the stencil. 1 marks the whole shape of
    // every quad drawn (the stencil is its geometry).
    void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
    float getAlphaThreshold() const { return alphaThreshold_; }
    void setInverted(bool inverted) { inverted_ = inverted; }
    bool isInverted() const { return inverted_; }

    void visit(Renderer& renderer, const DrawContext& parent) override;
    void onEnter() override;
    void onExit() override;

protected:
    ClippingNode() = default;
    template <typename T, typename... A> friend T* createNode(A&&...);

    RefPtr<Node> stencil_;
    float alphaThreshold_ = 1.0f;
    bool inverted_ = false;
};

}  // namespace engine
