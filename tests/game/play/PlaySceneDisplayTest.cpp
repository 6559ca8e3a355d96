// What the play scene shows through its display and effects: the power-up buttons, the combo
// banners and the jewels of a finished chain reaction.
#include <algorithm>
#include <string>
#include <vector>

#include "PlayTestSupport.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "state/Prices.h"
#include "state/StoredState.h"
#include "support/FakeJavaSide.h"

using namespace engine;
using play_test::levelInfo;

class PlaySceneDisplayTest : public play_test::PlayFixture {
protected:
    // An override replaces the base SetUp, so the base version has to be called here or the
    // fixture's own preparation is skipped.
    void SetUp() override {
        PlayFixture::SetUp();
        // The buttons' boxes and the effect pictures take their sizes from the sheets.
        SpriteFrameCache::instance().addSpriteFramesWithFile("play.plist");
        SpriteFrameCache::instance().addSpriteFramesWithFile("ball.plist");
    }
    // Sprites of the frame, directly on the scene's layer.
    static std::vector<Sprite*> spritesOf(PlayScene* play, const std::string& frame) {
        // The returned pointers own nothing. A caller that steps frames past a sprite's removal
        // must keep its own RefPtr to it, as the jewel test does.
        std::vector<Sprite*> out;
        for (Node* n : play->getChildren())
            if (auto* s = dynamic_cast<Sprite*>(n); s && s->getPictureName() == frame) out.push_back(s);
        return out;
    }
};

TEST_F(PlaySceneDisplayTest, TheSceneShowsItsDisplayAndReadsItsTotals) {
    PlayScene* play = startStraightLevel(30, levelInfo(31, 1000, 0, 4, 2, 0, 10, 10));
    ASSERT_NE(play, nullptr);
    PlayLayer* display = play->getPlayLayer();
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->getParent(), play);
    EXPECT_EQ(display->getLocalZOrder(), 10);
    // The totals are written on the display and read back through the scene, which shows that both
    // work on the same numbers.
    display->setScore(120);
    display->setJewel(2);
    EXPECT_EQ(play->getScore(), 120);
    EXPECT_EQ(play->getJewelNum(), 2);
}

// Each case taps a button in a new level and follows one of three paths: stock is spent first,
// gold pays when there is no stock, and with too little of both the shop opens.
TEST_F(PlaySceneDisplayTest, PowerUpButtonsUseStockOrGoldOrAreRefused) {
    struct Case {
        const char* what;
        int kind, stock, gold;
        bool granted;
    };
    // The amounts sit on the edges: stock with no gold at all, gold that is exactly the price, and
    // gold one short of it.
    const Case cases[] = {
        {"colour change from stock", 1, 2, 0, true},
        {"lightning bought", 2, 0, Prices::kLightning, true},
        {"fireball refused", 3, 0, Prices::kFireball - 1, false},
    };
    // Indexed by the power-up kind, which runs from 1 to 3, so slot 0 is only a filler and must
    // not be dereferenced.
    const IntKey* stockKeys[] = {nullptr, &StoreKeys::effChangeColor, &StoreKeys::effLightning,
                                 &StoreKeys::effFireball};
    const char* reports[] = {"", "eff_cc", "eff_ln", "eff_fb"};
    for (const Case& c : cases) {
        StoredState::set(*stockKeys[c.kind], c.stock);
        StoredState::set(StoreKeys::goldNum, c.gold);
        PlayScene* play = startStraightLevel(30, levelInfo(31, 1000, 0, 0, -1, 0, 10, 10));
        ASSERT_NE(play, nullptr);
        testing_support::FakeJavaSide java;
        Node* button = c.kind == 1   ? play->getPlayLayer()->getEffCcBtn()
                       : c.kind == 2 ? play->getPlayLayer()->getEffLnBtn()
                                     : play->getPlayLayer()->getEffFbBtn();
        ASSERT_NE(button, nullptr);
        // A box without width could not be hit, and the tap below would then test nothing about
        // the button.
        ASSERT_GT(button->getBoundingBox().size.width, 0.0f);
        tap(button->getPosition());
        EXPECT_TRUE(play->getFlyingBalls().empty()) << c.what << ": a button touch never shoots";
        EXPECT_TRUE(play->view().shots.touchReleased) << c.what;
        // Granted or refused, the level holds: the power-up runs, or the shop opens over it.
        EXPECT_FALSE(play->view().holds.playing) << c.what;
        EXPECT_EQ(play->getChildByName("ShopLayer") != nullptr, !c.granted) << c.what;
        bool used = false;
        // One matching report among all messages is enough for a granted case, while a refused
        // case must have none.
        for (const auto& m : java.sent())
            used = used || (m.param("eventcode") == "useitem" && m.param("info") == reports[c.kind]);
        EXPECT_EQ(used, c.granted) << c.what;
        if (c.granted) {
            EXPECT_FALSE(play->view().shots.shootEnabled) << c.what;
            // Stock 2 becomes 1; a bought power-up leaves the stock at 0 and takes its price from
            // the gold instead.
            EXPECT_EQ(StoredState::get(*stockKeys[c.kind]), c.stock > 0 ? c.stock - 1 : 0) << c.what;
            EXPECT_EQ(StoredState::get(StoreKeys::goldNum), c.stock > 0 ? c.gold : c.gold - PlayLayer::priceOf(c.kind))
                << c.what;
        } else {
            EXPECT_EQ(StoredState::get(StoreKeys::goldNum), c.gold) << c.what;
        }
        Director::instance().reset();
    }
}

