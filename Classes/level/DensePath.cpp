#include "level/DensePath.h"

#include "engine/base/Log.h"
#include "level/MapUtils.h"

DensePath DensePath::build(const std::vector<engine::Vec2>& raw, int breakSegment) {
    DensePath path;
    if (raw.size() < 2) {
        engine::log("DensePath: a path needs at least two raw points, got %zu; the level cannot be built",
                    raw.size());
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
        engine::log("DensePath: no segment of the %zu raw points is a design unit long; the path is empty",
                    raw.size());
    return path;
}
