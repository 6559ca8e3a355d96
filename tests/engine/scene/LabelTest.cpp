/*
 * Builds labels from a small bitmap font written to a temporary folder, and checks their size,
 * placement and drawn quads against sums done by hand from the font's numbers. The fixture empties
 * the font cache around each test, so a font is read afresh from that test's folder. Drawing is
 * checked by handing the Director a recording renderer for one frame. The later tests feed in
 * faulty fonts, which must give an empty label and one log line, and call the parser directly on
 * text.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "SceneTestSupport.h"
#include "engine/base/Log.h"
#include "engine/io/BitmapFont.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "support/GameFixture.h"

using namespace engine;
using testing_support::GameFixture;
using testing_support::TempDir;

namespace {

// Two glyphs and a kerning pair: A is 8 wide and advances 10, B is 10 wide and advances 12,
// "AB" closes up by 2.
const char* kFont =
    "info face=\"Test Sans\" size=16 bold=0\n"
    "common lineHeight=20 base=16 scaleW=64 scaleH=32 pages=1 packed=0\n"
    "page id=0 file=\"test font.png\"\n"
    "chars count=3\n"
    "char id=65 x=0 y=0 width=8 height=12 xoffset=1 yoffset=4 xadvance=10 page=0 chnl=15\n"
    "char id=66 x=10 y=0 width=10 height=12 xoffset=0 yoffset=4 xadvance=12 page=0 chnl=15\n"
    "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=5 page=0 chnl=15\n"
    "kernings count=1\n"
    "kerning first=65 second=66 amount=-2\n";

class LabelTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        BitmapFont::purgeCache();
        dir_.write("test.fnt", kFont);
        // The header gives the page the 64 x 32 size that the font's common line states. The space
        // in the name checks that a quoted value is read whole.
        dir_.write("test font.png", scene_test::pngHeader(64, 32));
        FileUtils::instance().addSearchPath(dir_.path(), true);
    }
    void TearDown() override {
        BitmapFont::purgeCache();
        GameFixture::TearDown();
    }
    TempDir dir_;
};

TEST_F(LabelTest, SizeComesFromTheFontsAdvancesKerningAndLineHeight) {
    // Width is the widest line's advances plus kerning, and height is 20 a line. "AB" is 10 - 2 +
    // 12 = 20, while "BA" is 12 + 10 = 22 because the pair counts in one order only. "A B" is 10 +
    // 5 + 12 = 27, with the space between them keeping the kerning out. An empty text is 0 wide
    // but still one line high.
    struct Case {
        const char* text;
        float width, height;
    } cases[] = {
        {"A", 10, 20},     {"AB", 20, 20},  {"BA", 22, 20},
        {"A B", 27, 20},   {"AZA", 20, 20},  // Z is not in the font and is skipped
        {"AB\nA", 20, 40}, {"", 0, 20},
    };
    for (const Case& c : cases) {
        Label* label = Label::createWithBMFont("test.fnt", c.text);
        ASSERT_TRUE(label->hasFont());
        EXPECT_EQ(label->getContentSize(), Size(c.width, c.height)) << '"' << c.text << '"';
        EXPECT_EQ(label->getString(), c.text);
    }
}

TEST_F(LabelTest, SetStringResizesAndTheAnchorPlacesTheBox) {
    Label* label = Label::createWithBMFont("test.fnt", "A");
    label->setString("AB");
    EXPECT_EQ(label->getString(), "AB");
    EXPECT_EQ(label->getContentSize(), Size(20, 20));
    // With the anchor in the middle of the bottom edge, the 20 wide box runs from 100 - 0.5 * 20 =
    // 90 to 110 and stands on y = 50.
    label->setAnchorPoint(Vec2(0.5f, 0.0f));
    label->setPosition(100, 50);
    const Rect box = label->getBoundingBox();
    EXPECT_FLOAT_EQ(box.minX(), 90);
    EXPECT_FLOAT_EQ(box.minY(), 50);
    EXPECT_FLOAT_EQ(box.maxX(), 110);
}

TEST_F(LabelTest, DrawsOneQuadPerVisibleGlyphWithColourOpacityAndAlignment) {
    scene_test::RecordingRenderer rec;
    Director::instance().setRenderer(&rec);
    Scene* scene = Scene::create();
    Director::instance().runWithScene(scene);
    // Second line "A" (10 wide) centred under "AB" (20 wide) moves right by 5.
    Label* label = Label::createWithBMFont("test.fnt", "AB\nA", TextHAlignment::Center);
    label->setAnchorPoint(Vec2(0, 0));
    label->setColor(Color3B(255, 0, 0));
    label->setOpacity(128);
    scene->addChild(label);
    stepFrames(1);
    // The recorder is a local of this test, so the Director gets the fixture's renderer back at
    // once, before an ASSERT can return early and leave it holding a pointer to a dead object.
    Director::instance().setRenderer(&renderer_);

    ASSERT_EQ(rec.calls.size(), 3u);  // the space has no picture; A, B, A
    // Takes the least x of all the quad's vertices, so the checks do not depend on the order in
    // which the corners are drawn.
    auto minX = [](const scene_test::RecordingRenderer::Call& c) {
        float m = c.vertices[0].x;
        for (const Vertex& v : c.vertices) m = std::min(m, v.x);
        return m;
    };
    auto minY = [](const scene_test::RecordingRenderer::Call& c) {
        float m = c.vertices[0].y;
        for (const Vertex& v : c.vertices) m = std::min(m, v.y);
        return m;
    };
    EXPECT_FLOAT_EQ(minX(rec.calls[0]), 1);            // xoffset of A
    // y grows upwards and the label is two lines, 40, high. The glyph's top is yoffset 4 below the
    // line's top and its bottom another 12 below that: 40 - 4 - 12 = 24.
    EXPECT_FLOAT_EQ(minY(rec.calls[0]), 40 - 4 - 12);  // top line: below the line top by yoffset
    EXPECT_FLOAT_EQ(minX(rec.calls[1]), 8);            // 10 - 2 kerning + 0 offset
    EXPECT_FLOAT_EQ(minX(rec.calls[2]), 5 + 1);        // centred second line
    // The second line's top is one line height lower, at 20, so the bottom of its A is at 20 - 4 -
    // 12 = 4.
    EXPECT_FLOAT_EQ(minY(rec.calls[2]), 20 - 4 - 12);
    EXPECT_EQ(rec.calls[0].vertices[0].color.r, 255);
    EXPECT_EQ(rec.calls[0].vertices[0].color.g, 0);
    // The label's opacity reaches the renderer as the alpha of the vertices, beside the label's
    // colour.
    EXPECT_EQ(rec.calls[0].vertices[0].color.a, 128);
}

TEST_F(LabelTest, BadFontsAreLoggedOnceWithTheFileAndReasonAndShowNothing) {
    struct Case {
        const char* file;
        const char* contents;  // null: the file does not exist
        const char* reason;
    } cases[] = {
        {"missing.fnt", nullptr, "file not found"},
        {"nocommon.fnt", "page id=0 file=\"a.png\"\nchar id=65 x=0 y=0 width=1 height=1 xadvance=1\n",
         "no common line"},
        {"nopage.fnt", "common lineHeight=10\nchar id=65 x=0 y=0 width=1 height=1 xadvance=1\n", "no page"},
        {"nochar.fnt", "common lineHeight=10\npage id=0 file=\"a.png\"\n", "no char"},
        {"badnumber.fnt", "common lineHeight=ten\npage id=0 file=\"a.png\"\n", "bad lineHeight"},
        {"negative.fnt",
         "common lineHeight=10\npage id=0 file=\"a.png\"\nchar id=65 x=0 y=0 width=-4 height=1 xadvance=1\n",
         "bad glyph rectangle"},
        {"wrongpage.fnt",
         "common lineHeight=10\npage id=0 file=\"a.png\"\nchar id=65 x=0 y=0 width=1 height=1 xadvance=1 page=3\n",
         "missing page"},
    };
    for (const Case& c : cases) {
        if (c.contents) dir_.write(c.file, c.contents);
        // Cleared for each case, so the count below covers just the two labels made from this
        // file.
        Log::clearCaptured();
        Label* first = Label::createWithBMFont(c.file, "AB");
        // The second label asks for the same faulty font again; it must come out empty too, but
        // without a second log line.
        Label* second = Label::createWithBMFont(c.file, "AB");
        ASSERT_NE(first, nullptr);
        EXPECT_FALSE(first->hasFont()) << c.file;
        // A label without a font has no size at all, unlike an empty text in a good font, which
        // keeps its line height. The string is kept even so.
        EXPECT_EQ(first->getContentSize(), Size()) << c.file;
        EXPECT_EQ(second->glyphCount(), 0u);
        EXPECT_EQ(first->getString(), "AB");
        int lines = 0;
        for (const std::string& l : logLines())
            if (l.find(c.file) != std::string::npos) {
                ++lines;
                EXPECT_NE(l.find(c.reason), std::string::npos) << l;
            }
        EXPECT_EQ(lines, 1) << c.file;
    }
}

TEST(BitmapFontParse, ReadsQuotedNamesKerningAndIgnoresUnknownLines) {
    BitmapFontData data;
    std::string error;
    // Adds a line of an unknown kind and a blank one to a good font; neither may make the parse
    // fail.
    ASSERT_TRUE(BitmapFont::parse(std::string(kFont) + "somethingnew a=1\n\n", data, error)) << error;
    EXPECT_EQ(data.pageFiles.at(0), "test font.png");
    EXPECT_FLOAT_EQ(data.lineHeight, 20);
    EXPECT_EQ(data.glyphs.size(), 3u);
    // Kernings are keyed by the ordered pair of character codes, here 65 for A and then 66 for B.
    EXPECT_FLOAT_EQ(data.kernings.at({65u, 66u}), -2);
    EXPECT_FALSE(BitmapFont::parse("common lineHeight=99999999999\npage id=0 file=a\n", data, error));
}

}  // namespace
