// tools/artgen/FrameTable.h -- for artgen and the art check: the table of every generated art file.
// Sprite sheets with their frame names, plain pictures, bitmap fonts, particle files, armatures.
// The generator paints exactly what is listed here and the check compares the output against it.
#pragma once

#include <string>
#include <vector>

#include "level/LevelCatalogue.h"

namespace artgen {

struct SheetDef {
    std::string name;  // base name: "<name>.png" and "<name>.plist", relative to the resources folder
    std::vector<std::string> frames;
};

struct AnimationDef {
    std::string name;
    int frameCount;
    int fps;
    bool loop;
};

struct ArmatureDef {
    std::string file;   // e.g. "anima/shooter2.ExportJson"
    std::string name;   // armature name, also the frame-name prefix
    std::string sheet;  // sheet base name holding its frames, e.g. "anima/shooter2"
    std::vector<AnimationDef> animations;
};

// Frame name of frame k (1-based) of an armature animation: "<armature>_<animation>_<k>.png".
std::string armatureFrameName(const ArmatureDef& armature, const AnimationDef& animation, int k);

// The twelve sheets the loading screen loads, then the armatures' own sheets.
const std::vector<SheetDef>& sheetTable();
// Pictures loaded as files (paths relative to the resources folder), path pictures included.
const std::vector<std::string>& pictureTable();
// Bitmap fonts (".fnt" paths); each has a ".png" page beside it with the same base name.
const std::vector<std::string>& fontTable();
// Particle files (".plist" paths).
const std::vector<std::string>& particleTable();
const std::vector<ArmatureDef>& armatureTable();
// Textures the particle files name.
const std::vector<std::string>& particleTextureTable();

// Number of path pictures: one per level; the level catalogue numbers the maps 1..kLevelCount.
constexpr int kLevelCount = LevelCatalogue::kLevelCount;
// The map number used by a 0-based level index (levels cycle through the themes three at a time).
int mapOfLevel(int levelIndex);
// The level index that uses a map, or -1 when none does.
int levelOfMap(int mapNumber);
// The theme (1..4) of the level that uses a map, as the game picks it; 1 for a map no level uses.
int themeOfMap(int mapNumber);
// The raw path segment that a map's path jumps over (a tunnel), or -1 when it has none.
int breakSegmentOfMap(int mapNumber);

}  // namespace artgen
