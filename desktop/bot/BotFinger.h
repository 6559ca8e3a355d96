// desktop/BotFinger.h -- for the bot and the monkey: touches and the back key, delivered through
// the engine's input the way the window delivers a real finger.
#pragma once

#include "engine/base/Geometry.h"

class BotFinger {
public:
    // A quick tap at a point in design coordinates: down and up in the same frame.
    static void tap(const engine::Vec2& design);
    static void down(const engine::Vec2& design);
    static void move(const engine::Vec2& design);
    static void up(const engine::Vec2& design);
    static void back();
};
