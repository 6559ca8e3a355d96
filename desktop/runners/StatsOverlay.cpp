/*
 * Keeps a small node tree, a text label over a dark band, and puts it into the director's overlay
 * or takes it out. The tree is built once and outlives hiding, so text can be set at any time and
 * shows at the next toggle.
 */
#include "StatsOverlay.h"

#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"

using namespace engine;

namespace {
constexpr float kTextScale = 0.45f;
constexpr float kMargin = 8.0f;
}  // namespace

StatsOverlay::StatsOverlay() {
    root_ = Node::create();
    // The size of 1 by 1 is only a start; setText() fits the band to the text.
    LayerColor* band = LayerColor::create(Color4B(0, 0, 0, 170), 1, 1);
    band->setName("statsBand");
    root_->addChild(band);
    label_ = Label::createWithBMFont("font/white_font.fnt", "");
    label_->setAnchorPoint(Vec2(0, 1));
    label_->setScale(kTextScale);
    root_->addChild(label_, 1);
}

StatsOverlay::~StatsOverlay() {
    // Another overlay may have taken the place since, and that one must stay.
    if (shown_ && Director::instance().getOverlay() == root_.get()) Director::instance().setOverlay(nullptr);
}

void StatsOverlay::toggle() {
    shown_ = !shown_;
    Director::instance().setOverlay(shown_ ? root_.get() : nullptr);
}

void StatsOverlay::setText(const std::string& text) {
    if (text == label_->getString()) return;
    label_->setString(text);
    // At the top left of what the frame shows, on a band as wide as the text.
    Director& director = Director::instance();
    const Vec2 origin = director.getVisibleOrigin();
    const Size visible = director.getVisibleSize();
    const Size textSize = label_->getContentSize();
    const Vec2 topLeft(origin.x + kMargin, origin.y + visible.height - kMargin);
    label_->setPosition(topLeft);
    Node* band = root_->getChildByName("statsBand");
    // Text measuring 200 by 40 gives a band of 200 * 0.45 + 16 = 106 by 40 * 0.45 + 16 = 34, which
    // reaches one margin past the text on each side.
    band->setContentSize(Size(textSize.width * kTextScale + 2 * kMargin, textSize.height * kTextScale + 2 * kMargin));
    band->setPosition(topLeft.x - kMargin, topLeft.y - textSize.height * kTextScale - kMargin);
}
