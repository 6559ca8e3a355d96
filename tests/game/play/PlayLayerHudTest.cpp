// The play display on its own: texts, the stock and price rule, buying power-ups, gold, the
// per-frame ticks and the meter.
#include <string>

#include "PlayTestSupport.h"
#include "dialogs/PriceLabel.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LayoutHelper.h"
#include "play/ui/PlayLayer.h"
#include "state/Prices.h"
#include "state/StoredState.h"
#include "support/FakeJavaSide.h"

using namespace engine;
using play_test::levelInfo;

namespace {

// A missing label gives a text that names the path, so the comparison fails with a useful message
// and no null pointer is read.
std::string textOf(Node* panel, const std::string& path) {
    auto* label = dynamic_cast<Label*>(ui::LayoutHelper::findByPath(panel, path));
    return label ? label->getString() : "<no label " + path + ">";
}

// A child that is hidden and one that does not exist both count as not shown.
bool shown(Node* panel, const std::string& name) {
    Node* n = ui::LayoutHelper::childByName(panel, name);
    return n && n->isVisible();
}

// These three tables are indexed by the kind of power-up, 1 to 3: colour change, lightning,
// fireball. Slot 0 only fills the place, so that a kind can be used as the index without
// subtracting one.
const char* kCountLabel[] = {"", "colorfont", "lightfont", "firefont"};
const char* kPriceTag[] = {"", "bg_gold_1", "bg_gold_2", "bg_gold_3"};
// The entry for 0 is null and must not be dereferenced, so the tests use these tables with kinds 1
// to 3 only.
const IntKey* kStockKey[] = {nullptr, &StoreKeys::effChangeColor, &StoreKeys::effLightning, &StoreKeys::effFireball};

}  // namespace

class PlayLayerHudTest : public testing_support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The frames are loaded before any test creates a display.
        SpriteFrameCache::instance().addSpriteFramesWithFile("play.plist");
    }
    // A display for a score level (or a jewel level of kind), added to the running scene so
    // that its ticks run.
    PlayLayer* display(int time = 0, int kind = -1) {
        // The 12 and the 4000 come back in the tests as the level number and the target score.
        // Stocks and gold are not passed in: the layer takes them from the store, so a test has to
        // set them before calling this.
        PlayLayer* layer = PlayLayer::create(levelInfo(12, 4000, time, 10, kind, 0, 10, 10));
        Scene* scene = Scene::create();
        scene->addChild(layer);
        // Each call runs a new scene, and the tests are done with one display before they ask for
        // the next.
        Director::instance().runWithScene(scene);
        return layer;
    }
};

TEST_F(PlayLayerHudTest, TimeTextAlwaysLeadsWithZero) {
    struct Case {
        int seconds;
        const char* text;
    };
    // The zero is put in front of the minutes however many digits they have, so it is no padding
    // to two places: 600 seconds are 10 minutes and read "010:00", and 3599 read "059:59".
    for (const Case& c : {Case{90, "01:30"}, Case{65, "01:05"}, Case{0, "00:00"}, Case{600, "010:00"},
                          Case{59, "00:59"}, Case{9, "00:09"}, Case{3599, "059:59"}}) {
        EXPECT_EQ(PlayLayer::timeText(c.seconds), c.text) << c.seconds;
    }
}

TEST_F(PlayLayerHudTest, TimedLevelShowsItsTimeAndAnUntimedOneHidesTheBox) {
    PlayLayer* timed = display(90);
    EXPECT_TRUE(shown(timed->getTopPanel(), "bg_target"));
    EXPECT_EQ(textOf(timed->getTopPanel(), "bg_target/BitmapFontLabel_4"), "01:30");
    timed->setTime(600);
    EXPECT_EQ(textOf(timed->getTopPanel(), "bg_target/BitmapFontLabel_4"), "010:00");

    PlayLayer* untimed = display(0);
    EXPECT_FALSE(shown(untimed->getTopPanel(), "bg_target"));
    untimed->setTime(30);  // no time label: nothing to set, nothing breaks
    // The label still exists inside the hidden box and keeps its text, which shows that the 30 was
    // not written to it.
    EXPECT_EQ(textOf(untimed->getTopPanel(), "bg_target/BitmapFontLabel_4"), "00:00");
}

