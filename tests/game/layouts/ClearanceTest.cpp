// What must not cover what on the screens: the goal rows' progress texts and their icons, and the
// calendar's panda and the day it stands on.
#include <string>
#include <vector>

#include "engine/io/SettingsStore.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LayoutHelper.h"
#include "engine/ui/LayoutReader.h"
#include "meta/RewardLayer.h"
#include "support/GameFixture.h"
#include "support/WorldRect.h"
#ifdef QUORVEL_HAVE_SDL
#include "engine/render/sdl2/OffscreenCanvas.h"
#endif

using namespace engine;
using testing_support::worldRect;

namespace {

// Loads the real sprite sheets for every test, since the boxes and pixels compared here depend on
// the actual pictures and layouts.
class ClearanceTest : public testing_support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        for (const char* sheet : {"menu", "level", "pic", "fuhuo", "resourse", "play"})
            SpriteFrameCache::instance().addSpriteFramesWithFile(std::string(sheet) + ".plist");
    }
};

TEST_F(ClearanceTest, GoalRowTextsKeepClearOfTheirIconAndMark) {
    // Names are direct children of Panel_1. The icon stands to the left of the text and the mark
    // to its right.
    struct Row {
        const char* layout;
        const char* icon;
        const char* text;
        const char* mark;
    } rows[] = {
        {"Fuhuo.csb", "point", "BitmapFontLabel_1", "fh_"},
        {"Fuhuo.csb", "time", "BitmapFontLabel_2", "fh__Copy"},
        {"Failed.csb", "fh_xj", "targetfont", "fh_4"},
        {"Failed.csb", "fh_xj_Copy", "timefont", "fh_4_Copy"},
    };
    // The revive offer showed "1030/1150" against its icons; the longest is a five-digit score
    // against the largest target.
    for (const char* progress : {"1030/1150", "21000/22250"}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.layout) + " " + row.text + " " + progress);
            // The RefPtr keeps the tree alive while the raw pointers found in it are used, and
            // drops it at the end of each round.
            RefPtr<Node> root(ui::LayoutReader::createNode(row.layout));
            ASSERT_TRUE(root);
            Node* panel = ui::LayoutHelper::findByPath(root.get(), "Panel_1");
            ASSERT_NE(panel, nullptr);
            auto* text = dynamic_cast<Label*>(ui::LayoutHelper::findByPath(panel, row.text));
            Node* icon = ui::LayoutHelper::findByPath(panel, row.icon);
            Node* mark = ui::LayoutHelper::findByPath(panel, row.mark);
            ASSERT_TRUE(text && icon && mark);
            // Set before measuring, because the label's box follows its string.
            text->setString(progress);
            // All three nodes share the panel as parent, so their boxes are in the same
            // coordinates and can be compared directly.
            const Rect t = text->getBoundingBox();
            // Touching is not enough to fail on: more than 4 units must stay free on either side.
            EXPECT_GT(t.minX(), icon->getBoundingBox().maxX() + 4) << "the text touches the icon";
            EXPECT_LT(t.maxX(), mark->getBoundingBox().minX() - 4) << "the text touches the mark";
        }
    }
}

#ifdef QUORVEL_HAVE_SDL
// Draws the same screen with and without the panda and compares the pixels of the day's band. Any
// difference means the panda reaches into it.
TEST_F(ClearanceTest, TheCalendarPandaLeavesTheDayItStandsOnReadable) {
    for (int collected : {0, 3, 8}) {  // on the first cell of a row, and in a lower row
        SCOPED_TRACE("record_id " + std::to_string(collected));
        // Written before the layer is created, so the calendar is built with this count already
        // stored.
        SettingsStore::instance().setIntegerForKey("record_id", collected);
        Scene* scene = Scene::create();
        RewardLayer* calendar = RewardLayer::create();
        ASSERT_NE(calendar, nullptr);
        scene->addChild(calendar);
        Director::instance().runWithScene(scene);
        stepFrames(30);  // the calendar's opening animation is over
        // Cells count from 0, so 3 collected days give cell 2 and 8 give cell 7; with none
        // collected it is cell 0.
        const int day = collected > 0 ? collected - 1 : 0;
        // The cell's "Day N" band: its top 26 of 110 units.
        const Node* cell = calendar->getCell(day);
        const Size size = cell->getContentSize();
        // Two opposite corners of the band, 8 units in from the sides and from 28 to 4 units below
        // the cell's top, turned into frame pixels.
        const Vec2 a = Director::instance().designToFrame(cell->convertToWorldSpace(Vec2(8, size.height - 28)));
        const Vec2 b =
            Director::instance().designToFrame(cell->convertToWorldSpace(Vec2(size.width - 8, size.height - 4)));
        const Size frame = Director::instance().getFrameSize();
        // As large as the frame, so the converted corners can index its pixels without further
        // scaling.
        auto canvas = OffscreenCanvas::create(static_cast<int>(frame.width), static_cast<int>(frame.height));
        // The skip leaves the whole test, not just this round.
        if (!canvas) GTEST_SKIP() << "no software renderer here";
        // Draws the scene into the canvas and returns the band's pixels row by row. The fixture's
        // renderer is put back straight after drawing, so the Director keeps the canvas only for
        // that one draw.
        auto band = [&] {
            Director::instance().setRenderer(&canvas->renderer());
            Director::instance().drawScene();
            Director::instance().setRenderer(&renderer_);
            std::vector<uint32_t> pixels;
            int w = 0, h = 0;
            canvas->renderer().readPixels(pixels, w, h);
            std::vector<uint32_t> out;
            // Taking the smaller and larger of each coordinate makes the loops work whichever
            // corner comes out on top after conversion.
            for (int y = static_cast<int>(std::min(a.y, b.y)); y < static_cast<int>(std::max(a.y, b.y)); ++y)
                for (int x = static_cast<int>(std::min(a.x, b.x)); x < static_cast<int>(std::max(a.x, b.x)); ++x)
                    out.push_back(pixels[static_cast<std::size_t>(y * w + x)]);
            return out;
        };
        const std::vector<uint32_t> withPanda = band();
        calendar->getPanda()->setVisible(false);
        const std::vector<uint32_t> withoutPanda = band();
        // Two empty bands would compare equal, so an empty capture has to fail first.
        ASSERT_FALSE(withPanda.empty());
        EXPECT_EQ(withPanda, withoutPanda) << "the panda covers the day's name";
        // Clears the Director before the next count puts its own scene on.
        Director::instance().reset();
    }
}
#endif

}  // namespace
