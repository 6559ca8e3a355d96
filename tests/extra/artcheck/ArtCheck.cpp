// Checks the generated art in the build's resources folder against the frame table: every sheet's
// frame list holds exactly the table's frames inside its picture, every plain picture is a valid
// PNG or JPEG, the fonts cover printable ASCII, particle files and armatures are complete, and the
// table has every name the game asks the frame cache or the file system for.
#include <gtest/gtest.h>
#include <jansson.h>
#include <tinyxml2.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "FrameTable.h"
#include "level/LevelTables.h"

namespace {

using artgen::SheetDef;

// The folder comes from the build as a macro. Paths are joined to it with "/" in between.
const std::string kRes = ARTCHECK_RESOURCES_DIR;

// Reads in binary mode so that picture bytes arrive unchanged. A file that cannot be opened gives
// an empty string, which imageSize then rejects, so callers need no separate check for a missing
// file.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool endsWith(const std::string& s, const std::string& suffix) {
    // The length test comes first because the subtraction is unsigned and would wrap for a string
    // shorter than the suffix.
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Picture size from a PNG or baseline/progressive JPEG header; false when the bytes are neither.
bool imageSize(const std::string& bytes, bool& isPng, int& w, int& h) {
    // Plain char may be signed; without the cast a byte such as 0xFF would become -1, fail the
    // comparisons and spoil the shifts.
    auto u8 = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    static const unsigned char png[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // 24 bytes reach to the end of the height field: 8 of signature, 4 of chunk length, 4 of chunk
    // type, then 4 each for width and height. Checking the size first keeps the reads below inside
    // the string.
    if (bytes.size() >= 24 &&
        std::equal(png, png + 8, bytes.begin(),
                   [](unsigned char a, char b) { return a == static_cast<unsigned char>(b); }) &&
        bytes.compare(12, 4, "IHDR") == 0) {
        isPng = true;
        // PNG stores numbers with the high byte first: the bytes 0, 0, 1, 144 give 256 + 144 =
        // 400.
        w = (u8(16) << 24) | (u8(17) << 16) | (u8(18) << 8) | u8(19);
        h = (u8(20) << 24) | (u8(21) << 16) | (u8(22) << 8) | u8(23);
        return w > 0 && h > 0;
    }
    if (bytes.size() >= 4 && u8(0) == 0xFF && u8(1) == 0xD8) {
        isPng = false;
        // Skips the two-byte start marker, so i points at the first segment.
        size_t i = 2;
        // Walks from segment to segment until the frame header turns up. The bound covers the
        // furthest byte read below, i + 8.
        while (i + 9 < bytes.size()) {
            if (u8(i) != 0xFF) return false;
            unsigned char marker = u8(i + 1);
            size_t len = (u8(i + 2) << 8) | u8(i + 3);
            // The markers C0 to CF open a frame header and so carry the picture size, except C4,
            // C8 and CC, which have other uses.
            if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
                // The height comes before the width here, the reverse of PNG. Byte i + 4 is the
                // sample precision and is skipped.
                h = (u8(i + 5) << 8) | u8(i + 6);
                w = (u8(i + 7) << 8) | u8(i + 8);
                // Also asks for the end marker FF D9 as the last two bytes, so a JPEG that was cut
                // off fails although its size is readable.
                return w > 0 && h > 0 && u8(bytes.size() - 2) == 0xFF && u8(bytes.size() - 1) == 0xD9;
            }
            // The stored length includes its own two bytes but not the two of the marker: a
            // segment at 2 with length 16 is followed by one at 20.
            i += 2 + len;
        }
    }
    return false;
}

struct Rect {
    int x, y, w, h;
};

// What readFrameList found in one sheet's plist. Check ok before using the rest: after a failure,
// error says why and frames may be only partly filled. The source sizes stay as text because the
// test compares them as text.
struct FrameList {
    bool ok = false;
    std::string error;
    std::map<std::string, Rect> frames;
    std::map<std::string, std::string> sourceSizes;
    int format = 0;
    std::string texture;
    int width = 0, height = 0;
};

// A plist dictionary lists keys and values as alternating siblings, so the value is the element
// right after its key. Only direct children are searched, and the result is null when the key is
// missing. The pointer belongs to the document and is valid only as long as that lives.
const tinyxml2::XMLElement* valueAfter(const tinyxml2::XMLElement* dict, const char* key) {
    for (auto* k = dict->FirstChildElement("key"); k; k = k->NextSiblingElement("key"))
        if (k->GetText() && std::string(k->GetText()) == key) return k->NextSiblingElement();
    return nullptr;
}

// Reads a sheet's frame list in one pass and stops at the first problem. Texts are copied into the
// result because the document is gone on return.
FrameList readFrameList(const std::string& path) {
    FrameList out;
    tinyxml2::XMLDocument doc;
    if (doc.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS) {
        out.error = "cannot read " + path;
        return out;
    }
    auto* root = doc.FirstChildElement("plist");
    auto* top = root ? root->FirstChildElement("dict") : nullptr;
    auto* frames = top ? valueAfter(top, "frames") : nullptr;
    auto* meta = top ? valueAfter(top, "metadata") : nullptr;
    if (!frames || !meta) {
        out.error = path + ": no frames or metadata dictionary";
        return out;
    }
    for (auto* k = frames->FirstChildElement("key"); k; k = k->NextSiblingElement("key")) {
        auto* d = k->NextSiblingElement("dict");
        auto* f = d ? valueAfter(d, "frame") : nullptr;
        auto* s = d ? valueAfter(d, "sourceSize") : nullptr;
        Rect r{};
        // The text "{{2,4},{60,30}}" gives x 2, y 4, w 60 and h 30. The null checks stand before
        // sscanf, which must not be given a null string.
        if (!f || !f->GetText() || std::sscanf(f->GetText(), "{{%d,%d},{%d,%d}}", &r.x, &r.y, &r.w, &r.h) != 4) {
            out.error = path + ": frame " + (k->GetText() ? k->GetText() : "?") + " has no readable rectangle";
            return out;
        }
        // A name that occurs twice keeps its last rectangle, as the map holds one entry per name.
        out.frames[k->GetText()] = r;
        out.sourceSizes[k->GetText()] = s && s->GetText() ? s->GetText() : "";
    }
    auto* format = valueAfter(meta, "format");
    auto* texture = valueAfter(meta, "textureFileName");
    auto* size = valueAfter(meta, "size");
    // A missing format becomes 0, which the test's check for 2 then reports.
    out.format = format && format->GetText() ? std::atoi(format->GetText()) : 0;
    out.texture = texture && texture->GetText() ? texture->GetText() : "";
    if (!size || !size->GetText() || std::sscanf(size->GetText(), "{%d,%d}", &out.width, &out.height) != 2) {
        out.error = path + ": no readable size";
        return out;
    }
    // Set only here, after the frames and the size have been read.
    out.ok = true;
    return out;
}

// Keeps the closing slash so that a file name can be appended directly: "Map/a.plist" gives
// "Map/", and a path without a folder gives an empty string.
std::string folderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// ---- the table itself -------------------------------------------------------------------------

TEST(FrameTable, NoFrameIsInTwoSheets) {
    std::map<std::string, std::string> seen;
    for (const auto& sheet : artgen::sheetTable())
        for (const auto& f : sheet.frames) {
            // emplace leaves an existing entry alone, so it->second still names the first sheet
            // that had the frame. A name listed twice in one sheet fails too.
            auto [it, fresh] = seen.emplace(f, sheet.name);
            EXPECT_TRUE(fresh) << f << " is in " << it->second << " and " << sheet.name;
        }
}

TEST(FrameTable, LoadingScreenSheetsComeFirstInOrder) {
    const char* order[12] = {"menu",  "ball", "level", "pic",   "electric", "changecolor",
                             "fuhuo", "spin", "shop",  "lives", "resourse", "play"};
    // Stops the test before the loop can index past the end of a shorter table.
    ASSERT_GE(artgen::sheetTable().size(), 12u);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(artgen::sheetTable()[i].name, order[i]);
}

std::set<std::string> tableFrames() {
    std::set<std::string> all;
    for (const auto& sheet : artgen::sheetTable()) all.insert(sheet.frames.begin(), sheet.frames.end());
    return all;
}

// Checks in one direction only: a wanted name must be in some sheet, while further frames in the
// table do no harm.
TEST(FrameTable, HasEveryFrameTheGameAsksFor) {
    std::vector<std::string> wanted = {
        "balltail.png",    "ball_shadow.png", "tail_shadow.png",     "combo.png",         "level_off.png",
        "level_star1.png", "level_star2.png", "lv_life.png",         "shop_gold.png",     "play_pause.png",
        "sound_off.png",   "menu_sound.png",  "music_off.png",       "menu_music.png",    "fh_.png",
        "fh_7.png",        "rw_star2.png",    "eff_changecolor.png", "eff_lightning.png", "eff_fireball.png",
        "laser0.png",      "laser.png",       "score_tg.png",        "ts_get.png",        "ts_collect.png",
        "time.png",        "ts_survive.png"};
    // Adds 21 + 4 + 1 = 26 names for each c, 130 in all, from "ball1_1.png" to "jewel5.png".
    for (int c = 1; c <= 5; ++c) {
        for (int f = 1; f <= 21; ++f) wanted.push_back("ball" + std::to_string(c) + "_" + std::to_string(f) + ".png");
        for (int k = 1; k <= 4; ++k) wanted.push_back("change_" + std::to_string(c) + "_" + std::to_string(k) + ".png");
        wanted.push_back("jewel" + std::to_string(c) + ".png");
    }
    for (int k = 1; k <= 7; ++k) wanted.push_back("electric" + std::to_string(k) + ".png");
    for (int k = 1; k <= 4; ++k) wanted.push_back("light" + std::to_string(k) + ".png");
    for (int k = 1; k <= 4; ++k) wanted.push_back("level_" + std::to_string(k) + ".png");
    for (int k = 1; k <= 13; ++k) wanted.push_back(std::to_string(k) + ".png");
    const auto all = tableFrames();
    for (const auto& w : wanted) EXPECT_TRUE(all.count(w)) << "frame " << w << " is missing from the table";
}

// Pictures, fonts and particle files are separate tables, so each gets its own set. As with the
// frames, extra entries in the tables pass.
TEST(FrameTable, HasEveryPictureTheGameLoads) {
    std::vector<std::string> wanted = {"menu.jpg",         "loading_text.png", "lv_panda.png", "gogogo.png",
                                       "fireball.png",     "shou.png",         "box.png",      "Map/battery.png",
                                       "Map/shuangye.png", "Map/xiaoye.png",   "Map/da.png",   "Map/xiaoshitou.png",
                                       "Map/cao.png",      "Map/yun.png"};
    for (int t = 1; t <= 4; ++t) {
        wanted.push_back("Map/bg" + std::to_string(t) + ".jpg");
        wanted.push_back("Map/layer" + std::to_string(t) + ".png");
        wanted.push_back("Map/hole" + std::to_string(t) + ".png");
    }
    // Asks the level table itself for these names, so a changed path there is checked without
    // editing this test.
    for (int i = 0; i < artgen::kLevelCount; ++i) wanted.push_back(LevelTables::pathPicture(i));
    std::set<std::string> all(artgen::pictureTable().begin(), artgen::pictureTable().end());
    for (const auto& w : wanted) EXPECT_TRUE(all.count(w)) << "picture " << w << " is missing from the table";
    std::set<std::string> fonts(artgen::fontTable().begin(), artgen::fontTable().end());
    for (const char* f : {"font/white_font.fnt", "font/level_font.fnt", "font/gold_font.fnt"})
        EXPECT_TRUE(fonts.count(f)) << f;
    std::set<std::string> particles(artgen::particleTable().begin(), artgen::particleTable().end());
    for (const char* p : {"zhahu1.plist", "zhahu2.plist", "zhahu3.plist", "zhahu4.plist", "zhahu5.plist", "bomb.plist",
                          "pseffect.plist", "end.plist"})
        EXPECT_TRUE(particles.count(p)) << p;
}

TEST(FrameTable, LevelsUseTheirThemesMaps) {
    // Spot checks of the level-to-map order: index 3 uses map 16, index 12 map 4, index 59 map 60.
    EXPECT_EQ(artgen::mapOfLevel(0), 1);
    EXPECT_EQ(artgen::mapOfLevel(3), 16);
    EXPECT_EQ(artgen::mapOfLevel(12), 4);
    EXPECT_EQ(artgen::mapOfLevel(59), 60);
    // Every level has a map of its own, numbered 1..count, drawn in the colours of its level's theme.
    std::set<int> maps;
    int tunnels = 0;
    for (int i = 0; i < artgen::kLevelCount; ++i) {
        const int n = artgen::mapOfLevel(i);
        maps.insert(n);
        // The two functions must undo each other. Levels count from 0 and maps from 1: level 3
        // gives map 16, and map 16 must give level 3 again.
        EXPECT_EQ(artgen::levelOfMap(n), i);
        EXPECT_EQ(artgen::themeOfMap(n), LevelTables::theme(i)) << "map " << n;
        // A map with a break segment of 0 or higher counts as one with a tunnel; the comparison
        // adds 1 or 0.
        tunnels += artgen::breakSegmentOfMap(n) >= 0;
    }
    // As many different numbers as there are levels, with 1 the smallest and the level count the
    // largest, leaves no gap and no repeat.
    EXPECT_EQ(static_cast<int>(maps.size()), artgen::kLevelCount);
    EXPECT_EQ(*maps.begin(), 1);
    EXPECT_EQ(*maps.rbegin(), artgen::kLevelCount);
    EXPECT_GT(tunnels, 0);
}

// ---- the generated files ----------------------------------------------------------------------

TEST(GeneratedArt, FrameListsHoldExactlyTheTablesFrames) {
    // Takes each sheet through its plist, the names, the picture and finally the rectangles. An
    // ASSERT ends the whole test, so sheets after a file that cannot be read are not looked at in
    // that run.
    for (const SheetDef& sheet : artgen::sheetTable()) {
        SCOPED_TRACE(sheet.name);
        FrameList list = readFrameList(kRes + "/" + sheet.name + ".plist");
        ASSERT_TRUE(list.ok) << list.error;
        EXPECT_EQ(list.format, 2);
        // Two sets compared both ways, so that a missing frame and a surplus one each get a
        // message with their name.
        std::set<std::string> inList, inTable(sheet.frames.begin(), sheet.frames.end());
        for (const auto& [name, r] : list.frames) inList.insert(name);
        for (const auto& f : inTable) EXPECT_TRUE(inList.count(f)) << f << " is not in the frame list";
        for (const auto& f : inList) EXPECT_TRUE(inTable.count(f)) << f << " is in the frame list but not the table";

        // The texture name in the plist is relative to the plist's own folder, so the sheet's
        // folder has to go in front.
        const std::string picture = kRes + "/" + folderOf(sheet.name) + list.texture;
        // Without a slash, find_last_of returns npos and adding 1 wraps to 0, so the whole name is
        // used.
        EXPECT_EQ(list.texture, sheet.name.substr(sheet.name.find_last_of('/') + 1) + ".png");
        bool isPng = false;
        int w = 0, h = 0;
        ASSERT_TRUE(imageSize(readFile(picture), isPng, w, h)) << picture << " is not a picture";
        EXPECT_TRUE(isPng);
        EXPECT_EQ(w, list.width);
        EXPECT_EQ(h, list.height);
        EXPECT_LE(w, 2048);
        EXPECT_LE(h, 2048);
        std::vector<std::pair<std::string, Rect>> rects(list.frames.begin(), list.frames.end());
        for (size_t i = 0; i < rects.size(); ++i) {
            const Rect& r = rects[i].second;
            // A frame may touch the right or bottom edge: x + w equal to the sheet's width is
            // still inside.
            EXPECT_TRUE(r.w > 0 && r.h > 0 && r.x >= 0 && r.y >= 0 && r.x + r.w <= w && r.y + r.h <= h)
                << rects[i].first << " lies outside the sheet";
            char size[32];
            std::snprintf(size, sizeof size, "{%d,%d}", r.w, r.h);
            // The source size must repeat the rectangle's size, written without spaces: a 60 by 30
            // frame needs "{60,30}".
            EXPECT_EQ(list.sourceSizes[rects[i].first], size) << rects[i].first;
            // Starting at i + 1 compares each pair once and never a frame with itself.
            for (size_t j = i + 1; j < rects.size(); ++j) {
                const Rect& o = rects[j].second;
                // Two frames are apart if one ends before or where the other begins on either
                // axis. Sharing an edge is allowed: x 0 with width 10 next to x 10 passes.
                bool apart = r.x + r.w <= o.x || o.x + o.w <= r.x || r.y + r.h <= o.y || o.y + o.h <= r.y;
                EXPECT_TRUE(apart) << rects[i].first << " overlaps " << rects[j].first;
            }
        }
    }
}

// Compares the whole file as text: one line of sheet name, space and frame name, in table order,
// with a newline after the last line too.
TEST(GeneratedArt, FramesTextMatchesTheTable) {
    std::string expected;
    for (const auto& sheet : artgen::sheetTable())
        for (const auto& f : sheet.frames) expected += sheet.name + " " + f + "\n";
    EXPECT_EQ(readFile(kRes + "/frames.txt"), expected);
}

TEST(GeneratedArt, EveryPlainPictureIsAValidImage) {
    for (const auto& path : artgen::pictureTable()) {
        bool isPng = false;
        int w = 0, h = 0;
        EXPECT_TRUE(imageSize(readFile(kRes + "/" + path), isPng, w, h)) << path << " is missing or not a picture";
        // Works in both directions: a JPEG stored under a .png name fails, and so does a PNG
        // stored under another ending.
        EXPECT_EQ(isPng, endsWith(path, ".png")) << path << " does not hold what its name says";
    }
    // Pictures shown at twice their size over the 800 x 1280 board.
    for (const std::string path : {"Map/bg1.jpg", "Map/layer1.png", "Map/way1.png", "menu.jpg"}) {
        bool isPng = false;
        int w = 0, h = 0;
        ASSERT_TRUE(imageSize(readFile(kRes + "/" + path), isPng, w, h)) << path;
        // Half the board: 400 x 2 = 800 and 640 x 2 = 1280.
        EXPECT_EQ(w, 400) << path;
        EXPECT_EQ(h, 640) << path;
    }
}

// Reads the text form of a .fnt file line by line, choosing by how a line starts, then compares
// what was collected with the page picture.
TEST(GeneratedArt, FontsCoverPrintableAscii) {
    for (const auto& font : artgen::fontTable()) {
        SCOPED_TRACE(font);
        std::istringstream in(readFile(kRes + "/" + font));
        std::string line, page;
        // count starts at -1, so a font without a "chars count=" line fails even if it lists no
        // characters.
        int scaleW = 0, scaleH = 0, count = -1, lineHeight = 0;
        std::set<int> ids;
        while (std::getline(in, line)) {
            if (line.rfind("common ", 0) == 0) {
                std::sscanf(line.c_str(), "common lineHeight=%d", &lineHeight);
                auto sw = line.find("scaleW="), sh = line.find("scaleH=");
                ASSERT_NE(sw, std::string::npos);
                ASSERT_NE(sh, std::string::npos);
                // Skips the 7 characters of "scaleW=" to reach the number; the same holds for
                // "scaleH=".
                scaleW = std::atoi(line.c_str() + sw + 7);
                scaleH = std::atoi(line.c_str() + sh + 7);
            } else if (line.rfind("page id=0 file=\"", 0) == 0) {
                // 16 is the length of the prefix up to and including the opening quote; the name
                // runs from there to the closing quote.
                page = line.substr(16, line.find('"', 16) - 16);
            } else if (line.rfind("chars count=", 0) == 0) {
                count = std::atoi(line.c_str() + 12);
            } else if (line.rfind("char id=", 0) == 0) {
                int id, x, y, w, h;
                // A blank in the format matches a run of blanks, so columns padded with spaces are
                // read as well.
                ASSERT_EQ(std::sscanf(line.c_str(), "char id=%d x=%d y=%d width=%d height=%d", &id, &x, &y, &w, &h), 5)
                    << line;
                // A glyph of zero width or height passes, since it needs no place on the page.
                EXPECT_TRUE(x >= 0 && y >= 0 && x + w <= scaleW && y + h <= scaleH) << line;
                ids.insert(id);
            }
        }
        EXPECT_GT(lineHeight, 0);
        // The set drops repeated ids, so a character listed twice makes the declared count come
        // out too high.
        EXPECT_EQ(count, static_cast<int>(ids.size()));
        // From the space at 32 to the tilde at 126, 95 characters.
        for (int c = 32; c <= 126; ++c) EXPECT_TRUE(ids.count(c)) << "character " << c;
        bool isPng = false;
        int w = 0, h = 0;
        ASSERT_TRUE(imageSize(readFile(kRes + "/" + folderOf(font) + page), isPng, w, h)) << page;
        EXPECT_EQ(w, scaleW);
        EXPECT_EQ(h, scaleH);
    }
}

TEST(GeneratedArt, ParticleFilesAreCompleteAndNameTheirTextures) {
    const char* keys[] = {"maxParticles",
                          "duration",
                          "particleLifespan",
                          "particleLifespanVariance",
                          "emitterType",
                          "angle",
                          "angleVariance",
                          "speed",
                          "speedVariance",
                          "gravityx",
                          "gravityy",
                          "startParticleSize",
                          "startParticleSizeVariance",
                          "finishParticleSize",
                          "startColorRed",
                          "startColorGreen",
                          "startColorBlue",
                          "startColorAlpha",
                          "finishColorRed",
                          "finishColorGreen",
                          "finishColorBlue",
                          "finishColorAlpha",
                          "sourcePositionVariancex",
                          "sourcePositionVariancey",
                          "textureFileName"};
    for (const auto& file : artgen::particleTable()) {
        SCOPED_TRACE(file);
        tinyxml2::XMLDocument doc;
        ASSERT_EQ(doc.LoadFile((kRes + "/" + file).c_str()), tinyxml2::XML_SUCCESS);
        auto* dict = doc.FirstChildElement("plist")->FirstChildElement("dict");
        ASSERT_NE(dict, nullptr);
        // Only asks that the key is there with an element after it; the values are not judged,
        // except for the texture below.
        for (const char* key : keys) EXPECT_NE(valueAfter(dict, key), nullptr) << key;
        auto* tex = valueAfter(dict, "textureFileName");
        ASSERT_TRUE(tex && tex->GetText());
        bool isPng = false;
        int w = 0, h = 0;
        // The texture is looked up beside the particle file and may be a PNG or a JPEG.
        EXPECT_TRUE(imageSize(readFile(kRes + "/" + folderOf(file) + tex->GetText()), isPng, w, h)) << tex->GetText();
    }
}

TEST(GeneratedArt, ArmaturesPlayFramesOfTheirOwnSheets) {
    // at() below throws for a name that is not listed, so a new armature in the table needs an
    // entry here.
    const std::map<std::string, size_t> minimumAnimations = {{"shooter2", 2}, {"PandaAnima", 4}};
    for (const auto& def : artgen::armatureTable()) {
        SCOPED_TRACE(def.file);
        json_error_t err;
        // The root is the only reference owned here. What json_object_get and json_array_get
        // return is borrowed from it, so nothing else is released and nothing may be used after
        // json_decref.
        json_t* root = json_load_file((kRes + "/" + def.file).c_str(), 0, &err);
        ASSERT_NE(root, nullptr) << err.text;
        // Gathers the frames of all sheets the armature names, so an animation may mix frames from
        // several of them.
        std::set<std::string> frames;
        json_t* sheets = json_object_get(root, "sheets");
        ASSERT_TRUE(json_is_array(sheets));
        for (size_t i = 0; i < json_array_size(sheets); ++i) {
            std::string plist = json_string_value(json_array_get(sheets, i));
            // Sheet paths in an armature start at the resources folder, not at the armature's own
            // folder.
            FrameList list = readFrameList(kRes + "/" + plist);
            ASSERT_TRUE(list.ok) << list.error;
            for (const auto& [name, r] : list.frames) frames.insert(name);
        }
        json_t* armatures = json_object_get(root, "armatures");
        // A missing or wrongly typed "armatures" has size 0 and fails here, before its first
        // element is fetched.
        ASSERT_EQ(json_array_size(armatures), 1u);
        json_t* arm = json_array_get(armatures, 0);
        EXPECT_STREQ(json_string_value(json_object_get(arm, "name")), def.name.c_str());
        json_t* anims = json_object_get(arm, "animations");
        EXPECT_GE(json_array_size(anims), minimumAnimations.at(def.name));
        for (size_t a = 0; a < json_array_size(anims); ++a) {
            json_t* anim = json_array_get(anims, a);
            EXPECT_TRUE(json_is_string(json_object_get(anim, "name")));
            // json_integer_value gives 0 for a value that is missing or not an integer, so this
            // checks the type as well.
            EXPECT_GT(json_integer_value(json_object_get(anim, "fps")), 0);
            EXPECT_TRUE(json_is_boolean(json_object_get(anim, "loop")));
            json_t* list = json_object_get(anim, "frames");
            EXPECT_GT(json_array_size(list), 0u);
            for (size_t k = 0; k < json_array_size(list); ++k) {
                std::string f = json_string_value(json_array_get(list, k));
                EXPECT_TRUE(frames.count(f)) << f << " is not in the armature's sheets";
            }
        }
        json_decref(root);
    }
}

}  // namespace
