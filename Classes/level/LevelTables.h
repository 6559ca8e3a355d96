// LevelTables.h -- the fixed per-level tables: tile map, path picture, path break, decorations.
// Pure data (standard library only) so the level checker in tools/ builds it too.
#pragma once

#include <string>

#include "level/LevelCatalogue.h"

class LevelTables {
public:
    static constexpr int kLevelCount = LevelCatalogue::kLevelCount;
    static constexpr int kNoPathBreak = LevelCatalogue::kNoPathBreak;
    static constexpr int kDecorationEntryCount = 30;
    static constexpr int kDecorationImageCount = 6;

    // (levelIndex / 3) mod 4 + 1: picks background, frame, hole, music and decoration.
    static int theme(int levelIndex);

    // "Map/mapN.tmx" and "Map/wayN.png" of a level index below kLevelCount; "" for any other index.
    static std::string mapFile(int levelIndex);
    static std::string pathPicture(int levelIndex);
    // The raw path segment the path jumps over, or kNoPathBreak (also for an unknown index).
    static int pathBreakSegment(int levelIndex);

    // Levels of themes 2 and 3 (3 <= index mod 12 <= 8) among the first sixty have a decoration
    // layer (the table has no entries for later ones).
    static bool hasDecoration(int levelIndex);
    // The decorationTable entry of a decorated level, -1 for the others.
    static int decorationEntry(int levelIndex);
    // The decorationImages index of a decorated level's first picture (0 for theme 2, 3 for
    // theme 3), -1 for the others; the entry's positions take pictures from there on, in order.
    static int decorationFirstImage(int levelIndex);
    // "x,y#x,y#..." in design units, y downwards from the top; "" for an unknown entry.
    static std::string decorationPositions(int entry);
    // A decorationImages name; "" for an unknown index.
    static std::string decorationImage(int index);

    LevelTables() = delete;
};
