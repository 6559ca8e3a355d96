// desktop/ScreenNotice.h -- for main(): a short notice drawn over the game for its first seconds
// (why this run saves nothing), so a player in the window sees it, not only the log. It takes
// the director's overlay while shown, and gives it back.
#pragma once

#include <string>

#include "engine/base/RefPtr.h"

namespace engine {
class Node;
}  // namespace engine

class ScreenNotice {
public:
    static constexpr long kShownFrames = 8 * 60;  // eight seconds

    // Shown from the next frame on (the screen's size is known then).
    explicit ScreenNotice(const std::string& text);
    ~ScreenNotice();
    ScreenNotice(const ScreenNotice&) = delete;
    ScreenNotice& operator=(const ScreenNotice&) = delete;

    bool shown() const;

private:
    void onFrame();
    void build();

    std::string text_;
    engine::RefPtr<engine::Node> root_;
    long frames_ = 0;
    int feed_ = 0;
};
