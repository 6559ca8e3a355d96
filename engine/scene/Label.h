// engine/scene/Label.h -- a line (or lines) of text drawn with a bitmap font.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/io/BitmapFont.h"
#include "engine/scene/Node.h"

namespace engine {

enum class TextHAlignment { Left, Center, Right };

class Label : public Node {
public:
    // A label in the font of fntFile; never null. A missing or bad font is logged once (by the font loader)
    // and gives a label that shows nothing and has no size, so a screen still builds.
    static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                   TextHAlignment alignment = TextHAlignment::Left);

    // UTF-8 text; '\n' starts a new line. Characters the font lacks are skipped.
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // How lines narrower than the widest one sit within the label.
    void setAlignment(TextHAlignment a);
    TextHAlignment getAlignment() const { return alignment_; }
    void setBMFontFilePath(const std::string& fntFile);
    const std::string& getBMFontFilePath() const { return fontFile_; }
    bool hasFont() const { return font_ != nullptr; }
    // The widest the text may be, in the label's own units (before its scale); a wider text is
    // drawn smaller, about the label's middle, to fit. 0 (the default) sets no limit.
    void setFitWidth(float width);
    float getFitWidth() const { return fitWidth_; }
    // How much the current text is shrunk to fit: 1 when it fits as it is.
    float getFitScale() const { return fitScale_; }
    // Glyph quads of the current text (characters with a picture), for tests and layout checks.
    std::size_t glyphCount() const { return quads_.size(); }

    void draw(Renderer& renderer, const DrawContext& context) override;
    bool init() override;

protected:
    Label() = default;
    template <typename T, typename... A> friend T* createNode(A&&...);

    void relayout();

    struct GlyphQuad {
        Rect local;  // in the label's space, y up
        Rect uv;
        int page = 0;
    };
    std::string fontFile_;
    std::string text_;
    TextHAlignment alignment_ = TextHAlignment::Left;
    float fitWidth_ = 0.0f;
    float fitScale_ = 1.0f;
    RefPtr<BitmapFont> font_;
    std::vector<GlyphQuad> quads_;
};

}  // namespace engine
