#include "engine/io/BitmapFont.h"

#include <cerrno>
#include <cstdlib>
#include <set>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

// Limits that keep a damaged file from asking for absurd amounts of memory or geometry.
constexpr long kMaxPages = 64;
// The highest Unicode code point; char and kerning ids above it are refused.
constexpr long kMaxCodePoint = 0x10FFFF;
// Bounds metrics in both directions. Whole numbers up to this size convert to float exactly.
constexpr float kMaxMetric = 65536.0f;

// One line of the file: its tag and its key=value pairs (values may be quoted).
struct FntLine {
    std::string tag;
    std::map<std::string, std::string> values;
};

FntLine splitLine(const std::string& line) {
    FntLine out;
    std::size_t i = 0, n = line.size();
    auto skipSpace = [&] {
        while (i < n && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    };
    skipSpace();
    while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') out.tag += line[i++];
    for (;;) {
        skipSpace();
        if (i >= n) break;
        std::string key;
        while (i < n && line[i] != '=' && line[i] != ' ' && line[i] != '\t') key += line[i++];
        std::string value;
        if (i < n && line[i] == '=') {
            ++i;
            if (i < n && line[i] == '"') {
                ++i;
                while (i < n && line[i] != '"') value += line[i++];
                if (i < n) ++i;
            } else {
                while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') value += line[i++];
            }
        }
        out.values[key] = value;
    }
    return out;
}

// A whole decimal number in range; false for anything else (empty, trailing junk, overflow).
bool readLong(const FntLine& l, const char* key, long& out, long lo, long hi) {
    auto it = l.values.find(key);
    if (it == l.values.end() || it->second.empty()) return false;
    // strtol reports overflow only through errno and never resets it, so an old error must be
    // cleared first.
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(it->second.c_str(), &end, 10);
    // end must have reached the end of the text: "12px" stops at 'p' and is refused rather than
    // read as 12. out is written only on success.
    if (errno != 0 || *end != '\0' || v < lo || v > hi) return false;
    out = v;
    return true;
}

// Reads a whole number into a float. An optional key may be absent, and out then keeps its
// default, but a key that is present and malformed or out of range fails even when optional.
bool readMetric(const FntLine& l, const char* key, float& out, bool required, bool nonNegative) {
    long v = 0;
    const long lo = nonNegative ? 0 : -static_cast<long>(kMaxMetric);
    if (!readLong(l, key, v, lo, static_cast<long>(kMaxMetric))) return !required && l.values.count(key) == 0;
    out = static_cast<float>(v);
    return true;
}

// Keeps the trailing slash so a page name can be appended directly: "fonts/a.fnt" gives "fonts/",
// and a name without a slash gives an empty folder.
std::string folderOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// Owns the loaded fonts. Being a static inside a function, the map is built on first use, whatever
// the start-up order of other files.
std::map<std::string, RefPtr<BitmapFont>>& loadedFonts() {
    static std::map<std::string, RefPtr<BitmapFont>> fonts;
    return fonts;
}
std::set<std::string>& failedFonts() {
    static std::set<std::string> failed;
    return failed;
}

}  // namespace

