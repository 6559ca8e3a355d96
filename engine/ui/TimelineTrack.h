// engine/ui/TimelineTrack.h -- the key frames of one property of one node of a layout's timeline.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Node;
namespace ui {

enum class TimelineProperty { Position, Scale, Rotation, Opacity, Visible, SpriteFrame };

// How a number moves from one key to the next.
enum class TimelineEase { Linear, In, Out, InOut, Hold };

struct TimelineKey {
    int frame = 0;
    float x = 0, y = 0;                        // position, scale; x alone for rotation and opacity
    bool flag = true;                          // visibility
    std::string name;                          // sprite frame
    TimelineEase ease = TimelineEase::Linear;  // towards the next key
};

class TimelineTrack {
public:
    TimelineTrack(std::string targetPath, TimelineProperty property)
        : target_(std::move(targetPath)), property_(property) {}

    // Keys may come in any order; they are kept sorted by frame (a later key on the same frame wins).
    void addKey(const TimelineKey& key);

    // Names separated by '/', each a child of the one before, from the timeline's node ("" is it).
    const std::string& targetPath() const { return target_; }
    TimelineProperty property() const { return property_; }
    const std::vector<TimelineKey>& keys() const { return keys_; }
    int lastFrame() const { return keys_.empty() ? 0 : keys_.back().frame; }

    // Sets the property of node to its value at the (fractional) frame: numbers are eased between
    // keys, visibility and sprite frames hold the last key reached.
    void apply(Node* node, float frame) const;

private:
    std::string target_;
    TimelineProperty property_;
    std::vector<TimelineKey> keys_;
};

}  // namespace ui
}  // namespace engine
