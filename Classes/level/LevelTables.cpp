/*
 * Answers per-level questions from constant tables: which map and path picture to load, where the
 * path breaks, and which scenery to place. Level indexes are 0-based and are checked before they
 * reach an array, with "", -1 or kNoPathBreak as the answer for one that has no entry. For
 * scenery, a level index leads to a table entry and a first image, and these in turn lead to the
 * position string and picture names.
 */
#include "level/LevelTables.h"

namespace {

// Entries 0-14: the theme-2 levels in level order; 15-29: the theme-3 levels.
const char* const kDecorationTable[LevelTables::kDecorationEntryCount] = {
    "598,248#102,353#138,1145#129,748",           // 0
    "616,199#140,384#188,1097#341,975",           // 1
    "485,153#264,252#205,1140#427,951",           // 2
    "596,268#183,409#215,1113#175,657",           // 3
    "591,264#92,355#203,1141#391,540",            // 4
    "569,276#240,131#171,1067#539,1080#175,416",  // 5
    "687,245#259,405#192,1123#269,897",           // 6
    "617,268#483,815#173,1107#216,403",           // 7
    "605,255#269,387#213,1109#560,988",           // 8
    "605,228#245,465#141,1101#155,704",           // 9
    "475,220#313,275#160,1075#477,947",           // 10
    "548,146#280,400#196,1112#590,988",           // 11
    "600,278#234,274#184,1058#568,1096",          // 12
    "560,270#200,410#170,1110#624,1114",          // 13
    "563,223#167,761#181,1091",                   // 14
    "701,393#503,1140",                           // 15
    "634,390#596,952",                            // 16
    "632,390#620,966",                            // 17
    "613,335#508,1140",                           // 18
    "650,354#504,1154",                           // 19
    "680,310#454,1088",                           // 20
    "672,370#484,1102",                           // 21
    "659,352#281,936",                            // 22
    "646,322#366,638",                            // 23
    "612,356#282,978",                            // 24
    "628,333#187,1037",                           // 25
    "620,340#198,1070",                           // 26
    "630,326#504,1064",                           // 27
    "614,320#168,800",                            // 28
    "662,328#606,792",                            // 29
};

// The order matters, since an entry's positions take consecutive images from decorationFirstImage
// on. Entry 0 has four positions and starts at image 0, so it uses 0 to 3; entry 15 has two and
// starts at 3, so it uses 3 and 4.
const char* const kDecorationImages[LevelTables::kDecorationImageCount] = {
    "Map/shuangye.png", "Map/xiaoye.png", "Map/da.png", "Map/xiaoshitou.png", "Map/cao.png", "Map/yun.png",
};

bool validLevel(int levelIndex) { return levelIndex >= 0 && levelIndex < LevelTables::kLevelCount; }

}  // namespace

// Themes change every three levels and repeat every twelve: indexes 0 to 2 give 1, 3 to 5 give 2,
// and 12 gives 1 again. There is no upper limit, so an index past the last level still gets a
// theme.
int LevelTables::theme(int levelIndex) { return (levelIndex / 3) % 4 + 1; }

// Index 3 has map number 16 and so gives "Map/map16.tmx".
std::string LevelTables::mapFile(int levelIndex) {
    return validLevel(levelIndex) ? "Map/map" + std::to_string(LevelCatalogue::kMapNumbers[levelIndex]) + ".tmx" : "";
}

std::string LevelTables::pathPicture(int levelIndex) {
    return validLevel(levelIndex) ? "Map/way" + std::to_string(LevelCatalogue::kMapNumbers[levelIndex]) + ".png" : "";
}

int LevelTables::pathBreakSegment(int levelIndex) {
    return validLevel(levelIndex) ? LevelCatalogue::kPathBreaks[levelIndex] : kNoPathBreak;
}

bool LevelTables::hasDecoration(int levelIndex) {
    // The table's entries place the scenery of the first five cycles of twelve levels; a level
    // added after them has none rather than another level's.
    constexpr int kDecoratedCycles = kDecorationEntryCount / 6;
    // Thirty entries at six per cycle cover five cycles, so index 60 and above has no scenery even
    // if kLevelCount grows.
    if (!validLevel(levelIndex) || levelIndex / 12 >= kDecoratedCycles) return false;
    const int inCycle = levelIndex % 12;
    return inCycle >= 3 && inCycle <= 8;
}

// Theme 2 fills entries 0 to 14 and theme 3 fills 15 to 29, three per cycle. Index 17 is in cycle
// 1 at place 5, giving 3 * 1 + 2 = 5; index 56 is in cycle 4 at place 8, giving 15 + 12 + 2 = 29,
// the last entry.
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
    // Also takes the -1 that decorationEntry returns for an undecorated level, so the two calls
    // can be chained without a test between them.
    return entry >= 0 && entry < LevelTables::kDecorationEntryCount ? kDecorationTable[entry] : "";
}

std::string LevelTables::decorationImage(int index) {
    return index >= 0 && index < LevelTables::kDecorationImageCount ? kDecorationImages[index] : "";
}
