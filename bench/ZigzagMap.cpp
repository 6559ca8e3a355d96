/*
 * Builds the map as one string: a path group with two corner points per row, then a group with two
 * shooter points. Heights are given upwards from the bottom, and appendObject turns them round for
 * the file.
 */
#include "ZigzagMap.h"

#include <vector>

namespace bench {

namespace {
constexpr float kBoardHeight = 1280.0f;

void appendObject(std::string& xml, const std::string& name, float x, float yUp) {
    // Tiled counts y downwards from the top of the map.
    xml += "  <object name=\"" + name + "\" x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(kBoardHeight - yUp) +
           "\"><point/></object>\n";
}
}  // namespace

std::string zigzagMap(int rows) {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<map version=\"1.10\" orientation=\"orthogonal\" width=\"25\" height=\"40\" tilewidth=\"32\" "
        "tileheight=\"32\">\n <objectgroup name=\"pathway\">\n";
    int name = 1;
    for (int row = 0; row < rows; ++row) {
        // Sixty rows end at 40 + 59 * 20 = 1220, under the board's top of 1280.
        const float y = 40.0f + row * 20.0f;
        // Row 0 ends at x 780 and row 1 starts there, so only a short upright step joins them.
        const bool leftToRight = row % 2 == 0;
        appendObject(xml, std::to_string(name++), leftToRight ? 20.0f : 780.0f, y);
        appendObject(xml, std::to_string(name++), leftToRight ? 780.0f : 20.0f, y);
    }
    xml += " </objectgroup>\n <objectgroup name=\"shooter\">\n";
    appendObject(xml, "shooter1", 400.0f, 700.0f);
    appendObject(xml, "shooter2", 200.0f, 700.0f);
    xml += " </objectgroup>\n</map>\n";
    return xml;
}

}  // namespace bench
