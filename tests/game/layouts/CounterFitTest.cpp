// Every count the HUD, the map's top bar, the dialogs and the shop show fits its box at the
// largest value the game can hold: it keeps clear of its neighbours, stays readable, and reads
// either in full or in its short form ("161k"), never with a digit cut off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Label.h"
#include "engine/ui/LayoutHelper.h"
#include "engine/ui/LayoutReader.h"
#include "meta/ShopPrices.h"
#include "play/CountText.h"
#include "support/GameFixture.h"

using namespace engine;

namespace {

TEST(CountText, ShortFormsCutToThreeDigitsAndNeverReadMoreThanHeld) {
    struct Case {
        long long value;
        const char* text;
    } cases[] = {
        {0, "0"},           {999, "999"},        {1000, "1k"},          {1050, "1.05k"},    {11000, "11k"},
        {11500, "11.5k"},   {11599, "11.5k"},    {161000, "161k"},      {999999, "999k"},   {1000000, "1m"},
        {1234567, "1.23m"}, {20100000, "20.1m"}, {2147483647, "2.14b"}, {-161000, "-161k"},
    };
    for (const Case& c : cases) EXPECT_EQ(CountText::shortForm(c.value), c.text) << c.value;
}

class CounterFitTest : public testing_support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        for (const char* sheet : {"menu", "level", "lives", "pic", "fuhuo", "resourse", "play", "shop"})
            SpriteFrameCache::instance().addSpriteFramesWithFile(std::string(sheet) + ".plist");
    }
};

constexpr long long kMost = CountText::kLargestCount;

