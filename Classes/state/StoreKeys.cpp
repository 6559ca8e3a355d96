/*
 * Builds per-level keys by appending the index to a prefix: index 7 gives "lv_star7", default 0.
 */
#include "state/StoreKeys.h"

namespace StoreKeys {

LevelIntKey levelStar(int levelIndex) { return {levelStarPrefix + std::to_string(levelIndex), levelStarDefault}; }

LevelIntKey levelBestScore(int levelIndex) {
    return {levelBestScorePrefix + std::to_string(levelIndex), levelBestScoreDefault};
}

}  // namespace StoreKeys
