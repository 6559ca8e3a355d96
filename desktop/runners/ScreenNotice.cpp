/*
 * Shows a line of text on a dark red band through the director's overlay and takes it away after a
 * fixed number of frames. The constructor only registers a per-frame callback; its first call
 * builds the nodes and later calls just count. The director has one overlay at a time, so the
 * notice clears it only while it still holds this notice's own root.
 */
#include "ScreenNotice.h"

#include <algorithm>

#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"

using namespace engine;

namespace {
constexpr float kLargestTextScale = 0.6f;
constexpr float kMargin = 16.0f;
constexpr float kHeightShare = 0.6f;  // from the bottom: clear of the buttons along the bottom of most screens
}  // namespace

ScreenNotice::ScreenNotice(const std::string& text) : text_(text) {
    feed_ = Director::instance().addInputFeed([this] { onFrame(); });
}

ScreenNotice::~ScreenNotice() {
    Director& director = Director::instance();
    director.removeInputFeed(feed_);
    if (root_ && director.getOverlay() == root_.get()) director.setOverlay(nullptr);
}

bool ScreenNotice::shown() const { return root_ && Director::instance().getOverlay() == root_.get(); }

void ScreenNotice::onFrame() {
    Director& director = Director::instance();
    if (frames_ == 0) build();
    // The first call builds and makes the count 1, so call 481 clears the overlay after 480
    // frames. Testing for equality makes this happen once, though the count goes on.
    if (++frames_ == kShownFrames + 1 && shown()) director.setOverlay(nullptr);
}

void ScreenNotice::build() {
    Director& director = Director::instance();
    const Vec2 origin = director.getVisibleOrigin();
    const Size visible = director.getVisibleSize();
    root_ = Node::create();
    Label* label = Label::createWithBMFont("font/white_font.fnt", text_);
    label->setAlignment(TextHAlignment::Center);
    const Size textSize = label->getContentSize();
    // Four margins are kept free: two pad the band, two stay outside it. With 480 visible, text
    // 1000 wide gets (480 - 64) / 1000 = 0.416, while text 500 wide is held at 0.6. Empty text
    // skips the division.
    const float scale =
        textSize.width > 0 ? std::min(kLargestTextScale, (visible.width - 4 * kMargin) / textSize.width) : 1.0f;
    label->setScale(scale);
    const Vec2 centre(origin.x + visible.width / 2, origin.y + visible.height * kHeightShare);
    label->setPosition(centre);
    const Size band(textSize.width * scale + 2 * kMargin, textSize.height * scale + 2 * kMargin);
    LayerColor* back = LayerColor::create(Color4B(90, 0, 0, 210), band.width, band.height);
    back->setPosition(centre.x - band.width / 2, centre.y - band.height / 2);
    root_->addChild(back);
    root_->addChild(label, 1);
    director.setOverlay(root_.get());
}