TEST_F(PlayLayerHudTest, TargetShowsTheScoreOrTheJewelCount) {
    PlayLayer* score = display();
    EXPECT_EQ(textOf(score->getTopPanel(), "BitmapFontLabel_2"), "12");
    EXPECT_EQ(textOf(score->getTopPanel(), "BitmapFontLabel_3"), "4000");
    auto* star = dynamic_cast<Sprite*>(ui::LayoutHelper::childByName(score->getTopPanel(), "star_s"));
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->getPictureName(), "star_s.png");
    score->setJewel(1);  // never called on a score level; the target text stays
    EXPECT_EQ(textOf(score->getTopPanel(), "BitmapFontLabel_3"), "4000");

    PlayLayer* jewels = display(0, 3);
    star = dynamic_cast<Sprite*>(ui::LayoutHelper::childByName(jewels->getTopPanel(), "star_s"));
    EXPECT_EQ(star->getPictureName(), "jewel3.png");
    EXPECT_EQ(textOf(jewels->getTopPanel(), "BitmapFontLabel_3"), "0/10");
    // The argument is an amount to add and not a new total: 0 + 1 + 2 gives the 3 of "3/10".
    jewels->setJewel(1);
    jewels->setJewel(2);
    EXPECT_EQ(textOf(jewels->getTopPanel(), "BitmapFontLabel_3"), "3/10");
    EXPECT_EQ(jewels->getJewel(), 3);
}

TEST_F(PlayLayerHudTest, StockShowsItsCountAndNoStockShowsThePrice) {
    // The stocks are written before the display is created, because it draws them while it is
    // being built. Later changes in the store show only after reSet. The values cover none,
    // exactly one and several.
    StoredState::set(StoreKeys::effChangeColor, 0);
    StoredState::set(StoreKeys::effLightning, 1);
    StoredState::set(StoreKeys::effFireball, 3);
    PlayLayer* layer = display();
    Node* down = layer->getDownPanel();
    EXPECT_FALSE(shown(down, "colorfont"));
    EXPECT_TRUE(shown(down, "bg_gold_1"));
    EXPECT_TRUE(shown(down, "lightfont"));
    EXPECT_EQ(textOf(down, "lightfont"), "*1");
    EXPECT_FALSE(shown(down, "bg_gold_2"));
    EXPECT_EQ(textOf(down, "firefont"), "*3");
    EXPECT_FALSE(shown(down, "bg_gold_3"));

    // Something else (the tutorial) writes the stocks: reSet redraws by the same rule.
    StoredState::set(StoreKeys::effChangeColor, 2);
    StoredState::set(StoreKeys::effFireball, 0);
    layer->reSet();
    EXPECT_EQ(textOf(down, "colorfont"), "*2");
    EXPECT_TRUE(shown(down, "colorfont"));
    EXPECT_FALSE(shown(down, "bg_gold_1"));
    EXPECT_FALSE(shown(down, "firefont"));
    EXPECT_TRUE(shown(down, "bg_gold_3"));
    EXPECT_EQ(layer->getStock(PlayLayer::kColorChange), 2);
}

// An empty stock forces a purchase, and the fall in the balance is the price that was really
// charged. The expected number thus comes from the layer and not from Prices, so a tag that
// differs from the charge is caught.
TEST_F(PlayLayerHudTest, EveryPriceTagShowsWhatItsPowerUpCharges) {
    constexpr int kRich = 100000;
    for (int kind : {PlayLayer::kColorChange, PlayLayer::kLightning, PlayLayer::kFireball}) {
        StoredState::set(*kStockKey[kind], 0);
        StoredState::set(StoreKeys::goldNum, kRich);
        PlayLayer* layer = display();
        Node* tag = ui::LayoutHelper::childByName(layer->getDownPanel(), kPriceTag[kind]);
        ASSERT_NE(tag, nullptr) << kPriceTag[kind];
        // Read before effect(), so it is the price on show at the moment of buying.
        const std::string shownPrice = PriceLabel::shown(tag);
        ASSERT_EQ(layer->effect(kind), 1) << kind;
        EXPECT_EQ(shownPrice, std::to_string(kRich - layer->getGold())) << "the tag under power-up " << kind;
    }
}

