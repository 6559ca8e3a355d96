// tests/support/WorldRect.h -- where a node's own rectangle lands in world (design) space, and
// whether one rectangle lies inside another, for the tests of what a screen shows where.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Geometry.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace testing_support {

inline engine::Rect worldRect(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    const engine::Vec2 a = node->convertToWorldSpace(engine::Vec2(0, 0));
    const engine::Vec2 b = node->convertToWorldSpace(engine::Vec2(size.width, size.height));
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

inline engine::Rect visibleRect() {
    const engine::Director& d = engine::Director::instance();
    return engine::Rect(d.getVisibleOrigin(), d.getVisibleSize());
}

// Inside, give or take `slack` units.
inline ::testing::AssertionResult inside(const engine::Rect& r, const engine::Rect& area, float slack = 1.0f) {
    if (r.minX() >= area.minX() - slack && r.maxX() <= area.maxX() + slack && r.minY() >= area.minY() - slack &&
        r.maxY() <= area.maxY() + slack)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << r.minX() << ", " << r.minY() << ")..(" << r.maxX() << ", "
                                         << r.maxY() << ") is not inside (" << area.minX() << ", " << area.minY()
                                         << ")..(" << area.maxX() << ", " << area.maxY() << ")";
}

}  // namespace testing_support