TEST_F(PlaySceneDisplayTest, PowerUpButtonsWaitWhileTheShooterCannotShoot) {
    // With one in stock the power-up could be granted, so the disabled shooter is the only thing
    // that stops it here.
    StoredState::set(StoreKeys::effLightning, 1);
    PlayScene* play = startStraightLevel(30, levelInfo(31, 1000, 0, 0, -1, 0, 10, 10));
    PlaySetUp(*play).setShootEnabled(false);
    tap(play->getPlayLayer()->getEffLnBtn()->getPosition());
    EXPECT_EQ(StoredState::get(StoreKeys::effLightning), 1);
    EXPECT_TRUE(play->view().holds.playing);
}

TEST_F(PlaySceneDisplayTest, CascadeShowsCombosOneAndTwoWithTheirPoints) {
    PlayScene* play = startStraightLevel(30, levelInfo(31, 1000, 0, 5, 2, 0, 10, 10));
    // Index 4 is in the run of three 2s. Once they burst, the 1s on both sides meet and burst as
    // combo one, then the 3s meet and burst as combo two. The first burst joins nothing and so
    // shows no banner.
    setChain(play, {3, 3, 1, 1, 2, 2, 2, 1, 3}, touching(1400, 9, 114));
    PlaySetUp(*play).setComboCount(0);
    play->clearCheack(4, true);
    // Each banner is "combo.png" with its "*" label; they fade within a second, so collect them
    // as they appear.
    std::vector<Node*> seen;
    std::vector<std::string> texts;
    std::vector<int> scoreWhenShown;
    auto collect = [&] {
        for (Sprite* banner : spritesOf(play, "combo.png")) {
            // A banner stays up for many frames, so without this check it would be collected again
            // in each of them.
            if (std::find(seen.begin(), seen.end(), banner) != seen.end()) continue;
            seen.push_back(banner);
            EXPECT_EQ(banner->getLocalZOrder(), 10);
            auto* label = banner->getChildren().empty() ? nullptr : dynamic_cast<Label*>(banner->getChildren()[0]);
            // The "?" turns a missing label into a plain text mismatch instead of a null
            // dereference.
            texts.push_back(label ? label->getString() : "?");
            // Taken after the whole frame has run, so the score already holds the burst's points
            // and the combo's bonus.
            scoreWhenShown.push_back(play->getScore());
        }
    };
    // Frame 0 runs even if no ball is being attracted yet; after that an empty list means the
    // cascade is over. The limit of 600 keeps a stuck cascade from looping forever.
    for (int frame = 0; frame < 600 && (frame == 0 || !play->getAttractedBalls().empty()); ++frame) {
        stepFrames(1);
        collect();
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"*100", "*200"}));
    // 60 blues, 60 reds + 100; then 60 greens + 200.
    EXPECT_EQ(scoreWhenShown, (std::vector<int>{220, 480}));
    EXPECT_EQ(audio().count("effect", "sound/dengdengdeng.mp3"), 2);
}

TEST_F(PlaySceneDisplayTest, ComboAwardFliesACollectedJewelAndFlashesAnOther) {
    struct Case {
        int jewelKind;
        int combo;
        bool collected;
        const char* frame;
    };
    // The combo number picks the picture, and the jewel is collected only if that number equals
    // the level's jewel kind. A level of kind -1 collects none.
    const Case cases[] = {
        {2, 2, true, "jewel2.png"},
        {3, 2, false, "jewel2.png"},
        {5, 7, true, "jewel5.png"},  // seven joins count as five
        {-1, 1, false, "jewel1.png"},
    };
    for (const Case& c : cases) {
        PlayScene* play = startStraightLevel(30, levelInfo(31, 1000, 0, 5, c.jewelKind, 0, 10, 10));
        ASSERT_NE(play, nullptr);
        const Vec2 at(300, 500);
        play->comboAward(c.combo, at);
        const auto jewels = spritesOf(play, c.frame);
        ASSERT_EQ(jewels.size(), 1u) << c.jewelKind;
        // Holds the sprite after the scene lets go of it, so that its parent can still be read at
        // the end.
        RefPtr<Sprite> jewel(jewels[0]);
        EXPECT_EQ(jewel->getPosition(), at);
        EXPECT_EQ(jewel->getLocalZOrder(), 100);
        // No time has passed since the award, so the count rises at once and does not wait for the
        // jewel to land.
        EXPECT_EQ(play->getJewelNum(), c.collected ? 1 : 0) << c.jewelKind;
        if (c.collected) {
            advanceSeconds(1.6f);  // grow 0.5, wait 0.3, fly 0.8
            // The flight ends 60 points from the left and 40 below the top of the visible area.
            EXPECT_EQ(jewel->getPosition(), Vec2(60, play->view().board.visibleSize.height - 40)) << c.jewelKind;
        } else {
            advanceSeconds(1.4f);  // grow 0.5, wait 0.1, swell and fade 0.8
            EXPECT_EQ(jewel->getPosition(), at) << c.jewelKind;
            EXPECT_FLOAT_EQ(jewel->getScale(), 5.0f) << c.jewelKind;
        }
        // This brings the total to 2.2 seconds for a collected jewel and 2.0 for the other, by
        // which time both have left the scene.
        advanceSeconds(0.6f);
        EXPECT_EQ(jewel->getParent(), nullptr) << c.jewelKind << ": gone after its fade";
        Director::instance().reset();
    }
}
