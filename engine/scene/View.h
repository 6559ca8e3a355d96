// engine/scene/View.h -- the drawing surface: a title and a frame size in pixels.
#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

// The platform creates the real surface (a window, or nothing when headless); the director only
// needs its frame size. A view made by the game gets the platform's default frame size.
class View : public Ref {
public:
    static View* create(const std::string& title);
    static View* createWithFrameSize(const std::string& title, const Size& frameSize);

    const std::string& getTitle() const { return title_; }
    void setTitle(const std::string& t) { title_ = t; }
    const Size& getFrameSize() const { return frameSize_; }
    void setFrameSize(const Size& s) { frameSize_ = s; }

    // The frame size that View::create uses; the desktop program sets it from --window.
    static void setDefaultFrameSize(const Size& s);
    static Size defaultFrameSize();

private:
    View() = default;
    std::string title_;
    Size frameSize_{540, 960};
};

}  // namespace engine
