/*
 * Fits the design area to the visible screen, reads numbered points out of tile maps, and does the
 * arithmetic that turns a raw path segment into evenly spaced points. The screen methods work from
 * the Director's visible and window sizes at the time of the call. The map readers append to the
 * caller's vector only when the whole group could be read, and log the reason when they return
 * false. For a segment, init gives the step count, which getAchorPoint then takes as its n.
 */
#include "level/MapUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/io/TileMap.h"
#include "engine/scene/Director.h"

using engine::Vec2;

namespace {

// Reads the objects named by nameFormat with 1..count from one group of a map.
bool readNamedObjects(const std::string& mapFile, const char* groupName, const char* nameFormat,
                      std::vector<Vec2>& out) {
    engine::TileMap map;
    if (!map.loadFile(mapFile)) {
        engine::log("MapUtils: cannot read %s: %s", mapFile.c_str(), map.error().c_str());
        return false;
    }
    const engine::TileMapObjectGroup* group = map.objectGroup(groupName);
    if (!group) {
        engine::log("MapUtils: %s has no object group \"%s\"", mapFile.c_str(), groupName);
        return false;
    }
    if (group->objects.empty()) {
        engine::log("MapUtils: %s: object group \"%s\" is empty", mapFile.c_str(), groupName);
        return false;
    }
    std::vector<Vec2> found;
    const int count = static_cast<int>(group->objects.size());
    // Looks objects up by number, so their order in the map does not matter but the numbering must
    // have no gaps: three objects named 1, 2 and 4 fail at 3.
    for (int k = 1; k <= count; ++k) {
        char name[32];
        std::snprintf(name, sizeof name, nameFormat, k);
        const engine::TileMapObject* object = group->objectNamed(name);
        if (!object) {
            engine::log("MapUtils: %s: object group \"%s\" has %d objects but none named \"%s\"", mapFile.c_str(),
                        groupName, count, name);
            return false;
        }
        found.emplace_back(object->x, object->y);
    }
    // Appended only now, so a failure above leaves out as it was.
    out.insert(out.end(), found.begin(), found.end());
    return true;
}

}  // namespace

float MapUtils::getScale() {
    const engine::Director& director = engine::Director::instance();
    const engine::Size visible = director.getVisibleSize();
    const engine::Size win = director.getWinSize();
    // The smaller ratio makes the whole design area fit in both directions. A 720 x 1280 window
    // with 720 x 960 visible gives min(1, 0.75) = 0.75.
    return std::min(visible.width / win.width, visible.height / win.height);
}

engine::Vec2 MapUtils::getVisibleCentre() {
    const engine::Director& director = engine::Director::instance();
    const engine::Size visible = director.getVisibleSize();
    const engine::Vec2 origin = director.getVisibleOrigin();
    return engine::Vec2(origin.x + visible.width / 2, origin.y + visible.height / 2);
}

// Distance from the top of the design area, scaled about its centre, up to the visible top edge.
// That scaled top lies at half + half * scale. With a window height of 1280, scale 1, origin y 0
// and 1440 visible, the shift is 1440 - 640 * 2 = 160; a negative result becomes 0.
float MapUtils::getTopEdgeShift() {
    const engine::Director& director = engine::Director::instance();
    const engine::Size visible = director.getVisibleSize();
    const float halfDesign = director.getWinSize().height / 2;
    const float shift = director.getVisibleOrigin().y + visible.height - halfDesign * (1 + getScale());
    return std::max(0.0f, shift);
}

engine::Vec2 MapUtils::getScaledScreenOrigin() {
    const engine::Director& director = engine::Director::instance();
    const engine::Size visible = director.getVisibleSize();
    const engine::Vec2 origin = director.getVisibleOrigin();
    // Width left over beside the scaled design area; half goes on each side. With 800 visible, a
    // 720 window and scale 1, the origin moves right by 40.
    const float spare = visible.width - director.getWinSize().width * getScale();
    return engine::Vec2(origin.x + std::max(0.0f, spare) / 2, origin.y);
}

// Does not check the coordinates; DensePath::build refuses unusable raw points before it computes
// steps.
bool MapUtils::loadPointWithMap(std::vector<Vec2>& points, const std::string& mapFile) {
    return readNamedObjects(mapFile, "pathway", "%d", points);
}

bool MapUtils::getShooterPosition(std::vector<Vec2>& points, const std::string& mapFile) {
    // Collected apart from points, so one refused base leaves the caller's vector unchanged.
    std::vector<Vec2> bases;
    if (!readNamedObjects(mapFile, "shooter", "shooter%d", bases)) return false;
    for (size_t k = 0; k < bases.size(); ++k) {
        if (!isUsablePoint(bases[k])) {
            engine::log(
                "MapUtils: %s: shooter base \"shooter%zu\" at (%g, %g) lies outside the design space; the "
                "level cannot be built",
                mapFile.c_str(), k + 1, static_cast<double>(bases[k].x), static_cast<double>(bases[k].y));
            return false;
        }
    }
    points.insert(points.end(), bases.begin(), bases.end());
    return true;
}

// Besides rejecting NaN and infinity, the bound keeps init within an int: two usable points are at
// most about 282842 units apart, which makes 565684 steps.
bool MapUtils::isUsablePoint(const Vec2& p) {
    constexpr float kMaxCoordinate = 100000.0f;
    return std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) <= kMaxCoordinate &&
           std::fabs(p.y) <= kMaxCoordinate;
}

// The length is cut to whole units before it is doubled, so steps are half a unit or slightly
// longer. A length of 10.7 gives 10 and then 20 steps of 0.535; a length below 1 gives 0 steps,
// and DensePath adds no points for that segment.
int MapUtils::init(const Vec2& a, const Vec2& b) {
    const int whole = static_cast<int>(a.distance(b));
    return static_cast<int>(whole / 0.5);
}

// n must not be 0; the loop in DensePath::build does not run in that case. Its j goes from 1 to n,
// leaving out a itself, so a corner shared by two segments is not stored twice. From (0, 0) to
// (10, 0) with n = 20, j = 1 gives (0.5, 0).
Vec2 MapUtils::getAchorPoint(const Vec2& a, const Vec2& b, int j, int n) {
    const float fj = static_cast<float>(j);
    const float fn = static_cast<float>(n);
    const float x = (b.x - a.x) * fj / fn + a.x;
    const float y = (b.y - a.y) * fj / fn + a.y;
    return Vec2(x, y);
}

// Degrees growing clockwise from straight up, with y pointing up: up gives 0, right 90 and down
// 180. Negating dy turns atan2's counter-clockwise angle round, and the 90 moves the zero from
// right to up. Results run from -90 to 270, so code comparing rotations must allow for the jump at
// straight left.
float MapUtils::getPathRotation(const Vec2& a, const Vec2& b) {
    const float dy = -(b.y - a.y);
    const float dx = b.x - a.x;
    // In double: the float atan2 of a straight-up segment lands a few millionths off 0 degrees.
    return static_cast<float>(std::atan2(static_cast<double>(dy), static_cast<double>(dx)) * 180 / M_PI + 90);
}
