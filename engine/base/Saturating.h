// engine/base/Saturating.h -- integer arithmetic that stops at the type's ends instead of
// wrapping: for counters and clocks that outside data (a store, a replay) can push to the edge.
#pragma once

#include <limits>
#include <type_traits>

namespace engine {

// a + b, or the type's largest or smallest value when the true sum lies beyond it.
template <typename T> T saturatingAdd(T a, T b) {
    static_assert(std::is_integral<T>::value, "saturatingAdd takes integers");
    T sum;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

// a * b, or the type's largest or smallest value when the true product lies beyond it.
template <typename T> T saturatingMul(T a, T b) {
    static_assert(std::is_integral<T>::value, "saturatingMul takes integers");
    T product;
    if (!__builtin_mul_overflow(a, b, &product)) return product;
    return (a < 0) == (b < 0) ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

// value held to [lo, hi], for narrowing a wide result into a counter.
template <typename To, typename From> To saturatingCast(From value) {
    static_assert(std::is_integral<To>::value && std::is_integral<From>::value, "saturatingCast takes integers");
    if (value > static_cast<From>(0) &&
        static_cast<unsigned long long>(value) > static_cast<unsigned long long>(std::numeric_limits<To>::max()))
        return std::numeric_limits<To>::max();
    if (value < static_cast<From>(0) &&
        static_cast<long long>(value) < static_cast<long long>(std::numeric_limits<To>::min()))
        return std::numeric_limits<To>::min();
    return static_cast<To>(value);
}

}  // namespace engine
