/*
 * Checks the per-level lookup tables by calling them with zero-based level indexes and comparing
 * the answers with values written out here. Fixed samples pin single entries, while loops over the
 * whole level range prove rules between entries, such as no shared map and no decoration entry
 * used twice. For a decorated level the lookup has two steps: the level index gives an entry
 * number, and that number gives the positions string. The tests share no state and can run in any
 * order.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "level/LevelTables.h"

namespace {

// The level index counts from 0 and does not give the map number: index 3 reads map16, and only
// some levels, such as index 59 with map60, match index + 1.
struct MapCase {
    int levelIndex;
    const char* mapFile;
    const char* pathPicture;
};

TEST(LevelTables, MapAndPictureByIndex) {
    const MapCase cases[] = {
        {0, "Map/map1.tmx", "Map/way1.png"},
        {3, "Map/map16.tmx", "Map/way16.png"},
        {12, "Map/map4.tmx", "Map/way4.png"},
        {59, "Map/map60.tmx", "Map/way60.png"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LevelTables::mapFile(c.levelIndex), c.mapFile) << c.levelIndex;
        EXPECT_EQ(LevelTables::pathPicture(c.levelIndex), c.pathPicture) << c.levelIndex;
    }
}

TEST(LevelTables, EveryLevelHasAMapOfItsOwn) {
    // Maps are numbered 1..count with no gaps, so a level added later writes a new map file and
    // never takes over another level's; a level's map and path picture share the number.
    std::set<std::string> maps;
    for (int i = 0; i < LevelTables::kLevelCount; ++i) {
        const std::string map = LevelTables::mapFile(i);
        EXPECT_TRUE(maps.insert(map).second) << "level index " << i << " shares " << map;
        // Cuts out the digits: "Map/map16.tmx" has 13 characters, less the 11 of "Map/map.tmx"
        // leaves 2, taken from offset 7, so "16".
        const std::string number = map.substr(std::strlen("Map/map"), map.size() - std::strlen("Map/map.tmx"));
        const int n = std::stoi(number);
        EXPECT_GE(n, 1) << map;
        // Distinct numbers that all lie in 1..count must use each number once, which is what rules
        // out gaps.
        EXPECT_LE(n, LevelTables::kLevelCount) << map;
        EXPECT_EQ(LevelTables::pathPicture(i), "Map/way" + number + ".png") << i;
    }
}

TEST(LevelTables, UnknownIndexGivesNothing) {
    for (int i : {-1, LevelTables::kLevelCount, 1000}) {
        EXPECT_EQ(LevelTables::mapFile(i), "") << i;
        EXPECT_EQ(LevelTables::pathPicture(i), "") << i;
        EXPECT_EQ(LevelTables::pathBreakSegment(i), LevelTables::kNoPathBreak) << i;
        EXPECT_EQ(LevelTables::decorationEntry(i), -1) << i;
    }
    EXPECT_EQ(LevelTables::decorationPositions(30), "");
    EXPECT_EQ(LevelTables::decorationImage(6), "");
}

TEST(LevelTables, Themes) {
    // The pairs sit on the edges of each run of three levels. They fit index / 3 % 4 + 1: index 59
    // gives 19, then 3, then theme 4, and index 12 starts again at theme 1.
    const int expected[][2] = {{0, 1}, {2, 1}, {3, 2}, {5, 2}, {6, 3}, {8, 3}, {9, 4}, {11, 4}, {12, 1}, {59, 4}};
    for (const auto& e : expected) EXPECT_EQ(LevelTables::theme(e[0]), e[1]) << e[0];
}

TEST(LevelTables, OnlySevenLevelsHaveAPathBreak) {
    const int breaks[][2] = {{17, 28}, {21, 28}, {23, 24}, {46, 28}, {49, 23}, {50, 18}, {58, 32}};
    int withBreak = 0;
    for (int i = 0; i < LevelTables::kLevelCount; ++i)
        if (LevelTables::pathBreakSegment(i) != LevelTables::kNoPathBreak) ++withBreak;
    // With the exact count, the seven listed pairs also prove that no other level has a break.
    EXPECT_EQ(withBreak, 7);
    for (const auto& b : breaks) EXPECT_EQ(LevelTables::pathBreakSegment(b[0]), b[1]) << b[0];
}

struct DecorationCase {
    int levelIndex;
    int entry;
    int firstImage;
    const char* positions;
};

TEST(LevelTables, DecorationEntries) {
    const DecorationCase cases[] = {
        {2, -1, -1, ""},
        {9, -1, -1, ""},
        {3, 0, 0, "598,248#102,353#138,1145#129,748"},
        {8, 17, 3, "632,390#620,966"},
        {17, 5, 0, "569,276#240,131#171,1067#539,1080#175,416"},
        {53, 14, 0, "563,223#167,761#181,1091"},
        {56, 29, 3, "662,328#606,792"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LevelTables::hasDecoration(c.levelIndex), c.entry >= 0) << c.levelIndex;
        EXPECT_EQ(LevelTables::decorationEntry(c.levelIndex), c.entry) << c.levelIndex;
        EXPECT_EQ(LevelTables::decorationFirstImage(c.levelIndex), c.firstImage) << c.levelIndex;
        // For the undecorated cases this passes entry -1, so a negative entry must give an empty
        // string.
        EXPECT_EQ(LevelTables::decorationPositions(c.entry), c.positions) << c.levelIndex;
    }
}

TEST(LevelTables, DecorationPictures) {
    const char* names[] = {"Map/shuangye.png",   "Map/xiaoye.png", "Map/da.png",
                           "Map/xiaoshitou.png", "Map/cao.png",    "Map/yun.png"};
    // The bound comes from the table, so names needs at least kDecorationImageCount entries or the
    // loop reads past its end.
    for (int k = 0; k < LevelTables::kDecorationImageCount; ++k) EXPECT_EQ(LevelTables::decorationImage(k), names[k]);
}

TEST(LevelTables, EveryDecoratedLevelHasItsOwnEntry) {
    bool used[LevelTables::kDecorationEntryCount] = {};
    for (int i = 0; i < LevelTables::kLevelCount; ++i) {
        const int entry = LevelTables::decorationEntry(i);
        if (entry < 0) continue;
        ASSERT_LT(entry, LevelTables::kDecorationEntryCount) << i;
        EXPECT_FALSE(used[entry]) << "entry " << entry << " used twice";
        used[entry] = true;
    }
    // Together with the duplicate check above, this makes decorated levels and entries match one
    // to one.
    for (bool u : used) EXPECT_TRUE(u);
}

}  // namespace
