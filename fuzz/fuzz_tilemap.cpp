// fuzz/fuzz_tilemap.cpp -- tile maps from outside: the reader on the text, then the game's path
// and shooter reads of the same map and the dense path built from its points, with and
// without a path break.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzTempFolder.h"
#include "engine/base/Geometry.h"
#include "engine/base/Log.h"
#include "engine/io/TileMap.h"
#include "level/DensePath.h"
#include "level/MapUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Log::setSink([](const std::string&) {});
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::TileMap map;
    if (!map.loadFromString(text, "fuzz.tmx")) return 0;
    for (const auto& group : map.objectGroups()) (void)map.objectGroup(group.name);

    fuzz_support::writeTempFile("fuzz.tmx", text);
    std::vector<engine::Vec2> path;
    std::vector<engine::Vec2> shooters;
    MapUtils::getShooterPosition(shooters, "fuzz.tmx");
    if (!MapUtils::loadPointWithMap(path, "fuzz.tmx")) return 0;
    for (int breakSegment : {99, 1}) {
        DensePath dense = DensePath::build(path, breakSegment);
        if (dense.points.size() != dense.rotations.size()) __builtin_trap();
    }
    return 0;
}
