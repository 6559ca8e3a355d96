// engine/scene/GameViewport.h -- for the runners (the desktop window, headless screenshots, the
// browser page) and their tests: the phone-shaped area that shows the game inside a window or a
// page of any size, and the mapping of window pixels into the game.
#pragma once

#include "engine/base/Geometry.h"

namespace engine {

// The game's screens are laid out for upright phones. A window whose shape (width / height) lies
// between kNarrowest and kWidest is used whole; any other gets the largest area of the nearest
// shape in that range, centred, with bars around it.
//
// The shape is chosen once, from the window the game starts in, and kept: the screens place
// their nodes for the visible area they were built in, and a running scene or an open dialog
// cannot be laid out again. Resizing the window (or full screen) scales the area to the largest
// one of that shape that fits, so every screen stays whole and every button reachable.
class GameViewport {
public:
    static constexpr double kNarrowest = 9.0 / 19.5;  // a tall phone
    static constexpr double kWidest = 3.0 / 4.0;      // a tablet held upright

    struct Area {
        int x = 0, y = 0, width = 0, height = 0;  // output pixels, y down from the top left
    };

    // The shape of a start-up window, brought into the range.
    static double shapeFor(int windowWidth, int windowHeight);
    // The largest area of `shape` inside the window, centred.
    static Area fit(double shape, int windowWidth, int windowHeight);

    // Takes the shape from the window the game starts in.
    GameViewport(int windowWidth, int windowHeight);

    // The window (its output in pixels) changed size; the area follows with the same shape.
    void setWindowSize(int windowWidth, int windowHeight);
    int windowWidth() const { return windowWidth_; }
    int windowHeight() const { return windowHeight_; }
    double shape() const { return shape_; }
    const Area& area() const { return area_; }

    // Gives the director's view the area's size (the frame the game sees).
    void applyToView() const;
    // Whether a window pixel (output pixels, y down) is on the game rather than on the bars: a
    // press on the bars is no touch (a phone has no bars; the board would aim at it).
    bool contains(float x, float y) const;
    // A window pixel -> a design point of the game (y up).
    Vec2 windowToDesign(float x, float y) const;
    // A design point -> the window pixel it is drawn at.
    Vec2 designToWindow(const engine::Vec2& design) const;

private:
    double shape_;
    int windowWidth_ = 0, windowHeight_ = 0;
    Area area_;
};

}  // namespace engine
