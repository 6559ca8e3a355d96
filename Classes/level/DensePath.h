// DensePath.h -- the path a level's balls run on: points about half a design unit apart, built
// from the raw points of the tile map. A ball's position is an index into it.
#pragma once

#include <vector>

#include "engine/base/Geometry.h"

struct DensePath {
    std::vector<engine::Vec2> points;  // pathPoints; [0] lies one step after the first raw point
    std::vector<float> rotations;      // pathRotations, degrees, one per point
    int breakIndex = -1;               // pathBreakIndex: where the path jumps its break segment

    bool empty() const { return points.empty(); }
    int size() const { return static_cast<int>(points.size()); }

    // Segment k of raw (raw[k] -> raw[k + 1]) gets MapUtils::init steps, each ending exactly on
    // raw[k + 1]; the segment numbered breakSegment gets none and marks breakIndex instead.
    // Fewer than two raw points give an empty path and a log line.
    static DensePath build(const std::vector<engine::Vec2>& raw, int breakSegment);
};
