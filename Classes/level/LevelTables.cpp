/*
 * Answers questions about a level from constant arrays and a little arithmetic on its 0-based
 * index. Themes repeat in cycles of twelve levels, so theme and the decoration functions compute
 * from the index, while map, path picture and path break are direct lookups. For decorations,
 * decorationEntry and decorationFirstImage turn a level into table positions, which
 * decorationPositions and decorationImage then turn into text. Apart from theme, the functions
 * check their argument, so a -1 from decorationEntry can be handed on and simply gives "".
 */
#include "level/LevelTables.h"

namespace {

// Indexed by level index. Maps are numbered by theme (1-15, 16-30, 31-45, 46-60); the level
// order walks the themes three levels at a time.
const char* const kMapFiles[LevelTables::kLevelCount] = {
    "Map/map1.tmx", "Map/map2.tmx", "Map/map3.tmx", "Map/map16.tmx", "Map/map17.tmx", "Map/map18.tmx",
    "Map/map31.tmx", "Map/map32.tmx", "Map/map33.tmx", "Map/map46.tmx", "Map/map47.tmx", "Map/map48.tmx",
    "Map/map4.tmx", "Map/map5.tmx", "Map/map6.tmx", "Map/map19.tmx", "Map/map20.tmx", "Map/map21.tmx",
    "Map/map34.tmx", "Map/map35.tmx", "Map/map36.tmx", "Map/map49.tmx", "Map/map50.tmx", "Map/map51.tmx",
    "Map/map7.tmx", "Map/map8.tmx", "Map/map9.tmx", "Map/map22.tmx", "Map/map23.tmx", "Map/map24.tmx",
    "Map/map37.tmx", "Map/map38.tmx", "Map/map39.tmx", "Map/map52.tmx", "Map/map53.tmx", "Map/map54.tmx",
    "Map/map10.tmx", "Map/map11.tmx", "Map/map12.tmx", "Map/map25.tmx", "Map/map26.tmx", "Map/map27.tmx",
    "Map/map40.tmx", "Map/map41.tmx", "Map/map42.tmx", "Map/map55.tmx", "Map/map56.tmx", "Map/map57.tmx",
    "Map/map13.tmx", "Map/map14.tmx", "Map/map15.tmx", "Map/map28.tmx", "Map/map29.tmx", "Map/map30.tmx",
    "Map/map43.tmx", "Map/map44.tmx", "Map/map45.tmx", "Map/map58.tmx", "Map/map59.tmx", "Map/map60.tmx",
};

// Runs in the same order as kMapFiles, so both tables give the same number for a level: index 17
// is map21 and way21. Reordering one table means reordering the other.
const char* const kPathPictures[LevelTables::kLevelCount] = {
    "Map/way1.png", "Map/way2.png", "Map/way3.png", "Map/way16.png", "Map/way17.png", "Map/way18.png",
    "Map/way31.png", "Map/way32.png", "Map/way33.png", "Map/way46.png", "Map/way47.png", "Map/way48.png",
    "Map/way4.png", "Map/way5.png", "Map/way6.png", "Map/way19.png", "Map/way20.png", "Map/way21.png",
    "Map/way34.png", "Map/way35.png", "Map/way36.png", "Map/way49.png", "Map/way50.png", "Map/way51.png",
    "Map/way7.png", "Map/way8.png", "Map/way9.png", "Map/way22.png", "Map/way23.png", "Map/way24.png",
    "Map/way37.png", "Map/way38.png", "Map/way39.png", "Map/way52.png", "Map/way53.png", "Map/way54.png",
    "Map/way10.png", "Map/way11.png", "Map/way12.png", "Map/way25.png", "Map/way26.png", "Map/way27.png",
    "Map/way40.png", "Map/way41.png", "Map/way42.png", "Map/way55.png", "Map/way56.png", "Map/way57.png",
    "Map/way13.png", "Map/way14.png", "Map/way15.png", "Map/way28.png", "Map/way29.png", "Map/way30.png",
    "Map/way43.png", "Map/way44.png", "Map/way45.png", "Map/way58.png", "Map/way59.png", "Map/way60.png",
};

// Ten values a row, unlike the six of the tables above. The levels with a break are indices 17,
// 21, 23, 46, 49, 50 and 58; index 17, for instance, breaks at segment 28.
const int kPathBreaks[LevelTables::kLevelCount] = {
    99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
    99, 99, 99, 99, 99, 99, 99, 28, 99, 99,
    99, 28, 99, 24, 99, 99, 99, 99, 99, 99,
    99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
    99, 99, 99, 99, 99, 99, 28, 99, 99, 23,
    18, 99, 99, 99, 99, 99, 99, 99, 32, 99,
};

// Entries 0-14: the theme-2 levels in level order; 15-29: the theme-3 levels.
const char* const kDecorationTable[LevelTables::kDecorationEntryCount] = {
    "598,248#102,353#138,1145#129,748",  // 0
    "616,199#140,384#188,1097#341,975",  // 1
    "485,153#264,252#205,1140#427,951",  // 2
    "596,268#183,409#215,1113#175,657",  // 3
    "591,264#92,355#203,1141#391,540",  // 4
    "569,276#240,131#171,1067#539,1080#175,416",  // 5
    "687,245#259,405#192,1123#269,897",  // 6
    "617,268#483,815#173,1107#216,403",  // 7
    "605,255#269,387#213,1109#560,988",  // 8
    "605,228#245,465#141,1101#155,704",  // 9
    "475,220#313,275#160,1075#477,947",  // 10
    "548,146#280,400#196,1112#590,988",  // 11
    "600,278#234,274#184,1058#568,1096",  // 12
    "560,270#200,410#170,1110#624,1114",  // 13
    "563,223#167,761#181,1091",  // 14
    "701,393#503,1140",  // 15
    "634,390#596,952",  // 16
    "632,390#620,966",  // 17
    "613,335#508,1140",  // 18
    "650,354#504,1154",  // 19
    "680,310#454,1088",  // 20
    "672,370#484,1102",  // 21
    "659,352#281,936",  // 22
    "646,322#366,638",  // 23
    "612,356#282,978",  // 24
    "628,333#187,1037",  // 25
    "620,340#198,1070",  // 26
    "630,326#504,1064",  // 27
    "614,320#168,800",  // 28
    "662,328#606,792",  // 29
};

// Both decorated themes draw on this one list from different starting points, so its order
// matters: a theme-3 entry with two positions takes pictures 3 and 4, while entry 5 with its five
// positions takes 0 to 4.
const char* const kDecorationImages[LevelTables::kDecorationImageCount] = {
    "Map/shuangye.png", "Map/xiaoye.png", "Map/da.png", "Map/xiaoshitou.png", "Map/cao.png", "Map/yun.png",
};

// Must hold before a level index is used on the three per-level arrays, since reading outside them
// is undefined.
bool validLevel(int levelIndex) { return levelIndex >= 0 && levelIndex < LevelTables::kLevelCount; }

}  // namespace

