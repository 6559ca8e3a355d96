#include "level/LevelRules.h"

#include <vector>

namespace {

struct OwnRule {
    int levelNumber;  // 1-based, as the player and "target.xml" count
    LevelRule rule;
};

// Levels that play by rules of their own, by level number; every other level plays by the
// default. An entry such as {12, {30, 20, 2, 3}} makes level 12's chain roll in faster.
const std::vector<OwnRule> kOwnRules = {};

const OwnRule* find(int levelIndex) {
    for (const OwnRule& own : kOwnRules)
        if (own.levelNumber == levelIndex + 1) return &own;
    return nullptr;
}

}  // namespace

const LevelRule& LevelRules::of(int levelIndex) {
    const OwnRule* own = find(levelIndex);
    return own ? own->rule : kDefault;
}

bool LevelRules::hasOwnRule(int levelIndex) { return find(levelIndex) != nullptr; }
