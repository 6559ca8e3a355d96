#include "level/DensePath.h"

#include <cmath>

#include "engine/base/Log.h"
#include "level/MapUtils.h"

namespace {
// A map point far outside the board comes from a damaged file: the step count of a segment to it
// would overflow an int and the points fill the memory (MapUtils::isUsablePoint refuses it).
constexpr long kMaxPoints = 2000000;  // the shipped paths have about 10 000
}  // namespace

DensePath DensePath::build(const std::vector<engine::Vec2>& raw, int breakSegment) {
    DensePath path;
    if (raw.size() < 2) {
        engine::log("DensePath: a path needs at least two raw points, got %zu; the level cannot be built", raw.size());
        return path;
    }
    for (size_t k = 0; k < raw.size(); ++k) {
        if (!MapUtils::isUsablePoint(raw[k])) {
            engine::log("DensePath: raw point %zu (%g, %g) lies outside the design space; the level cannot be built",
                        k + 1, raw[k].x, raw[k].y);
            return path;
        }
    }
    long steps = 0;
    for (size_t k = 0; k + 1 < raw.size(); ++k)
        if (static_cast<int>(k) != breakSegment) steps += MapUtils::init(raw[k], raw[k + 1]);
    if (steps > kMaxPoints) {
        engine::log("DensePath: the path would have %ld points, more than %ld; the level cannot be built", steps,
                    kMaxPoints);
        return path;
    }
    for (size_t k = 0; k + 1 < raw.size(); ++k) {
        const engine::Vec2& a = raw[k];
        const engine::Vec2& b = raw[k + 1];
        if (static_cast<int>(k) == breakSegment) {
            path.breakIndex = path.size();
            continue;
        }
        const int n = MapUtils::init(a, b);
        const float rotation = MapUtils::getPathRotation(a, b);
        for (int j = 1; j <= n; ++j) {
            path.points.push_back(MapUtils::getAchorPoint(a, b, j, n));
            path.rotations.push_back(rotation);
        }
    }
    if (path.empty())
        engine::log("DensePath: no segment of the %zu raw points is a design unit long; the path is empty", raw.size());
    return path;
}
