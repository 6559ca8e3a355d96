// DialogWidgets.h -- the pieces every in-level dialog repeats: its layout with the timeline
// playing once, the touch wall that keeps the level below from being touched, button wiring
// with the standard press feedback, and label and picture updates by widget path.
#pragma once

#include <functional>
#include <string>

namespace engine {
class Node;
namespace ui {
class Button;
}
}  // namespace engine

class DialogWidgets {
public:
    static constexpr unsigned char kDimAlpha = 160;

    // Loads the layout, adds its root to owner, runs the layout's timeline on the root and plays
    // it once from frame 0. Returns the root (an empty node when the file cannot be read).
    static engine::Node* addLayout(engine::Node* owner, const std::string& file);

    // A black layer of alpha 160 as owner's first child, scaled by `scale` so it still covers the
    // screen when the dialog itself is scaled down.
    static void addDimLayer(engine::Node* owner, float scale);

    // Moves a dialog already added to its parent so that the centre of its content sits on the
    // centre of the visible area, whatever its anchor, its scale and its parent's.
    static void centreOnVisibleArea(engine::Node* dialog);

    // A one-by-one listener on owner that claims every touch and swallows it, so nothing drawn
    // under owner sees a touch while owner is on screen. The dialog's own buttons sit above it.
    static void swallowAllTouches(engine::Node* owner);

    // The button at path under root calls action when a touch on it ends, after the standard
    // press feedback. owner is kept alive while action runs, since actions often remove it.
    // Returns the button, or null when the layout has none at path (then nothing is wired).
    static engine::ui::Button* onTouchEnded(engine::Node* owner, engine::Node* root, const std::string& path,
                                            std::function<void()> action);

    // Text of the bitmap-font label at path; nothing when there is none.
    static void setText(engine::Node* root, const std::string& path, const std::string& text);
    // A count in a label with a fit width: shortened when it would shrink too far (CountText).
    static void setCount(engine::Node* root, const std::string& path, long long value);
    // Sheet frame of the sprite or image at path; nothing when there is none.
    static void setFrame(engine::Node* root, const std::string& path, const std::string& frameName);
    // Normal and pressed pictures of a button, both the same sheet frame.
    static void setButtonFrames(engine::ui::Button* button, const std::string& frameName);

    DialogWidgets() = delete;
};
