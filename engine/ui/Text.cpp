/*
 * Draws a string through a bitmap-font label child, scaled to the requested font size. Changes to
 * the string, font or size end in refresh, which renews the label if the font differs, measures it
 * and sets the widget's size from the result. Colour changes leave the measurements alone.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/scene/Label.h"

namespace engine {
namespace ui {

namespace {
// Without glyph metrics a system-font line is measured as this share of the font size per
// character, a fair average for Latin text.
constexpr float kAverageAdvance = 0.55f;
constexpr float kLineHeight = 1.2f;

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}
}  // namespace

Text* Text::create() { return createNode<Text>(); }

Text* Text::create(const std::string& text, const std::string& fontName, float fontSize) {
    Text* t = create();
    t->fontName_ = fontName;
    t->fontSize_ = fontSize;
    // Font and size are written straight to their fields so that the refresh inside setString
    // picks up all three values.
    t->setString(text);
    return t;
}

bool Text::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    refresh();
    return true;
}

void Text::setString(const std::string& text) {
    text_ = text;
    refresh();
}

void Text::setFontName(const std::string& name) {
    fontName_ = name;
    refresh();
}

void Text::setFontSize(float size) {
    fontSize_ = std::max(0.0f, size);
    refresh();
}

void Text::setTextColor(const Color4B& color) {
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
}

std::size_t Text::getStringLength() const {
    std::size_t n = 0;
    for (unsigned char c : text_) {
        // UTF-8 continuation bytes have the top bits 10 and are skipped, so a two-byte letter
        // counts once.
        if ((c & 0xC0) != 0x80) ++n;
    }
    return n;
}

void Text::refresh() {
    // Four characters at size 20 are estimated at 44 by 24. This stands unless the label reports a
    // height.
    Size estimated(fontSize_ * kAverageAdvance * static_cast<float>(getStringLength()), fontSize_ * kLineHeight);
    const std::string font = endsWith(fontName_, ".fnt") ? fontName_ : std::string(kDefaultBitmapFont);
    // The label is rebuilt only when the resolved font changes; a new string or size reuses it.
    if (!renderer_ || rendererFont_ != font) {
        if (renderer_) Node::removeChild(renderer_);
        renderer_ = nullptr;
        Label* label = Label::createWithBMFont(font, text_);
        renderer_ = label;
        rendererFont_ = font;
        label->setAnchorPoint(Vec2(0, 0));
        Node::addChild(label);
    }
    if (auto* label = static_cast<Label*>(renderer_)) {
        // The line height of the bitmap font, measured on one glyph, is scaled to the font size.
        label->setString("0");
        const float lineHeight = label->getContentSize().height;
        label->setString(text_);
        const float scale = lineHeight > 0 ? fontSize_ / lineHeight : 1.0f;
        label->setScale(scale);
        const Size s = label->getContentSize();
        if (s.height > 0) estimated = Size(s.width * scale, s.height * scale);
    }
    Widget::setContentSize(estimated);
}

}  // namespace ui
}  // namespace engine
