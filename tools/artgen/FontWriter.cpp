// Bitmap fonts in the BMFont text format, rendered from DejaVu Sans Bold with an outline and a
// vertical gradient, covering printable ASCII (32 to 126).
#include <cmath>
#include <cstdio>
#include <vector>

#include "ArtRegistry.h"
#include "FrameTable.h"
#include "SheetWriter.h"
#include "Writers.h"

namespace artgen {

namespace {

// The look of one font. outlineWidth counts only the part that shows outside the letter, in
// pixels; it also sets the padding and the extra advance.
struct FontStyle {
    std::string file;  // ".fnt" path
    double size;
    Rgba top, bottom, outline;
    double outlineWidth;
};

std::vector<FontStyle> fontStyles() {
    // One style per entry of the font table, in its order.
    return {
        {"font/white_font.fnt", 40, hex(0xFFFFFF), hex(0xE3E8F0), hex(0x2B2140), 3},
        {"font/level_font.fnt", 56, hex(0xFFF59D), hex(0xFF8F00), hex(0x7A1A00), 4},
        {"font/gold_font.fnt", 40, hex(0xFFF8C4), hex(0xF5A400), hex(0x5A2D00), 3},
        {"font/blue_font.fnt", 36, hex(0xFFFFFF), hex(0x9FD8FF), hex(0x0D2F6E), 3},
    };
}

// Draws each character from 32 to 126 into its own picture, packs the pictures onto one page, then
// writes the .png page and the .fnt text that points into it. A failure returns false with the
// font's path in error; a page already written stays on disk if the text fails.
bool writeFont(const std::string& outDir, const FontStyle& st, std::string& error) {
    // Measuring needs a context with the font set but no room to draw, so a 1x1 surface is enough.
    cairo_surface_t* probe = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* pcr = cairo_create(probe);
    cairo_set_font_face(pcr, fontFace(Weight::Bold));
    cairo_set_font_size(pcr, st.size);
    cairo_font_extents_t fe;
    cairo_font_extents(pcr, &fe);
    // Room for the outline plus two spare pixels on each side: width 3 gives 5, width 4 gives 6.
    const int pad = static_cast<int>(std::ceil(st.outlineWidth)) + 2;

    struct Glyph {
        int id;
        cairo_text_extents_t e;
    };
    // glyphs and frames run in step, because the text loop below pairs them by index. Even the
    // space, which has no ink, adds a 1x1 picture to keep the places equal.
    std::vector<Glyph> glyphs;
    std::vector<SheetFrame> frames;
    for (int id = 32; id <= 126; ++id) {
        // The game writes counts as "*3" and combos as "*300": the star is drawn as a times sign.
        char ascii[2] = {static_cast<char>(id), 0};
        const char* text = id == '*' ? "\xC3\x97" : ascii;
        cairo_text_extents_t e;
        cairo_text_extents(pcr, text, &e);
        glyphs.push_back({id, e});
        // Whole-pixel ink box, so the offsets written below are exact.
        const int ix0 = static_cast<int>(std::floor(e.x_bearing)), iy0 = static_cast<int>(std::floor(e.y_bearing));
        // Rounding outward keeps partly covered edge pixels. An x_bearing of 2.3 and a width of
        // 20.4 give the box 2 to 23, so with a pad of 5 the canvas is 31 wide.
        const int ix1 = static_cast<int>(std::ceil(e.x_bearing + e.width));
        const int iy1 = static_cast<int>(std::ceil(e.y_bearing + e.height));
        const bool ink = e.width > 0 && e.height > 0;
        Canvas c(ink ? ix1 - ix0 + 2 * pad : 1, ink ? iy1 - iy0 + 2 * pad : 1);
        if (ink) {
            cairo_t* cr = c.cr();
            const double ox = pad - ix0, baseline = pad - iy0;
            cairo_set_font_face(cr, fontFace(Weight::Bold));
            cairo_set_font_size(cr, st.size);
            cairo_move_to(cr, ox, baseline);
            cairo_text_path(cr, text);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            // A stroke is centred on the path, so it is drawn twice as wide and the fill then
            // covers its inner half. The path must survive this call for that fill.
            strokeColor(cr, st.outline, st.outlineWidth * 2, true);
            // The gradient runs over the cap height from the baseline, so every letter shades alike.
            fillVertical(cr, baseline - fe.ascent * 0.8, baseline, st.top, st.bottom);
        }
        frames.push_back({std::string(ascii), std::move(c), 0, 0});
    }
    cairo_destroy(pcr);
    cairo_surface_destroy(probe);

    int w = 0, h = 0;
    if (!packFrames(frames, w, h)) {
        error = st.file + ": glyphs do not fit on one page";
        return false;
    }
    Canvas page(w, h);
    for (const auto& f : frames) paintAt(page.cr(), f.picture, f.x, f.y);
    // Drops the four characters of ".fnt": "font/white_font.fnt" gives the base "font/white_font"
    // and the page name "white_font.png", which has no folder because the page lies beside the
    // .fnt file.
    const std::string base = st.file.substr(0, st.file.size() - 4);
    const std::string pageFile = base.substr(base.find_last_of('/') + 1) + ".png";
    if (!makeParentDirs(outDir + "/" + base + ".png") || !page.writePng(outDir + "/" + base + ".png")) {
        error = st.file + ": cannot write its page";
        return false;
    }
    const int ascent = static_cast<int>(std::lround(fe.ascent));
    char buf[512];
    std::string t;
    std::snprintf(buf, sizeof buf,
                  "info face=\"DejaVu Sans Bold\" size=%d bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 "
                  "smooth=1 aa=1 padding=0,0,0,0 spacing=2,2 outline=%d\n"
                  "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0\n"
                  "page id=0 file=\"%s\"\nchars count=%zu\n",
                  static_cast<int>(st.size), static_cast<int>(st.outlineWidth),
                  static_cast<int>(std::lround(fe.ascent + fe.descent)), ascent, w, h, pageFile.c_str(), glyphs.size());
    t += buf;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const auto& g = glyphs[i];
        const auto& f = frames[i];
        const bool ink = g.e.width > 0 && g.e.height > 0;
        int xoff = ink ? static_cast<int>(std::floor(g.e.x_bearing)) - pad : 0;
        // Measured from the top of the line to the padded picture: ascent 37, y_bearing -28.6 and
        // pad 5 give 37 - 29 - 5 = 3. The rounding must match the box used for drawing.
        int yoff = ink ? ascent + static_cast<int>(std::floor(g.e.y_bearing)) - pad : 0;
        // Outlined letters need their outline's width of extra room to stay apart.
        int advance = static_cast<int>(std::lround(g.e.x_advance + st.outlineWidth));
        std::snprintf(buf, sizeof buf,
                      "char id=%d x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d xadvance=%d page=0 chnl=15\n",
                      g.id, f.x, f.y, ink ? f.picture.width() : 0, ink ? f.picture.height() : 0, xoff, yoff, advance);
        t += buf;
    }
    if (!writeTextFile(outDir + "/" + st.file, t)) {
        error = st.file + ": cannot write";
        return false;
    }
    logLine("font %s: %zu characters on %dx%d", st.file.c_str(), glyphs.size(), w, h);
    return true;
}

}  // namespace

// Styles and font table must agree in count and order. Each path is compared just before its font
// is written, so a mismatch or failure stops the run but leaves earlier fonts on disk.
bool writeFonts(const std::string& outDir, std::string& error) {
    auto styles = fontStyles();
    if (styles.size() != fontTable().size()) {
        error = "the font styles and the font table differ";
        return false;
    }
    for (size_t i = 0; i < styles.size(); ++i) {
        if (styles[i].file != fontTable()[i]) {
            error = "font style " + styles[i].file + " is not in the table's order";
            return false;
        }
        if (!writeFont(outDir, styles[i], error)) return false;
    }
    return true;
}

}  // namespace artgen
