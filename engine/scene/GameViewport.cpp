/*
 * Fits an upright game area of fixed proportions into a window of changing size and converts
 * points between the two. The constructor fixes the shape, and each resize refits the area with
 * it. Resizing does not touch the view: the caller runs applyToView afterwards, so that the
 * director's frame matches the area before points are converted.
 */
#include "engine/scene/GameViewport.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Director.h"
#include "engine/scene/View.h"

namespace engine {

double GameViewport::shapeFor(int windowWidth, int windowHeight) {
    // A window without size, such as a minimised one, gets a usable shape instead of a division by
    // zero.
    if (windowWidth <= 0 || windowHeight <= 0) return kWidest;
    const double shape = static_cast<double>(windowWidth) / static_cast<double>(windowHeight);
    return std::min(kWidest, std::max(kNarrowest, shape));
}

GameViewport::Area GameViewport::fit(double shape, int windowWidth, int windowHeight) {
    Area a;
    if (windowWidth <= 0 || windowHeight <= 0) return a;
    // Whole pixels: the full height when the window is wider than the shape, else the full width.
    const int widthAtFullHeight = static_cast<int>(std::lround(windowHeight * shape));
    // Shape 0.75 in a 1920x1080 window gives 810 columns at full height, so x is 555. In a
    // 400x1000 window 750 columns do not fit, so the height becomes 533 and y 233.
    if (widthAtFullHeight <= windowWidth) {
        a.width = std::max(1, widthAtFullHeight);
        a.height = windowHeight;
    } else {
        a.width = windowWidth;
        a.height = std::max(1, std::min(windowHeight, static_cast<int>(std::lround(windowWidth / shape))));
    }
    a.x = (windowWidth - a.width) / 2;
    a.y = (windowHeight - a.height) / 2;
    return a;
}

GameViewport::GameViewport(int windowWidth, int windowHeight) : shape_(shapeFor(windowWidth, windowHeight)) {
    setWindowSize(windowWidth, windowHeight);
}

void GameViewport::setWindowSize(int windowWidth, int windowHeight) {
    windowWidth_ = windowWidth;
    windowHeight_ = windowHeight;
    area_ = fit(shape_, windowWidth, windowHeight);
}

void GameViewport::applyToView() const {
    View* view = Director::instance().getView();
    if (view && area_.width > 0 && area_.height > 0)
        view->setFrameSize(Size(static_cast<float>(area_.width), static_cast<float>(area_.height)));
}

bool GameViewport::contains(float x, float y) const {
    // The right and bottom edges are exclusive, so an empty area contains no point.
    return x >= static_cast<float>(area_.x) && x < static_cast<float>(area_.x + area_.width) &&
           y >= static_cast<float>(area_.y) && y < static_cast<float>(area_.y + area_.height);
}

Vec2 GameViewport::windowToDesign(float x, float y) const {
    return Director::instance().frameToDesign(Vec2(x - static_cast<float>(area_.x), y - static_cast<float>(area_.y)));
}

Vec2 GameViewport::designToWindow(const Vec2& design) const {
    const Vec2 frame = Director::instance().designToFrame(design);
    return Vec2(frame.x + static_cast<float>(area_.x), frame.y + static_cast<float>(area_.y));
}

}  // namespace engine
