// engine/io/TileMap.h -- reads Tiled TMX maps: size, tile size, object groups and their objects.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Value.h"

namespace engine {

// One object of an object group. x and y are in bottom-left, y-up coordinates (the map's pixel
// height minus Tiled's y), which is what the game's design space uses.
struct TileMapObject {
    std::string name;
    float x = 0.0f;
    float y = 0.0f;
    ValueMap properties;  // every attribute and custom property as text, x and y converted
};

struct TileMapObjectGroup {
    std::string name;
    std::vector<TileMapObject> objects;

    // The first object with this name, or null.
    const TileMapObject* objectNamed(const std::string& name) const;
};

class TileMap {
public:
    // Parses a TMX file found on the search path. On failure returns false, leaves the map empty,
    // fills error() and writes one log line naming the file and the reason.
    bool loadFile(const std::string& filename);
    bool loadFromString(const std::string& xml, const std::string& nameForErrors = "<memory>");

    const std::string& error() const { return error_; }
    Size mapSizeInTiles() const { return mapSize_; }
    Size tileSize() const { return tileSize_; }
    float pixelHeight() const { return mapSize_.height * tileSize_.height; }
    float pixelWidth() const { return mapSize_.width * tileSize_.width; }

    const std::vector<TileMapObjectGroup>& objectGroups() const { return groups_; }
    // The group with this name, or null.
    const TileMapObjectGroup* objectGroup(const std::string& name) const;

private:
    bool fail(const std::string& file, const std::string& reason);

    Size mapSize_;
    Size tileSize_;
    std::vector<TileMapObjectGroup> groups_;
    std::string error_;
};

}  // namespace engine
