/*
 * Builds numbered sprite frame names from a prefix and wraps them in an animation that plays once.
 */
#include "play/CandyAction.h"

#include <vector>

#include "engine/action/Animate.h"
#include "engine/action/Animation.h"

namespace {

// Numbering starts at 1, so the prefix "light" with a count of 4 asks for "light1.png" to
// "light4.png", lasting count * delay seconds.
engine::Animate* playOnce(const std::string& prefix, int count, float delay) {
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i) names.push_back(prefix + std::to_string(i) + ".png");
    return engine::Animate::create(engine::Animation::createWithFrameNames(names, delay, 1));
}

}  // namespace

engine::Animate* CandyAction::ballAnimaAction(const std::string& name, int count, float delay) {
    return playOnce(name, count, delay);
}

engine::Animate* CandyAction::changeColorAction(int colour, int count, float delay) {
    return playOnce("change_" + std::to_string(colour) + "_", count, delay);
}
