// desktop/replay/ResourceFingerprint.h -- for replays: one hash of every file under the game's
// resources folder (names and contents) but the sounds, so a replay made on other data says so.
#pragma once

#include <string>

struct ResourceFingerprint {
    std::string hash;  // 16 hex digits
    long files = 0;

    // Walks `folder` (files in name order, sub-folders included, .mp3, .wav and .ogg left out:
    // sounds change nothing in play, and each build makes its own). An unreadable folder gives
    // the hash of nothing and 0 files.
    static ResourceFingerprint of(const std::string& folder);
};
