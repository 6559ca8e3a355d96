// bench/ZigzagMap.h -- a hand-made tile map whose path is long enough for a 400-ball chain with
// its head well short of the danger mark: rows across the board, back and forth.
#pragma once

#include <string>

namespace bench {

// Tiled XML with the groups "pathway" (rows 20 design units apart, 760 units long) and
// "shooter" (two bases).
std::string zigzagMap(int rows);

}  // namespace bench