TEST_F(PlayLayerHudTest, EffectTakesFromStockThenBuysWithGoldOrRefuses) {
    struct Case {
        const char* what;
        int kind, stock, gold;
        int granted, stockAfter, goldAfter;
        const char* bought;  // the "buyitem" report, or null
    };
    // Both sides of the price limit are covered: gold equal to the price buys and leaves 0, while
    // one less is refused and changes neither stock nor gold. With stock at hand the gold is not
    // touched, as the 5000 in the second case shows.
    const Case cases[] = {
        {"last one in stock", 1, 1, 0, 1, 0, 0, nullptr},
        {"from a stock of 3", 2, 3, 5000, 1, 2, 5000, nullptr},
        {"bought, gold exactly the price", 1, 0, Prices::kColourChange, 1, 0, 0, "eff_cc"},
        {"bought lightning", 2, 0, Prices::kLightning + 600, 1, 0, 600, "eff_ln"},
        {"bought fireball", 3, 0, Prices::kFireball, 1, 0, 0, "eff_fb"},
        {"refused, 1 short", 2, 0, Prices::kLightning - 1, 0, 0, Prices::kLightning - 1, nullptr},
        {"refused fireball", 3, 0, Prices::kFireball - 1, 0, 0, Prices::kFireball - 1, nullptr},
    };
    for (const Case& c : cases) {
        // The fake has to be in place before the display exists, and it outlives the scene, which
        // is reset at the end of the pass.
        testing_support::FakeJavaSide java;
        StoredState::set(*kStockKey[c.kind], c.stock);
        StoredState::set(StoreKeys::goldNum, c.gold);
        PlayLayer* layer = display();
        Node* down = layer->getDownPanel();
        // Creating the display sends reports of its own. They are dropped here so that only those
        // of effect() are counted.
        java.clear();

        EXPECT_EQ(layer->effect(c.kind), c.granted) << c.what;
        // The layer's own figure and the stored one are both compared, since a purchase or a use
        // has to reach the two together.
        EXPECT_EQ(layer->getStock(c.kind), c.stockAfter) << c.what;
        EXPECT_EQ(StoredState::get(*kStockKey[c.kind]), c.stockAfter) << c.what;
        EXPECT_EQ(layer->getGold(), c.goldAfter) << c.what;
        EXPECT_EQ(StoredState::get(StoreKeys::goldNum), c.goldAfter) << c.what;
        // The count label and the price tag take turns: from a stock of 1 upwards the count is
        // shown, below that the price.
        EXPECT_EQ(shown(down, kCountLabel[c.kind]), c.stockAfter >= 1) << c.what;
        EXPECT_EQ(shown(down, kPriceTag[c.kind]), c.stockAfter < 1) << c.what;
        if (c.stockAfter >= 1) {
            EXPECT_EQ(textOf(down, kCountLabel[c.kind]), "*" + std::to_string(c.stockAfter)) << c.what;
        }
        if (c.bought) {
            ASSERT_EQ(java.sent().size(), 1u) << c.what;
            EXPECT_EQ(java.last().param("eventcode"), "buyitem") << c.what;
            EXPECT_EQ(java.last().param("info"), c.bought) << c.what;
            // The label jumps to the balance; the shown value stays for the tick to count down.
            EXPECT_EQ(textOf(layer->getTopPanel(), "BitmapFontLabel_18"), std::to_string(c.goldAfter)) << c.what;
            EXPECT_EQ(layer->getShownGold(), c.gold) << c.what;
        } else {
            EXPECT_TRUE(java.sent().empty()) << c.what;
            EXPECT_EQ(layer->getShownGold(), c.gold) << c.what;
        }
        // Ends this case's scene, so that the next one builds its display from the stocks and gold
        // set for it.
        Director::instance().reset();
    }
}

