// LevelCatalogue.h -- the level count and the per-level map facts, for the game and the tools.
// Written by tools/mapgen/mapgen.py with the tile maps it describes: change the generator and run it
// again, never this file.
#pragma once

namespace LevelCatalogue {
// clang-format off
inline constexpr int kLevelCount = 60;
// Path break value of a level without a break; larger than any path's segment count.
inline constexpr int kNoPathBreak = 99;

// The N of "Map/mapN.tmx" and "Map/wayN.png" of each level index: maps are numbered by theme
// (1-15, 16-30, 31-45, 46-60); the level order walks the themes three levels at a time; a level
// after the sixtieth uses its own level number.
inline constexpr int kMapNumbers[kLevelCount] = {
    1, 2, 3, 16, 17, 18, 31, 32, 33, 46, 47, 48,
    4, 5, 6, 19, 20, 21, 34, 35, 36, 49, 50, 51,
    7, 8, 9, 22, 23, 24, 37, 38, 39, 52, 53, 54,
    10, 11, 12, 25, 26, 27, 40, 41, 42, 55, 56, 57,
    13, 14, 15, 28, 29, 30, 43, 44, 45, 58, 59, 60,
};

// The raw path segment each level's path jumps over (the map's "pathBreak"), or kNoPathBreak.
inline constexpr int kPathBreaks[kLevelCount] = {
    99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
    99, 99, 99, 99, 99, 28, 99, 99, 99, 28, 99, 24,
    99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
    99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 28, 99,
    99, 23, 18, 99, 99, 99, 99, 99, 99, 99, 32, 99,
};
// clang-format on

}  // namespace LevelCatalogue
