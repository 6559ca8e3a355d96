// engine/io/BitmapFont.h -- a bitmap font read from a BMFont text file (.fnt): glyphs on page pictures.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Texture.h"

namespace engine {

// One character's picture and metrics, in the font's pixels (y down, as in the file).
struct BitmapGlyph {
    Rect rect;           // where the glyph sits on its page
    float xOffset = 0;   // from the pen position to the glyph's left edge
    float yOffset = 0;   // from the line's top to the glyph's top
    float xAdvance = 0;  // how far the pen moves after the glyph
    int page = 0;
};

// What a .fnt file says, before any picture is loaded.
struct BitmapFontData {
    float lineHeight = 0;
    float base = 0;
    Size pageSize;                       // scaleW x scaleH; 0 when the file leaves it out
    std::vector<std::string> pageFiles;  // by page id, as written in the file
    std::map<uint32_t, BitmapGlyph> glyphs;
    std::map<std::pair<uint32_t, uint32_t>, float> kernings;  // (first, second) -> amount
};

class BitmapFont : public Ref {
public:
    // Parses the text of a .fnt file. False, with error set to the reason, when it is not a
    // usable font (no common line, no page, no glyph, numbers out of range).
    static bool parse(const std::string& text, BitmapFontData& out, std::string& error);

    // The font of a file on the search path, loaded once; its pages are loaded from the font's
    // folder. Null, with one log line naming the file and the reason, when the file is missing or
    // bad (later calls for the same file return null quietly).
    static BitmapFont* load(const std::string& fntFile);
    // Forgets every loaded font (tests, and a reload of the art).
    static void purgeCache();

    const BitmapFontData& data() const { return data_; }
    const std::string& getFile() const { return file_; }
    const BitmapGlyph* glyph(uint32_t codePoint) const;
    float kerning(uint32_t first, uint32_t second) const;
    // The picture of a page; null when it could not be loaded (the glyphs then draw nothing).
    Texture* pageTexture(int page) const;

private:
    BitmapFont() = default;
    std::string file_;
    BitmapFontData data_;
    std::vector<RefPtr<Texture>> pages_;
};

}  // namespace engine
