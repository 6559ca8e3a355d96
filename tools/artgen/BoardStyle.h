// tools/artgen/BoardStyle.h -- for the board painters: the colours of each of the four themes
// (1 spring meadow, 2 autumn garden, 3 old temple court, 4 frosty night).
#pragma once

#include "Canvas.h"

namespace artgen {

struct BoardStyle {
    Rgba groundTop, groundBottom;  // background gradient
    Rgba frame, accent;            // the board frame and its studs
    Rgba rim, pit;                 // the end hole
    Rgba trackRim, groove;         // the path: its raised border and the channel the balls run in
};

inline BoardStyle boardStyle(int theme) {
    switch (theme) {
        case 1:
            return {hex(0x9CD66B), hex(0x5DAA3C), hex(0x8D6E46), hex(0xFFD54F),
                    hex(0x9E8C74), hex(0x2E1F14), hex(0xD9C7A0), hex(0x8A6B45)};
        case 2:
            return {hex(0xE0A96A), hex(0xB0713A), hex(0x7A3E1B), hex(0xFFB74D),
                    hex(0x8D5A2B), hex(0x2A150A), hex(0xF0D9B0), hex(0x9A6434)};
        case 3:
            return {hex(0x9FB3AF), hex(0x71877F), hex(0x5F6F73), hex(0x80DEEA),
                    hex(0xC9A13B), hex(0x1A1410), hex(0xE3E0D3), hex(0x6F7B74)};
        default:
            return {hex(0x7EA6E8), hex(0x3D5DA8), hex(0x9FB8D9), hex(0xE1F5FE),
                    hex(0xB3D4F0), hex(0x0B1330), hex(0xE8F4FF), hex(0x5C79A8)};
    }
}

}  // namespace artgen
