// desktop/StatsOverlay.h -- for the window runner: the frame statistics drawn over the game
// (F3 shows and hides them), as a few lines of text on a dark band at the top of the screen.
#pragma once

#include <string>

#include "engine/base/RefPtr.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

class StatsOverlay {
public:
    StatsOverlay();
    ~StatsOverlay();
    StatsOverlay(const StatsOverlay&) = delete;
    StatsOverlay& operator=(const StatsOverlay&) = delete;

    // Shows or hides it (the director draws it over the scene).
    void toggle();
    bool shown() const { return shown_; }
    // New text; laid out again only when it changed.
    void setText(const std::string& text);

private:
    engine::RefPtr<engine::Node> root_;
    engine::Label* label_ = nullptr;  // held by root_
    bool shown_ = false;
};
