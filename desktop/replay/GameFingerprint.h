// desktop/replay/GameFingerprint.h -- for replays and their tests: the game's state in one JSON
// line, so two runs can be told the same or not: the level in play with its chain (positions and
// colours), score, the gold and the whole store.
#pragma once

#include <string>

class GameFingerprint {
public:
    // {"fingerprint":HASH,"frame":N,"level":L,"balls":B,"chain":HASH,"score":S,"gold":G,
    //  "store":HASH,"store_values":V}; level, balls, chain and score are 0 when no level is in play.
    static std::string now();
};