TEST_F(PlayLayerHudTest, KindsOtherThanOneAndTwoAreTheFireball) {
    StoredState::set(StoreKeys::effFireball, 2);
    PlayLayer* layer = display();
    // Kind 7 is passed on purpose. Taking one from the stock of 2 fireballs shows that an unknown
    // kind is not refused but ends in the last branch, as 0 and 9 do for the price and the report
    // text.
    EXPECT_EQ(layer->effect(7), 1);
    EXPECT_EQ(StoredState::get(StoreKeys::effFireball), 1);
    EXPECT_EQ(PlayLayer::priceOf(0), Prices::kFireball);
    EXPECT_STREQ(PlayLayer::reportTextOf(9), "eff_fb");
}

TEST_F(PlayLayerHudTest, ReduseGoldRefusesToGoNegative) {
    StoredState::set(StoreKeys::goldNum, 400);
    PlayLayer* layer = display();
    // One more than the balance returns 0 and leaves both layer and store as they were. The exact
    // balance is allowed and goes down to 0.
    EXPECT_EQ(layer->reduseGold(401), 0);
    EXPECT_EQ(layer->getGold(), 400);
    EXPECT_EQ(StoredState::get(StoreKeys::goldNum), 400);
    EXPECT_EQ(layer->reduseGold(400), 1);
    EXPECT_EQ(layer->getGold(), 0);
    EXPECT_EQ(StoredState::get(StoreKeys::goldNum), 0);
    // The label follows through the tick.
    EXPECT_EQ(layer->getShownGold(), 400);
    stepFrames(1);
    // One tick takes 25 off the shown value, 400 - 25 = 375, although the balance is already 0.
    EXPECT_EQ(layer->getShownGold(), 375);
}

TEST_F(PlayLayerHudTest, ScoreLabelTicksUpByTenAndMayPassByLessThanTen) {
    PlayLayer* layer = display();
    layer->setScore(25);
    EXPECT_EQ(layer->getScore(), 25);
    EXPECT_EQ(textOf(layer->getTopPanel(), "BitmapFontLabel_1"), "0");  // not touched by setScore
    // The tick adds 10 while the shown score is below the real one. From 20 it steps to 30, past
    // the 25, and then rests there.
    for (int expected : {10, 20, 30, 30, 30}) {
        stepFrames(1);
        EXPECT_EQ(layer->getShownScore(), expected);
        EXPECT_EQ(textOf(layer->getTopPanel(), "BitmapFontLabel_1"), std::to_string(expected));
    }
    // setScore adds to the score, so this makes 25 + 10 = 35. The shown 30 is below that and takes
    // one step to 40, and the second frame changes nothing.
    layer->setScore(10);  // 35: one step more
    stepFrames(2);
    EXPECT_EQ(layer->getShownScore(), 40);
}

TEST_F(PlayLayerHudTest, GoldLabelTicksDownBy25AndUpBy100AndSettlesOnTheBalance) {
    StoredState::set(StoreKeys::goldNum, 5000);
    PlayLayer* layer = display();
    ASSERT_EQ(layer->effect(PlayLayer::kColorChange), 1);  // 3500 left
    for (int expected : {4975, 4950, 4925}) {
        stepFrames(1);
        EXPECT_EQ(layer->getShownGold(), expected);
        EXPECT_EQ(textOf(layer->getTopPanel(), "BitmapFontLabel_18"), std::to_string(expected));
    }
    // From 4925 there are 1425 left to go, which is 57 ticks of 25, well within the limit of 100
    // frames.
    ASSERT_TRUE(stepUntil([&] { return layer->getShownGold() == 3500; }, 100));

    // The shop adds gold while the level runs.
    StoredState::set(StoreKeys::goldNum, 3750);
    // Writing to the store alone does not reach the layer. This call takes the stored balance over
    // and returns it, and the ticks then follow.
    EXPECT_EQ(layer->setGoldNum(), 3750);
    // Upwards the step is 100, but the last one is cut short: 3700 + 100 would pass the balance,
    // so the label stops on 3750. The score label, in contrast, may overshoot.
    for (int expected : {3600, 3700, 3750, 3750}) {
        stepFrames(1);
        EXPECT_EQ(layer->getShownGold(), expected);
    }
    EXPECT_EQ(textOf(layer->getTopPanel(), "BitmapFontLabel_18"), "3750");
}

