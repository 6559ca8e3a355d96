/*
 * Provides stateless helpers: number and text conversion, random colour runs, the star total, and
 * short visual effects. The effects build sprites, hang them on the caller's node and end their
 * action sequences with RemoveSelf, so callers keep no handle and do no cleanup. Both jewel
 * effects share addJewel for the small starting sprite and addJewelSparkle for the flash behind
 * it, and differ only in the sequence they run.
 */
#include "play/CandyUtil.h"

#include <climits>
#include <cstdio>
#include <cstdlib>

#include "app/SoundEffect.h"
#include "engine/base/Random.h"
#include "state/StoredState.h"

// Used by the button feedback and play effects below.
#include "engine/action/Actions.h"
#include "engine/action/Animate.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "play/CandyAction.h"
#include "state/StoreKeys.h"

// ==== [SECTION] text, colour runs, stars ==========================================================

std::string CandyUtil::int2str(int n) {
    // The longest int, -2147483648, needs 11 characters and the terminator, so 16 bytes always
    // suffice.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d", n);
    return buffer;
}

int CandyUtil::str2int(const std::string& text) {
    // strtol stops at the first character that does not fit, so "12abc" gives 12. Where long is
    // wider than int, the two checks below keep the cast from changing an out-of-range value into
    // an unrelated number.
    const long value = std::strtol(text.c_str(), nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

void CandyUtil::split(const std::string& text, const std::string& separator, std::vector<std::string>& out) {
    std::string::size_type start = 0;
    for (;;) {
        // For ",a,,b," with separator "," the cuts fall at 0, 2 and 5, giving "", "a" and "b"; the
        // search for the next start then finds nothing and ends the loop. An empty separator never
        // matches, so the whole text becomes one piece.
        const std::string::size_type cut = text.find_first_of(separator, start);
        if (cut == std::string::npos) {
            out.push_back(text.substr(start));
            return;
        }
        out.push_back(text.substr(start, cut - start));
        start = text.find_first_not_of(separator, cut);
        if (start == std::string::npos) return;
    }
}

std::unique_ptr<int[]> CandyUtil::randNum(int maxRun) {
    // A run length below 1 would divide by zero; the game only asks for 4 and 2.
    if (maxRun < 1) maxRun = 1;
    // The trailing parentheses zero the array, which is what makes the unfilled slots read 0.
    std::unique_ptr<int[]> slots(new int[kColourSlots]());
    int filled = 0;
    for (;;) {
        // Colour is drawn before length, and swapping the two would change the runs a given seed
        // produces. Successive draws may repeat a colour, so a visible run can be longer than
        // maxRun.
        const int colour = static_cast<int>(engine::Random::nextLong() % 5) + 1;
        const int run = static_cast<int>(engine::Random::nextLong() % maxRun) + 1;
        // With 77 slots filled, a run of 2 is kept (79) while a run of 3 would reach 80 and ends
        // the loop. The last slot therefore always holds 0, so readers can rely on at least one 0
        // after the colours.
        if (filled + run >= kColourSlots) break;
        for (int k = 0; k < run; ++k) slots[filled + k] = colour;
        filled += run;
    }
    return slots;
}

int CandyUtil::allStarNum() {
    int total = 0;
    for (int i = 0; i < 80; ++i) total += StoredState::get(StoreKeys::levelStar(i));
    return total;
}

// ==== [SECTION] button feedback and play effects ==================================================

namespace {

// The sparkle behind a jewel: the "light" frames once, then gone.
void addJewelSparkle(engine::Sprite* jewel) {
    // Created without a picture; the animation supplies the frames. As a child at order -1 it
    // draws behind the jewel and grows with it. Its four frames last 0.4 s, so it is gone before
    // the jewel finishes its 0.5 s growth.
    engine::Sprite* light = engine::Sprite::create();
    const engine::Size size = jewel->getContentSize();
    light->setPosition(size.width / 2, size.height / 2);
    jewel->addChild(light, -1);
    light->runAction(engine::Sequence::create({
        CandyAction::ballAnimaAction("light", 4, 0.1f),
        engine::RemoveSelf::create(),
    }));
}

engine::Sprite* addJewel(int kind, engine::Node* parent, const engine::Vec2& point) {
    engine::Sprite* jewel = engine::Sprite::createWithSpriteFrameName("jewel" + CandyUtil::int2str(kind) + ".png");
    jewel->setPosition(point);
    // Starts tiny because both callers begin by scaling the jewel up to full size.
    jewel->setScale(0.1f);
    parent->addChild(jewel, 100);
    return jewel;
}

}  // namespace

void CandyUtil::touchCallback(engine::Ref* widget, engine::ui::Widget::TouchEventType event) {
    using Type = engine::ui::Widget::TouchEventType;
    auto* node = dynamic_cast<engine::Node*>(widget);
    if (!node) return;
    switch (event) {
        case Type::Began:
            SoundEffect::play("sound/click.mp3");
            node->setOpacity(200);
            node->setScale(1.1f);
            break;
        case Type::Ended:
        // A cancelled touch restores the look as well, otherwise a finger sliding off would leave
        // the button enlarged and faded.
        case Type::Canceled:
            node->setOpacity(255);
            node->setScale(1.0f);
            break;
        case Type::Moved:
            break;
    }
}

void CandyUtil::touchCallback2(engine::Ref* widget, engine::ui::Widget::TouchEventType event) {
    using Type = engine::ui::Widget::TouchEventType;
    auto* node = dynamic_cast<engine::Node*>(widget);
    if (!node) return;
    switch (event) {
        case Type::Began:
            SoundEffect::play("sound/click.mp3");
            node->setColor(engine::Color3B(250, 250, 255));
            node->runAction(engine::Sequence::create({
                engine::ScaleTo::create(0.1f, 0.8f),
                engine::ScaleTo::create(0.1f, 0.9f),
                engine::ScaleTo::create(0.1f, 0.8f),
            }));
            break;
        case Type::Ended:
        case Type::Canceled:
            // The press sequence runs for 0.3 s, so a quick tap ends while it is still scaling;
            // left running, it would fight the bounce below. This stops every other action on the
            // node too.
            node->stopAllActions();
            node->setScale(1.0f);
            node->setColor(engine::Color3B::white());
            node->runAction(engine::Sequence::create({
                engine::ScaleTo::create(0.1f, 0.85f),
                engine::ScaleTo::create(0.1f, 1.0f),
            }));
            break;
        case Type::Moved:
            break;
    }
}

void CandyUtil::showComboEffect(int n, engine::Node* parent) {
    SoundEffect::play("sound/dengdengdeng.mp3");
    const engine::Size visible = engine::Director::instance().getVisibleSize();
    engine::Sprite* banner = engine::Sprite::createWithSpriteFrameName("combo.png");
    banner->setScale(0.8f, 1.0f);
    banner->setPosition(visible.width / 2, visible.height / 2);
    parent->addChild(banner, 10);

    engine::Label* text = engine::Label::createWithBMFont("font/level_font.fnt", "*" + int2str(n * 100));
    text->setPosition(200, -50);
    text->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    text->setScale(1.5f);
    banner->addChild(text);

    // ScaleBy multiplies the current scale, so the uneven 0.8 by 1.0 banner keeps its proportions
    // and ends at 1.2 by 1.5. The label is a child, so it swells with the banner and is removed
    // with it.
    banner->runAction(engine::Sequence::create({
        engine::ScaleBy::create(0.5f, 1.5f),
        engine::FadeOut::create(0.5f),
        engine::RemoveSelf::create(),
    }));
}

void CandyUtil::showDiamond(int kind, engine::Node* parent, const engine::Vec2& point) {
    engine::Sprite* jewel = addJewel(kind, parent, point);
    const engine::Size visible = engine::Director::instance().getVisibleSize();
    // The flight target is in the parent's coordinates, so it meets the top left corner only if
    // the parent's origin is at the bottom left of the screen. With a visible height of 1000 the
    // jewel flies to (60, 960).
    jewel->runAction(engine::Sequence::create({
        engine::ScaleTo::create(0.5f, 1.0f),
        engine::DelayTime::create(0.3f),
        engine::MoveTo::create(0.8f, engine::Vec2(60, visible.height - 40)),
        engine::FadeOut::create(0.5f),
        engine::RemoveSelf::create(),
    }));
    addJewelSparkle(jewel);
}

void CandyUtil::showDiamond2(int kind, engine::Node* parent, const engine::Vec2& point) {
    engine::Sprite* jewel = addJewel(kind, parent, point);
    // Growth and fade run together in the Spawn, so the jewel is already invisible after 0.5 + 0.1
    // + 0.8 = 1.4 s; the second fade only keeps the node alive for another 0.5 s before removal.
    jewel->runAction(engine::Sequence::create({
        engine::ScaleTo::create(0.5f, 1.0f),
        engine::DelayTime::create(0.1f),
        engine::Spawn::create({engine::ScaleTo::create(0.8f, 5.0f), engine::FadeOut::create(0.8f)}),
        engine::FadeOut::create(0.5f),
        engine::RemoveSelf::create(),
    }));
    addJewelSparkle(jewel);
}
