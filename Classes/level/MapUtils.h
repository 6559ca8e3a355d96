// MapUtils.h -- reads a level's tile map (path points and shooter bases), measures and
// interpolates path segments, and gives the board's scale factor. Stateless.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"

class MapUtils {
public:
    // s = min(visible width / design width, visible height / design height), in (0, 1].
    static float getScale();

    // Appends the positions of the objects "1", "2", ... of the group "pathway", in name order,
    // in design units (bottom-left origin, y up). Returns false, appends nothing and logs the
    // file and the reason when the map cannot be read, has no such group, the group is empty,
    // or a name in 1..count is missing.
    static bool loadPointWithMap(std::vector<engine::Vec2>& points, const std::string& mapFile);
    // The same for the objects "shooter1", "shooter2", ... of the group "shooter"; a base at a
    // position that is not usable (see isUsablePoint) is refused the same way.
    static bool getShooterPosition(std::vector<engine::Vec2>& points, const std::string& mapFile);
    // A map position a level can be built on: finite, and not absurdly far off the 800 x 1280
    // board (such a value comes from a damaged file: "nan", "inf", "1e39").
    static bool isUsablePoint(const engine::Vec2& p);

    // Dense steps on a -> b: twice the whole part of the distance.
    static int init(const engine::Vec2& a, const engine::Vec2& b);
    // Step j of n on a -> b, per coordinate (b - a) * j, then / n, then + a, in float.
    static engine::Vec2 getAchorPoint(const engine::Vec2& a, const engine::Vec2& b, int j, int n);
    // Degrees, 0 up, 90 right, clockwise (the node rotation sense).
    static float getPathRotation(const engine::Vec2& a, const engine::Vec2& b);

    MapUtils() = delete;
};
