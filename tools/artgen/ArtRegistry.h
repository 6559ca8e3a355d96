// tools/artgen/ArtRegistry.h -- for artgen: the painters by art name, the run's settings and its log.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Canvas.h"

namespace artgen {

using PaintFn = std::function<Canvas()>;

// Painters by the name of what they paint: a frame name ("ball1_3.png") or a picture path
// ("Map/bg1.jpg"). A frame that is also loaded as a file uses one painter for both.
class ArtRegistry {
public:
    void add(const std::string& name, PaintFn fn);
    const PaintFn* find(const std::string& name) const;
    std::vector<std::string> names() const;

private:
    std::map<std::string, PaintFn> painters_;
};

void registerBallArt(ArtRegistry& reg);       // balls, shadows, colour change, electric, light, icon
void registerItemArt(ArtRegistry& reg);       // jewels, power-up icons, prizes, coins, stars
void registerUiArt(ArtRegistry& reg);         // buttons, panels, titles, the play display
void registerScreenArt(ArtRegistry& reg);     // menu, map, wheel, shop, lives, calendar
void registerBoardArt(ArtRegistry& reg);      // backgrounds, frames, holes, decorations, effects
void registerPathArt(ArtRegistry& reg);       // the path pictures drawn from the tile maps
void registerCharacterArt(ArtRegistry& reg);  // the panda and the shooter creature frames

struct ArtConfig {
    std::string outDir;   // the resources folder written to
    std::string mapsDir;  // where "map<N>.tmx" are read from
};
const ArtConfig& config();
void setConfig(const ArtConfig& c);

// Thread-safe log line to standard output, prefixed "artgen: ".
void logLine(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Creates the folders of a path (the file name itself excluded).
bool makeParentDirs(const std::string& path);
bool writeTextFile(const std::string& path, const std::string& text);

}  // namespace artgen
