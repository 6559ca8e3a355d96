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
    // The middle of the visible area. A layer scaled by s shrinks about the design area's middle,
    // which is this point on every screen shape, so the board is drawn around it.
    static engine::Vec2 getVisibleCentre();
    // How far the visible area's top edge lies above the top of the design area once scaled by
    // s, in design units: what a node laid out at the design area's top must be raised by to
    // reach the edge. H (1 - s) / 2 on screens narrower than 5:8, 0 on wider ones, where the
    // scaled design area already spans the visible height.
    static float getTopEdgeShift();
    // Where a design-size screen scaled by s (anchored at its bottom left) stands so that it
    // rests on the visible area's bottom edge, centred across it: the visible origin on screens
    // narrower than 5:8, where the scaled width is the visible width.
    static engine::Vec2 getScaledScreenOrigin();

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
