/*
 * Turns UTF-8 text into positioned glyph quads for a bitmap font and draws them. Changes to text,
 * font, alignment or width limit end in relayout, which rebuilds the quads and the content size
 * from scratch; draw only reads the result. Layout runs in two passes, because alignment and the
 * upward y axis need the widest line and the total height first.
 */
#include "engine/scene/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"

namespace engine {

namespace {

// Decodes UTF-8; a malformed byte is skipped so bad text never stops the rest from showing.
std::vector<uint32_t> decodeUtf8(const std::string& s) {
    std::vector<uint32_t> out;
    std::size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the number of continuation bytes; -1 marks a byte that
        // cannot start a character.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        // A sequence cut off by the end of the string is rejected here, which keeps the reads of
        // s[i + k] below within bounds.
        if (extra < 0 || i + extra >= s.size()) {
            ++i;
            continue;
        }
        uint32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes (3 << 6) | 0x29
            // = 0xE9.
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            // Only the lead byte is skipped, so a valid character right after it is still decoded.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

}  // namespace

bool Label::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment alignment) {
    Label* label = createNode<Label>();
    // Alignment and text are stored directly, so the label is laid out once, when the font is set.
    label->alignment_ = alignment;
    label->text_ = text;
    label->setBMFontFilePath(fntFile);
    return label;
}

void Label::setBMFontFilePath(const std::string& fntFile) {
    fontFile_ = fntFile;
    font_ = BitmapFont::load(fntFile);
    relayout();
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    relayout();
}

void Label::setAlignment(TextHAlignment a) {
    alignment_ = a;
    relayout();
}

void Label::setFitWidth(float width) {
    fitWidth_ = std::max(0.0f, width);
    relayout();
}

void Label::relayout() {
    quads_.clear();
    // Starting again from 1 lets the text grow back when it gets shorter or the limit is raised.
    fitScale_ = 1.0f;
    if (!font_) {
        setContentSize(Size());
        return;
    }
    const BitmapFontData& data = font_->data();
    // Pen positions first, per line, in the font's y-down space; placed once the size is known.
    struct Placed {
        Rect rect;  // x from the line's start, y from the line's top (down)
        const BitmapGlyph* glyph;
    };
    std::vector<std::vector<Placed>> lines(1);
    std::vector<float> widths(1, 0.0f);
    float pen = 0.0f;
    uint32_t previous = 0;
    bool havePrevious = false;
    for (uint32_t cp : decodeUtf8(text_)) {
        if (cp == '\n') {
            widths.back() = pen;
            lines.emplace_back();
            widths.push_back(0.0f);
            pen = 0.0f;
            havePrevious = false;
            continue;
        }
        const BitmapGlyph* g = font_->glyph(cp);
        // A character without a glyph leaves pen and previous alone, so its neighbours are kerned
        // as if they were adjacent.
        if (!g) continue;
        if (havePrevious) pen += font_->kerning(previous, cp);
        // A glyph without a picture, typically a space, makes no quad but still advances the pen.
        if (g->rect.size.width > 0 && g->rect.size.height > 0)
            lines.back().push_back({Rect(pen + g->xOffset, g->yOffset, g->rect.size.width, g->rect.size.height), g});
        pen += g->xAdvance;
        previous = cp;
        havePrevious = true;
    }
    widths.back() = pen;

    // There is at least one line even for empty text, so max_element has an element to return;
    // empty text is zero wide and one line high.
    const float width = std::max(0.0f, *std::max_element(widths.begin(), widths.end()));
    const float height = data.lineHeight * static_cast<float>(lines.size());
    for (std::size_t li = 0; li < lines.size(); ++li) {
        float shift = 0.0f;
        if (alignment_ == TextHAlignment::Center) shift = (width - widths[li]) * 0.5f;
        if (alignment_ == TextHAlignment::Right) shift = width - widths[li];
        // Flips from y down to y up. With two lines of height 40 the tops are at 80 and 40; a
        // glyph 30 high with yOffset 5 on the second line has its bottom at 40 - 5 - 30 = 5.
        const float lineTop = height - data.lineHeight * static_cast<float>(li);
        for (const Placed& p : lines[li]) {
            GlyphQuad q;
            q.local = Rect(p.rect.origin.x + shift, lineTop - p.rect.origin.y - p.rect.size.height, p.rect.size.width,
                           p.rect.size.height);
            q.page = p.glyph->page;
            Texture* tex = font_->pageTexture(q.page);
            Size page = data.pageSize;
            // Glyph rectangles are in page pixels, so they are divided by the loaded texture's
            // size, or by the size in the font data when there is no usable texture.
            if (tex && tex->getPixelsWide() > 0 && tex->getPixelsHigh() > 0) page = tex->getPixelSize();
            if (page.width > 0 && page.height > 0) {
                const Rect& r = p.glyph->rect;
                q.uv = Rect(r.origin.x / page.width, r.origin.y / page.height, r.size.width / page.width,
                            r.size.height / page.height);
            }
            quads_.push_back(q);
        }
    }
    if (fitWidth_ > 0.0f && width > fitWidth_) {
        // Text 400 wide with a limit of 300 gets scale 0.75. Quads and content size shrink
        // together, so height 40 becomes 30 and the alignment shifts keep their proportion.
        fitScale_ = fitWidth_ / width;
        for (GlyphQuad& q : quads_)
            q.local = Rect(q.local.origin.x * fitScale_, q.local.origin.y * fitScale_, q.local.size.width * fitScale_,
                           q.local.size.height * fitScale_);
    }
    setContentSize(Size(width * fitScale_, height * fitScale_));
}

void Label::draw(Renderer& renderer, const DrawContext& ctx) {
    if (!font_) return;
    Color4B c(ctx.color.r, ctx.color.g, ctx.color.b, static_cast<uint8_t>(std::lround(ctx.opacity * 255.0f)));
    for (const GlyphQuad& q : quads_) {
        Texture* tex = font_->pageTexture(q.page);
        // Glyphs whose page has no texture are left out; the rest of the text still draws.
        if (!tex) continue;
        renderer.drawQuad(tex, q.local, q.uv, false, ctx.toDesign, c);
    }
}

}  // namespace engine