TEST_F(CounterFitTest, EveryCounterAtItsLargestKeepsClearOfItsNeighboursAndReadsWhole) {
    struct Counter {
        const char* layout;
        const char* label;  // path from the layout's root
        long long value;
        const char* prefix;
        std::vector<const char*> clearOf;  // paths of the neighbours it must not touch
        const char* inside;                // the picture it must stay within, or nullptr
    };
    const Counter counters[] = {
        // The map's top bar: gold between its coin and its "+", lives beside the heart.
        {"LevelTop.csb", "BitmapFontLabel_1", kMost, "", {"gold_icon", "Button_2"}, "gold_bg"},
        {"LevelTop.csb", "BitmapFontLabel_1", 161000, "", {"gold_icon", "Button_2"}, "gold_bg"},
        {"LevelTop.csb", "BitmapFontLabel_2", 99, "", {"life_icon", "timer_bg"}, nullptr},
        // The play display's top row: level, score, goal, gold.
        {"PlayTop.csb", "BitmapFontLabel_1", kMost, "", {"BitmapFontLabel_2", "star_s"}, nullptr},
        {"PlayTop.csb", "BitmapFontLabel_3", kMost, "", {"star_s", "bg_target"}, nullptr},
        {"PlayTop.csb", "BitmapFontLabel_18", kMost, "", {}, "bg_gold"},
        {"PlayTop.csb", "BitmapFontLabel_18", 161000, "", {}, "bg_gold"},
        {"PlayTop.csb", "BitmapFontLabel_1", 999999, "", {"BitmapFontLabel_2", "star_s"}, nullptr},
        // The power-up stocks under their buttons.
        {"PlayDown.csb", "colorfont", kMost, "*", {"eff_lightning2"}, nullptr},
        {"PlayDown.csb", "lightfont", kMost, "*", {"eff_fireball2"}, nullptr},
        {"PlayDown.csb", "firefont", kMost, "*", {}, "down_bg"},
        // The target dialog's goal.
        {"Target.csb", "Panel_1/BitmapFontLabel_2", kMost, "", {"Panel_1/star_s"}, "Panel_1/panel_bg"},
        // The end dialogs: score, best, gold won, combo counts.
        {"Success.csb", "Panel_1/scorefont", kMost, "", {"Panel_1/lbl_score"}, "Panel_1/panel_bg"},
        {"Success.csb", "Panel_1/bestfont", kMost, "", {"Panel_1/lbl_best"}, "Panel_1/panel_bg"},
        {"Success.csb", "Panel_1/goldfont", kMost, "", {"Panel_1/gold_icon"}, "Panel_1/panel_bg"},
        // A level's chain reactions are bounded by its balls, far below a thousand.
        {"Success.csb", "Panel_1/num1", 999, "*", {"Panel_1/num2"}, "Panel_1/panel_bg"},
        {"Success.csb", "Panel_1/num5", 999, "*", {"Panel_1/num4"}, "Panel_1/panel_bg"},
        {"Failed.csb", "Panel_1/scorefont", kMost, "", {"Panel_1/lbl_score"}, "Panel_1/panel_bg"},
        {"Failed.csb", "Panel_1/bestfont", kMost, "", {"Panel_1/lbl_best"}, "Panel_1/panel_bg"},
    };
    for (const Counter& c : counters) {
        SCOPED_TRACE(std::string(c.layout) + " " + c.label);
        RefPtr<Node> root(ui::LayoutReader::createNode(c.layout));
        ASSERT_TRUE(root);
        auto* label = dynamic_cast<Label*>(ui::LayoutHelper::findByPath(root.get(), c.label));
        ASSERT_NE(label, nullptr);
        ASSERT_GT(label->getFitWidth(), 0.0f) << "the counter has no width to keep to";
        CountText::show(label, c.value, c.prefix);

        const std::string full = c.prefix + std::to_string(c.value);
        const std::string shortened = c.prefix + CountText::shortForm(c.value);
        EXPECT_TRUE(label->getString() == full || label->getString() == shortened) << label->getString();
        // The gold packs and the scores stay in full up to six digits; the short form is for more.
        if (c.value < 1000000 && std::string(c.prefix).empty()) {
            EXPECT_EQ(label->getString(), full);
        }
        EXPECT_EQ(label->glyphCount(), label->getString().size()) << "a character is not drawn";
        EXPECT_GE(label->getFitScale(), CountText::kSmallestFitScale) << "shrunk past reading";

        const Rect box = label->getBoundingBox();
        for (const char* path : c.clearOf) {
            const Node* neighbour = ui::LayoutHelper::findByPath(root.get(), path);
            ASSERT_NE(neighbour, nullptr) << path;
            EXPECT_FALSE(box.intersects(neighbour->getBoundingBox())) << "touches " << path;
        }
        if (c.inside) {
            const Node* frame = ui::LayoutHelper::findByPath(root.get(), c.inside);
            ASSERT_NE(frame, nullptr) << c.inside;
            const Rect f = frame->getBoundingBox();
            EXPECT_TRUE(box.minX() >= f.minX() && box.maxX() <= f.maxX()) << "leaves " << c.inside;
        }
    }
}

// The shop's Buy buttons show the price the Java side tells, up to its longest: it stays on the
// green pill (x 370..506, y 18..80 of the 520 x 100 row picture).
TEST_F(CounterFitTest, TheLongestPriceStaysOnItsButton) {
    RefPtr<Node> root(ui::LayoutReader::createNode("Shop.csb"));
    ASSERT_TRUE(root);
    for (const char* pack : {"Button_3", "Button_3_Copy", "Button_3_Copy_0", "Button_3_Copy_1"}) {
        SCOPED_TRACE(pack);
        auto* price =
            dynamic_cast<Label*>(ui::LayoutHelper::findByPath(root.get(), std::string("Panel_1/") + pack + "/price"));
        ASSERT_NE(price, nullptr);
        EXPECT_EQ(price->getString(), "Buy");
        price->setString(std::string(ShopPrices::kLongestPrice, '8'));
        const Rect box = price->getBoundingBox();
        EXPECT_TRUE(box.minX() >= 370 && box.maxX() <= 506 && box.minY() >= 18 && box.maxY() <= 80)
            << box.minX() << ".." << box.maxX() << " x " << box.minY() << ".." << box.maxY();
        EXPECT_GE(price->getFitScale(), 0.5f) << "shrunk past reading";
    }
}

}  // namespace
