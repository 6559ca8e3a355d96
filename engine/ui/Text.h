// engine/ui/Text.h -- a line of system-font text: keeps its string, font and size, and draws it
// with the engine's bitmap font when one is available.
#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

class Text : public Widget {
public:
    static Text* create();
    static Text* create(const std::string& text, const std::string& fontName, float fontSize);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // A ".fnt" font name draws with that bitmap font; any other name with the default one.
    void setFontName(const std::string& name);
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setTextColor(const Color4B& color);
    // Number of characters (UTF-8 code points) of the string.
    std::size_t getStringLength() const;

    // The bitmap font drawn with when the font name is not one.
    static constexpr const char* kDefaultBitmapFont = "font/white_font.fnt";

    bool init() override;

protected:
    Text() = default;
    template <typename T, typename... A> friend T* ::engine::createNode(A&&...);

    void refresh();

    std::string text_;
    std::string fontName_;
    float fontSize_ = 24.0f;
    Node* renderer_ = nullptr;  // a bitmap-font label child, when the engine has them
    std::string rendererFont_;
};

}  // namespace ui
}  // namespace engine
