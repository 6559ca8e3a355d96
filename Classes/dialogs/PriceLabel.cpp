/*
 * Puts a price label on a picture, finding it again by name so that repeated calls update one
 * label instead of stacking new ones.
 */
#include "dialogs/PriceLabel.h"

#include "play/CandyUtil.h"

using namespace engine;

Label* PriceLabel::show(Node* picture, int price, Vec2 where, float scale) {
    if (!picture) return nullptr;
    auto* label = picture->getChildByName<Label>(kName);
    if (!label) {
        label = Label::createWithBMFont(kFont, "", TextHAlignment::Center);
        label->setName(kName);
        label->setAnchorPoint(Vec2(0.5f, 0.5f));
        picture->addChild(label, 1);
    }
    const Size& size = picture->getContentSize();
    // where is a fraction of the picture's size: (0.5, 0.25) on a 200 by 80 picture centres the
    // label at (100, 20).
    label->setPosition(size.width * where.x, size.height * where.y);
    label->setScale(scale);
    label->setString(CandyUtil::int2str(price));
    return label;
}

std::string PriceLabel::shown(const Node* picture) {
    const auto* label = picture ? picture->getChildByName<Label>(kName) : nullptr;
    return label ? label->getString() : "";
}
