// PriceLabel.h -- for the screens that show a price on a tag or a button: the number drawn as
// text over a blank picture, so the picture can never disagree with what the code charges.
#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"

class PriceLabel {
public:
    // The label's name among the picture's children, for the tests and the bot.
    static constexpr const char* kName = "price";
    static constexpr const char* kFont = "font/white_font.fnt";

    // Shows price on picture: a label named kName (made on the first call, updated after), centred
    // at `where` given as fractions of the picture's size, `scale` times the font's size. A null
    // picture (a layout without the widget) shows nothing and gives null.
    static engine::Label* show(engine::Node* picture, int price, engine::Vec2 where, float scale);
    // The text of the price shown on picture, or "" when it shows none.
    static std::string shown(const engine::Node* picture);

    PriceLabel() = delete;
};