TEST_F(PlayLayerHudTest, GoldPictureWidensForLargeBalances) {
    struct Case {
        int gold;
        float scaleX;
    };
    // The width changes where the number gains a digit: five digits give 1.1 and six give 1.2.
    // Each limit is tested with the value just below it, and the height stays the same.
    for (const Case& c : {Case{9999, 1.0f}, Case{10000, 1.1f}, Case{99999, 1.1f}, Case{100000, 1.2f}}) {
        StoredState::set(StoreKeys::goldNum, c.gold);
        PlayLayer* layer = display();
        Node* box = ui::LayoutHelper::childByName(layer->getTopPanel(), "bg_gold");
        ASSERT_NE(box, nullptr);
        EXPECT_FLOAT_EQ(box->getScaleX(), c.scaleX) << c.gold;
        EXPECT_FLOAT_EQ(box->getScaleY(), 1.0f) << c.gold;
        EXPECT_EQ(textOf(layer->getTopPanel(), "BitmapFontLabel_18"), std::to_string(c.gold));
        Director::instance().reset();
    }
}

TEST_F(PlayLayerHudTest, MeterLabelCountsFullEighths) {
    PlayLayer* layer = display();
    EXPECT_EQ(textOf(layer->getDownPanel(), "BitmapFontLabel_22"), "0");
    struct Case {
        float percent;
        const char* label;
    };
    // One eighth is 12.5 percent and parts of it are dropped: 12.4 gives 0, 12.5 gives 1 and 87.5
    // gives 7. The bar itself keeps the exact percentage. The values go up and down, so the label
    // has to fall as well as rise.
    for (const Case& c : {Case{100.0f, "8"}, Case{12.4f, "0"}, Case{12.5f, "1"}, Case{87.5f, "7"}, Case{0.0f, "0"}}) {
        layer->setPercentage(c.percent);
        EXPECT_EQ(textOf(layer->getDownPanel(), "BitmapFontLabel_22"), c.label) << c.percent;
        auto* bar = dynamic_cast<ui::LoadingBar*>(ui::LayoutHelper::childByName(layer->getDownPanel(), "LoadingBar_2"));
        ASSERT_NE(bar, nullptr);
        EXPECT_FLOAT_EQ(bar->getPercent(), c.percent);
        EXPECT_FLOAT_EQ(layer->getPercentage(), c.percent);
    }
}

TEST_F(PlayLayerHudTest, ProgressBarAndClockAnimation) {
    PlayLayer* layer = display(60);
    EXPECT_FLOAT_EQ(layer->getProgress(), 0.0f);
    layer->setProgess(37.5f);
    EXPECT_FLOAT_EQ(layer->getProgress(), 37.5f);
    EXPECT_EQ(layer->getTopPanel()->getNumberOfRunningActions(), 0u);
    layer->playAnima();
    // The animation runs as an action on the top panel, so the panel's count of running actions
    // tells whether it was started. A count of 2 after the second call would mean that two
    // animations run at once.
    EXPECT_EQ(layer->getTopPanel()->getNumberOfRunningActions(), 1u);
    layer->playAnima();  // a second start replaces the first
    EXPECT_EQ(layer->getTopPanel()->getNumberOfRunningActions(), 1u);
}

TEST_F(PlayLayerHudTest, CreationReportsTheLevelStart) {
    // Must be declared before display(), because the reports go out while the layer is being
    // created.
    testing_support::FakeJavaSide java;
    display();
    ASSERT_FALSE(java.sent().empty());
    EXPECT_EQ(java.sent()[0].param("eventcode"), "um_starlvel");
    EXPECT_EQ(java.sent()[0].param("info"), "12");
    std::vector<std::string> events;
    for (const auto& m : java.sent()) events.push_back(m.param("eventcode"));
    // Compares the whole list, so an additional report or a different order fails too.
    EXPECT_EQ(events, (std::vector<std::string>{"um_starlvel", "hideAdmobB", "hideAdmobBM", "hideAdmobBP"}));
}