// Integer division groups the levels in threes and the remainder walks the four groups: index 17
// gives 17 / 3 = 5, 5 % 4 = 1, so theme 2. Nothing checks the range here; 1 to 4 is certain only
// for an index of 0 or more.
int LevelTables::theme(int levelIndex) { return (levelIndex / 3) % 4 + 1; }

std::string LevelTables::mapFile(int levelIndex) { return validLevel(levelIndex) ? kMapFiles[levelIndex] : ""; }

std::string LevelTables::pathPicture(int levelIndex) {
    return validLevel(levelIndex) ? kPathPictures[levelIndex] : "";
}

int LevelTables::pathBreakSegment(int levelIndex) {
    return validLevel(levelIndex) ? kPathBreaks[levelIndex] : kNoPathBreak;
}

// The range check has to come first, because an index past the last level can still have a fitting
// remainder: 63 % 12 is 3.
bool LevelTables::hasDecoration(int levelIndex) {
    if (!validLevel(levelIndex)) return false;
    const int inCycle = levelIndex % 12;
    return inCycle >= 3 && inCycle <= 8;
}

// Each cycle of twelve adds three entries to each theme's half of the table. Index 17 is cycle 1
// with remainder 5, so 3 * 1 + 2 = entry 5; index 56 is cycle 4 with remainder 8, so 15 + 12 + 2 =
// 29, the last entry.
int LevelTables::decorationEntry(int levelIndex) {
    if (!hasDecoration(levelIndex)) return -1;
    const int inCycle = levelIndex % 12;
    if (inCycle <= 5) return 3 * (levelIndex / 12) + (inCycle - 3);
    return 15 + 3 * (levelIndex / 12) + (inCycle - 6);
}

int LevelTables::decorationFirstImage(int levelIndex) {
    if (!hasDecoration(levelIndex)) return -1;
    return levelIndex % 12 <= 5 ? 0 : 3;
}

std::string LevelTables::decorationPositions(int entry) {
    return entry >= 0 && entry < LevelTables::kDecorationEntryCount ? kDecorationTable[entry] : "";
}

std::string LevelTables::decorationImage(int index) {
    return index >= 0 && index < LevelTables::kDecorationImageCount ? kDecorationImages[index] : "";
}
