/*
 * Stores a property's keys sorted by frame and writes its value at a given frame to a node.
 * Numeric properties blend the two keys around the frame, while visibility and sprite frames take
 * the earlier key alone. The searches in addKey and apply both rely on the sorted order.
 */
#include "engine/ui/TimelineTrack.h"

#include <algorithm>
#include <cmath>

#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

namespace engine {
namespace ui {

namespace {
float ease(TimelineEase e, float t) {
    switch (e) {
        case TimelineEase::In:
            return t * t;
        case TimelineEase::Out:
            return t * (2.0f - t);
        case TimelineEase::InOut:
            return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
        case TimelineEase::Hold:
            return 0.0f;
        case TimelineEase::Linear:
            break;
    }
    return t;
}

// Sets the frame by node type and leaves other nodes alone. Comparing names first avoids loading
// the same picture again on each step.
void showFrame(Node* node, const std::string& name) {
    if (auto* sprite = dynamic_cast<Sprite*>(node)) {
        if (sprite->getPictureName() != name || !sprite->getSpriteFrame()) sprite->setSpriteFrame(name);
    } else if (auto* image = dynamic_cast<ImageView*>(node)) {
        if (image->getPicture().name() != name) image->loadTexture(name, TextureResType::Plist);
    } else if (auto* button = dynamic_cast<Button*>(node)) {
        if (button->getNormalPicture().name() != name) button->loadTextureNormal(name, TextureResType::Plist);
    }
}
}  // namespace

void TimelineTrack::addKey(const TimelineKey& key) {
    auto at = std::upper_bound(keys_.begin(), keys_.end(), key.frame,
                               [](int f, const TimelineKey& k) { return f < k.frame; });
    // upper_bound returns the first key after this frame, so a key on the same frame can only be
    // the one just before it.
    if (at != keys_.begin() && (at - 1)->frame == key.frame)
        *(at - 1) = key;
    else
        keys_.insert(at, key);
}

void TimelineTrack::apply(Node* node, float frame) const {
    if (!node || keys_.empty()) return;
    // The key at or before the frame, and the one after it.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), frame,
                                 [](float f, const TimelineKey& k) { return f < static_cast<float>(k.frame); });
    const TimelineKey& a = next == keys_.begin() ? keys_.front() : *(next - 1);
    // Before the first key and after the last one, a and b are the same key, so t stays 0 and that
    // key's value holds.
    const TimelineKey& b = next == keys_.end() ? a : *next;
    float t = 0.0f;
    // Between keys at frames 10 and 20, frame 15 gives 0.5, which In eases to 0.25; x going from 0
    // to 100 is then 25.
    if (&a != &b && b.frame > a.frame) t = ease(a.ease, (frame - a.frame) / static_cast<float>(b.frame - a.frame));
    t = std::min(1.0f, std::max(0.0f, t));
    const float x = a.x + (b.x - a.x) * t, y = a.y + (b.y - a.y) * t;
    switch (property_) {
        case TimelineProperty::Position:
            node->setPosition(x, y);
            break;
        case TimelineProperty::Scale:
            node->setScale(x, y);
            break;
        case TimelineProperty::Rotation:
            node->setRotation(x);
            break;
        case TimelineProperty::Opacity:
            // Clamped before the cast, because a value outside 0..255 would wrap round in uint8_t.
            node->setOpacity(static_cast<uint8_t>(std::lround(std::min(255.0f, std::max(0.0f, x)))));
            break;
        case TimelineProperty::Visible:
            node->setVisible(a.flag);
            break;
        case TimelineProperty::SpriteFrame:
            showFrame(node, a.name);
            break;
    }
}

}  // namespace ui
}  // namespace engine
