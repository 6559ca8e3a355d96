// The shop end to end through the Java-side double: the request a pack button sends, the answer
// that books the coins, answers that must change nothing, the coin flight, and closing.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/ui/LayoutHelper.h"
#include "game/play/PlayTestSupport.h"
#include "meta/LevelScene.h"
#include "meta/ShopLayer.h"
#include "scenarios/meta_shop/MetaShopScenario.h"
#include "state/DataUtil.h"

using meta_shop_test::MetaShopScenario;

namespace {

class ShopScenario : public MetaShopScenario {
protected:
    // The 25 frames run the intro to its end before the shop is handed back, so a tap made
    // straight afterwards meets the shop at rest.
    ShopLayer* openShop(engine::Node* parent) {
        ShopLayer* shop = ShopLayer::create();
        parent->addChild(shop, 10);
        stepFrames(25);  // the intro (frames 0 to 20) is over
        return shop;
    }
    // The layout root is the shop's second child (index 1), so button paths start from there and
    // not from the shop itself.
    engine::Node* packButton(ShopLayer* shop, int pack) {
        return engine::ui::LayoutHelper::findByPath(shop->getChildren().at(1),
                                                    std::string("Panel_1/") + ShopLayer::packButtonName(pack));
    }
    // Plays the Java side's reply to a purchase. It is addressed to the shop's own group and names
    // the method that the request passed in "to_be_called". Delivery is immediate, so callers can
    // check the gold on the next line without stepping a frame.
    void answer(ShopLayer* shop, int sku, int result) {
        java.deliver(
            testing_support::FakeJavaSide::answer(shop->getGroupName(), "BuyCallBack", buyAnswer(sku, result)));
    }
};

TEST_F(ShopScenario, OpeningReportsTheAdvertEventsInOrder) {
    openShop(runHost());
    // The whole list is compared, so an extra event fails the test just as a wrong order does.
    EXPECT_EQ(sentEvents(), (std::vector<std::string>{"hideAdmobB", "hideAdmobBP", "showAdmobBM"}));
}

struct PackCase {
    int pack;
    int goldAfter;  // starting from 1200
};

TEST_F(ShopScenario, APaidPackAddsItsCoinsAndReportsTheSale) {
    // The second number is the total and not the gain: pack 1 adds 5000 (1200 + 5000 = 6200), pack
    // 2 adds 10000, pack 3 adds 30000 and pack 4 adds 150000.
    const PackCase cases[] = {{1, 6200}, {2, 11200}, {3, 31200}, {4, 151200}};
    for (const PackCase& c : cases) {
        SCOPED_TRACE(c.pack);
        StoredState::set(StoreKeys::goldNum, 1200);
        java.clear();
        ShopLayer* shop = openShop(runHost());
        // Drops the advert events sent while the shop opened; otherwise the list checked after the
        // tap would hold more than "buyGoods".
        java.clear();

        tapNode(packButton(shop, c.pack));
        ASSERT_EQ(sentEvents(), std::vector<std::string>{"buyGoods"});
        EXPECT_EQ(java.last().param("to_be_called"), "BuyCallBack");
        EXPECT_EQ(java.last().param("info"), std::to_string(c.pack));
        EXPECT_EQ(java.last().param("to_group"), shop->getGroupName());
        EXPECT_EQ(StoredState::get(StoreKeys::goldNum), 1200) << "nothing is booked before the answer";

        answer(shop, c.pack, 1);
        EXPECT_EQ(StoredState::get(StoreKeys::goldNum), c.goldAfter);
        const auto* win = findSent("buyGoodsWin");
        ASSERT_NE(win, nullptr);
        EXPECT_EQ(win->param("info"), std::to_string(c.pack));
        EXPECT_TRUE(shop->isRunning()) << "the shop stays open";
    }
}

TEST_F(ShopScenario, AnswersThatMustChangeNothing) {
    struct Case {
        const char* what;
        int answeredSku;
        int result;
    };
    // Pack 3 is requested in each case. The first two rows name the right pack with a result other
    // than 1, and the last two carry the paid result 1 with a pack that was not requested. Both
    // the pack and the result must therefore fit before coins are booked.
    const Case cases[] = {
        {"declined", 3, 0},
        {"cancelled", 3, -1},
        {"unreadable answer", -1, -1},
        {"paid, but for a pack this shop did not ask for", 4, 1},
        {"paid, but for no pack at all", 7, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoredState::set(StoreKeys::goldNum, 1200);
        ShopLayer* shop = openShop(runHost());
        tapNode(packButton(shop, 3));
        java.clear();

        answer(shop, c.answeredSku, c.result);
        EXPECT_EQ(StoredState::get(StoreKeys::goldNum), 1200);
        EXPECT_EQ(findSent("buyGoodsWin"), nullptr);
        // Two is the child count of a shop at rest. Flying coins are added as further children of
        // the shop, so a higher count would reveal them.
        EXPECT_EQ(shop->getChildrenCount(), 2u) << "no coins fly";
    }
}

TEST_F(ShopScenario, OneRequestIsPaidForOnce) {
    StoredState::set(StoreKeys::goldNum, 0);
    ShopLayer* shop = openShop(runHost());
    tapNode(packButton(shop, 1));
    answer(shop, 1, 1);
    answer(shop, 1, 1);  // a repeated answer
    // 0 + 5000: the first answer uses up the one open request, and the repeat finds none left.
    EXPECT_EQ(StoredState::get(StoreKeys::goldNum), 5000);

    // Two requests are open before either answer arrives, so they have to be counted and not just
    // flagged: 5000 + 2 * 5000 = 15000.
    tapNode(packButton(shop, 1));
    tapNode(packButton(shop, 1));
    answer(shop, 1, 1);
    answer(shop, 1, 1);
    EXPECT_EQ(StoredState::get(StoreKeys::goldNum), 15000) << "several purchases in one visit";
}

TEST_F(ShopScenario, AnAnswerAfterTheShopClosedAddsNothing) {
    StoredState::set(StoreKeys::goldNum, 1200);
    engine::Layer* host = runHost();
    ShopLayer* shop = openShop(host);
    // The name is copied while the shop still exists, because the late answer is addressed after
    // the shop has been removed.
    const std::string group = shop->getGroupName();
    tapNode(packButton(shop, 3));

    tapNode(engine::ui::LayoutHelper::findByPath(shop->getChildren().at(1), "Panel_1/Button_2"));
    EXPECT_EQ(countChildren<ShopLayer>(host), 0);
    java.clear();
    java.deliver(testing_support::FakeJavaSide::answer(group, "BuyCallBack", buyAnswer(3, 1)));
    stepFrames(2);
    EXPECT_EQ(StoredState::get(StoreKeys::goldNum), 1200);
    EXPECT_EQ(findSent("buyGoodsWin"), nullptr);
}

TEST_F(ShopScenario, TheShopSwallowsEveryTouch) {
    engine::Layer* host = runHost();
    bool reached = false;
    auto listener = engine::EventListenerTouchOneByOne::create();
    // The assignment also yields true, so the listener would claim the touch if it ever got one.
    // The shop is added above the host afterwards and has to stop the touch first.
    listener->onTouchBegan = [&reached](engine::Touch*) { return reached = true; };
    engine::Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, host);
    openShop(host);
    tap(engine::Vec2(30, 30));
    EXPECT_FALSE(reached);
}

// Opened from the level map: five coins fly from the bought pack's row to the top bar, and each
// arrival refreshes the map's gold and rings.
TEST_F(ShopScenario, CoinsFlyToTheMapsGoldDisplay) {
    DataUtil::recordTime(StoreKeys::rewardTime);  // no daily calendar today
    StoredState::set(StoreKeys::goldNum, 1200);
    engine::Scene* scene = LevelScene::createScene();
    ASSERT_NE(scene, nullptr);
    engine::Director::instance().runWithScene(scene);
    stepFrames(2);
    auto* map = dynamic_cast<LevelScene*>(scene->getChildren().front());
    ASSERT_NE(map, nullptr);
    auto* goldLabel = dynamic_cast<engine::Label*>(findNode("BitmapFontLabel_1"));
    ASSERT_NE(goldLabel, nullptr);

    // The shop is built by hand here, because openShop() leaves no chance to hand over the map
    // before the shop is added.
    ShopLayer* shop = ShopLayer::create();
    shop->setLevelScene(map);
    map->addChild(shop, 10);
    stepFrames(25);
    tapNode(packButton(shop, 3));
    // Forgets the sounds played so far, so that the count of five below covers only the coins.
    audio().calls.clear();
    answer(shop, 3, 1);

    int coins = 0;
    for (engine::Node* c : shop->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(c);
        // The shop's other children are skipped. No frame has been stepped since the answer, so
        // the five coins still lie together at their starting point.
        if (!sprite || sprite->getPictureName() != "shop_gold.png") continue;
        ++coins;
        EXPECT_EQ(sprite->getPosition(), engine::Vec2(200, 517));
        EXPECT_EQ(sprite->getLocalZOrder(), 10);
    }
    EXPECT_EQ(coins, 5);
    EXPECT_EQ(goldLabel->getString(), "1200") << "the display changes as the coins arrive";

    advanceSeconds(0.75f);  // the first coin has arrived
    // The first arrival shows the full stored total, 1200 + 30000, and not a fifth of the gain,
    // which would read 7200.
    EXPECT_EQ(goldLabel->getString(), "31200");
    advanceSeconds(0.6f);
    EXPECT_EQ(audio().count("effect", "sound/coin.wav"), 5);
    EXPECT_EQ(shop->getChildrenCount(), 2u) << "the coins remove themselves";
}

class ShopOverPlay : public meta_shop_test::MetaShopScenarioOver<play_test::PlayFixture> {};

TEST_F(ShopOverPlay, ClosingResumesTheLevelOnlyWhenAskedTo) {
    struct Case {
        const char* opener;
        bool resumeOnClose;
    };
    const Case cases[] = {{"a power-up", true}, {"the revive offer", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opener);
        PlayScene* play = startStraightLevel(0, play_test::levelInfo(1, 1000, 0, 0, -1, 1, 10, 10));
        ASSERT_NE(play, nullptr);
        // False is the value that halts the level here, as the check of holds.playing after the
        // shop's intro confirms.
        play->setIsPause(false);  // the opener stops the level
        ShopLayer* shop = ShopLayer::create();
        shop->setPlayScene(play);
        // On the shop this flag decides what closing does: true sets the level playing again,
        // false leaves it halted for the opener to deal with.
        shop->setIsPause(c.resumeOnClose);
        play->addChild(shop, 10);
        stepFrames(25);
        EXPECT_FALSE(play->view().holds.playing);

        tapNode(engine::ui::LayoutHelper::findByPath(shop->getChildren().at(1), "Panel_1/Button_2"));
        EXPECT_EQ(play->view().holds.playing, c.resumeOnClose);
        EXPECT_EQ(countChildren<ShopLayer>(play), 0);
    }
}

TEST_F(ShopOverPlay, APurchaseRefreshesThePlayDisplaysGold) {
    PlayScene* play = startStraightLevel(0, play_test::levelInfo(1, 1000, 0, 0, -1, 1, 10, 10));
    ASSERT_NE(play, nullptr);
    // The gold is stored after the level has started, so the play display can show 6200 only if
    // the purchase refreshes it.
    StoredState::set(StoreKeys::goldNum, 1200);
    ShopLayer* shop = ShopLayer::create();
    shop->setPlayScene(play);
    play->addChild(shop, 10);
    stepFrames(25);
    // The path is written out because packButton() belongs to the other fixture. This button
    // requests pack 1, which the answer must name to be booked: 1200 + 5000 = 6200.
    tapNode(engine::ui::LayoutHelper::findByPath(shop->getChildren().at(1), "Panel_1/Button_3"));
    java.deliver(testing_support::FakeJavaSide::answer(shop->getGroupName(), "BuyCallBack", buyAnswer(1, 1)));
    EXPECT_EQ(play->getPlayLayer()->getGold(), 6200);
}

}  // namespace
