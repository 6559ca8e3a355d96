/*
 * Checks that the saturating helpers stop at the nearest end of a type where plain arithmetic
 * would overflow. A table tries int sums and products together, and single checks cover long long
 * and narrowing casts.
 */
#include "engine/base/Saturating.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(Saturating, SumsAndProductsStopAtTheTypesEnds) {
    struct Case {
        int a, b, sum, product;
    };
    const Case cases[] = {
        {2, 3, 5, 6},
        {INT_MAX, 1, INT_MAX, INT_MAX},
        {2147400000, 150000, INT_MAX, INT_MAX},
        {INT_MIN, -1, INT_MIN, INT_MAX},
        {INT_MAX, INT_MIN, -1, INT_MIN},
        {-70000, 70000, 0, INT_MIN},
        {-70000, -70000, -140000, INT_MAX},
    };
    // For example, INT_MIN times -1 is one more than INT_MAX and stops there, while INT_MAX plus
    // INT_MIN is just -1 and must come through unchanged.
    for (const Case& c : cases) {
        EXPECT_EQ(engine::saturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
        EXPECT_EQ(engine::saturatingMul(c.a, c.b), c.product) << c.a << " * " << c.b;
    }
    EXPECT_EQ(engine::saturatingAdd(LLONG_MAX - 5, 10LL), LLONG_MAX);
    EXPECT_EQ(engine::saturatingMul(LLONG_MAX / 2, 3LL), LLONG_MAX);
}

TEST(Saturating, NarrowingHoldsTheValueToTheSmallerType) {
    EXPECT_EQ(engine::saturatingCast<int>(5LL), 5);
    EXPECT_EQ(engine::saturatingCast<int>(LLONG_MAX), INT_MAX);
    EXPECT_EQ(engine::saturatingCast<int>(LLONG_MIN), INT_MIN);
    EXPECT_EQ(engine::saturatingCast<int>(-3L), -3);
    // A plain cast would turn this into -1.
    EXPECT_EQ(engine::saturatingCast<long long>(ULLONG_MAX), LLONG_MAX);
}

}  // namespace