bool BitmapFont::parse(const std::string& text, BitmapFontData& out, std::string& error) {
    out = BitmapFontData();
    bool haveCommon = false;
    long pageCount = 1;
    std::istringstream in(text);
    std::string raw;
    int lineNumber = 0;
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(lineNumber) + ": " + why;
        return false;
    };
    while (std::getline(in, raw)) {
        ++lineNumber;
        FntLine l = splitLine(raw);
        if (l.tag == "common") {
            if (!readMetric(l, "lineHeight", out.lineHeight, true, true) || out.lineHeight <= 0)
                return fail("bad lineHeight");
            if (!readMetric(l, "base", out.base, false, true)) return fail("bad base");
            if (!readMetric(l, "scaleW", out.pageSize.width, false, true) ||
                !readMetric(l, "scaleH", out.pageSize.height, false, true))
                return fail("bad scaleW/scaleH");
            if (l.values.count("pages") && !readLong(l, "pages", pageCount, 1, kMaxPages)) return fail("bad pages");
            haveCommon = true;
        } else if (l.tag == "page") {
            long id = 0;
            if (!readLong(l, "id", id, 0, kMaxPages - 1)) return fail("bad page id");
            auto file = l.values.find("file");
            if (file == l.values.end() || file->second.empty()) return fail("page without file");
            if (out.pageFiles.size() <= static_cast<std::size_t>(id)) out.pageFiles.resize(id + 1);
            out.pageFiles[id] = file->second;
        } else if (l.tag == "char") {
            long id = 0, page = 0;
            BitmapGlyph g;
            float x = 0, y = 0, w = 0, h = 0;
            if (!readLong(l, "id", id, 0, kMaxCodePoint)) return fail("bad char id");
            if (!readMetric(l, "x", x, true, true) || !readMetric(l, "y", y, true, true) ||
                !readMetric(l, "width", w, true, true) || !readMetric(l, "height", h, true, true))
                return fail("bad glyph rectangle of char " + std::to_string(id));
            if (!readMetric(l, "xoffset", g.xOffset, false, false) ||
                !readMetric(l, "yoffset", g.yOffset, false, false) ||
                !readMetric(l, "xadvance", g.xAdvance, true, false))
                return fail("bad metrics of char " + std::to_string(id));
            if (l.values.count("page") && !readLong(l, "page", page, 0, kMaxPages - 1)) return fail("bad char page");
            g.rect = Rect(x, y, w, h);
            g.page = static_cast<int>(page);
            out.glyphs[static_cast<uint32_t>(id)] = g;
        } else if (l.tag == "kerning") {
            long first = 0, second = 0, amount = 0;
            if (!readLong(l, "first", first, 0, kMaxCodePoint) || !readLong(l, "second", second, 0, kMaxCodePoint) ||
                !readLong(l, "amount", amount, -static_cast<long>(kMaxMetric), static_cast<long>(kMaxMetric)))
                return fail("bad kerning");
            out.kernings[{static_cast<uint32_t>(first), static_cast<uint32_t>(second)}] = static_cast<float>(amount);
        }
        // "info", "chars", "kernings" and unknown tags carry nothing the labels need.
    }
    lineNumber = 0;
    if (!haveCommon) return fail("no common line");
    if (out.pageFiles.empty()) return fail("no page");
    for (std::size_t i = 0; i < out.pageFiles.size(); ++i)
        if (out.pageFiles[i].empty()) return fail("page " + std::to_string(i) + " missing");
    if (out.glyphs.empty()) return fail("no char");
    for (const auto& entry : out.glyphs)
        if (entry.second.page >= static_cast<int>(out.pageFiles.size()))
            return fail("char " + std::to_string(entry.first) + " on a missing page");
    (void)pageCount;  // the page lines are what counts; the declared number is informative
    return true;
}

BitmapFont* BitmapFont::load(const std::string& fntFile) {
    auto found = loadedFonts().find(fntFile);
    if (found != loadedFonts().end()) return found->second.get();
    // Keeps a missing or bad file from being read and logged again each time a label asks for it.
    if (failedFonts().count(fntFile)) return nullptr;

    std::string text, error;
    BitmapFontData data;
    if (!FileUtils::instance().readBytes(fntFile, text)) {
        error = "file not found";
    } else if (!parse(text, data, error)) {
        // error already says why
    }
    // An empty error is the sign of success here, so each failing path above has to set a message.
    if (!error.empty()) {
        failedFonts().insert(fntFile);
        log("BitmapFont: cannot use %s: %s", fntFile.c_str(), error.c_str());
        return nullptr;
    }
    BitmapFont* font = new BitmapFont();
    font->file_ = fntFile;
    font->data_ = std::move(data);
    const std::string folder = folderOf(fntFile);
    // Adds one entry per page even when the texture is null, so that the index in pages_ stays
    // equal to the page id.
    for (const std::string& page : font->data_.pageFiles)
        font->pages_.emplace_back(TextureCache::instance().addImage(folder + page));
    loadedFonts()[fntFile] = font;
    font->release();  // the cache's reference is the one that keeps it
    return font;
}

// Drops the cache's references; a font that someone else retains lives on, but the next load reads
// the file anew. Failed files get another try too.
void BitmapFont::purgeCache() {
    loadedFonts().clear();
    failedFonts().clear();
}

// The pointer leads into the font's own table and is valid only as long as the font lives.
const BitmapGlyph* BitmapFont::glyph(uint32_t codePoint) const {
    auto it = data_.glyphs.find(codePoint);
    return it == data_.glyphs.end() ? nullptr : &it->second;
}

// The pair is ordered: an amount stored for (A, V) does not apply to (V, A). Pairs without an
// entry need no adjustment and give 0.
float BitmapFont::kerning(uint32_t first, uint32_t second) const {
    auto it = data_.kernings.find({first, second});
    return it == data_.kernings.end() ? 0.0f : it->second;
}

Texture* BitmapFont::pageTexture(int page) const {
    if (page < 0 || page >= static_cast<int>(pages_.size())) return nullptr;
    return pages_[page].get();
}

}  // namespace engine
