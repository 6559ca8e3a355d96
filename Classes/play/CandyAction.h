// CandyAction.h -- the frame animations of the balls and sparkles, built from cached sprite frames.
#pragma once

#include <string>

namespace engine {
class Animate;
}

class CandyAction {
public:
    // The frames name + "1.png" ... name + count + ".png", delay seconds each, played once.
    static engine::Animate* ballAnimaAction(const std::string& name, int count, float delay);
    // The frames "change_<colour>_1.png" ... "change_<colour>_<count>.png", delay seconds each, once.
    static engine::Animate* changeColorAction(int colour, int count, float delay);

    CandyAction() = delete;
};
