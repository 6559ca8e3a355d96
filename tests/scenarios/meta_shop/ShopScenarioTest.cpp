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
    ShopLayer* openShop(engine::Node* parent) {
        ShopLayer* shop = ShopLayer::create();
        parent->addChild(shop, 10);
        stepFrames(25);  // the intro (frames 0 to 20) is over
        return shop;
    }
    engine::Node* packButton(ShopLayer* shop, int pack) {
        return engine::ui::LayoutHelper::findByPath(shop->getChildren().at(1),
                                                    std::string("Panel_1/") + ShopLayer::packButtonName(pack));
    }
    void answer(ShopLayer* shop, int sku, int result) {
        java.deliver(
            testing_support::FakeJavaSide::answer(shop->getGroupName(), "BuyCallBack", buyAnswer(sku, result)));
    }
};

TEST_F(ShopScenario, OpeningReportsTheAdvertEventsInOrderThenAsksForThePrices) {
    openShop(runHost());
    EXPECT_EQ(sentEvents(), (std::vector<std::string>{"hideAdmobB", "hideAdmobBP", "showAdmobBM", "getPrices"}));
}

// The packs' buttons say "Buy" until the Java side tells the prices; an answer's entries that
// are not a pack 1..4 with a short printable price are left out, the others shown.
TEST_F(ShopScenario, ThePacksShowThePricesTheJavaSideTells) {
    ShopLayer* shop = openShop(runHost());
    auto priceOn = [&](int pack) {
        auto* label =
            dynamic_cast<engine::Label*>(engine::ui::LayoutHelper::findByPath(packButton(shop, pack), "price"));
        return label ? label->getString() : std::string("(no label)");
    };
    for (int pack = 1; pack <= ShopLayer::kPackCount; ++pack) EXPECT_EQ(priceOn(pack), "Buy") << pack;
    java.deliver(testing_support::FakeJavaSide::answer(
        shop->getGroupName(), "PriceCallBack",
        R"({"priceCallBack":[{"sku":1,"price":"$0.99"},{"sku":2,"price":"1,99 EUR"},{"sku":3,"price":"a price far too long"},)"
        R"({"sku":9,"price":"$1"},{"sku":4,"price":7},{"sku":4,"price":"\u00e9"}]})"));
    EXPECT_EQ(priceOn(1), "$0.99");
    EXPECT_EQ(priceOn(2), "1,99 EUR");
    EXPECT_EQ(priceOn(3), "Buy");
    EXPECT_EQ(priceOn(4), "Buy");
    java.deliver(testing_support::FakeJavaSide::answer(shop->getGroupName(), "PriceCallBack", "{\"priceCallBack\":3}"));
    EXPECT_EQ(priceOn(1), "$0.99") << "an answer without a list changes nothing";
}

struct PackCase {
    int pack;
    int goldAfter;  // starting from 1200
};

TEST_F(ShopScenario, APaidPackAddsItsCoinsAndReportsTheSale) {
    const PackCase cases[] = {{1, 6200}, {2, 11200}, {3, 31200}, {4, 151200}};
    for (const PackCase& c : cases) {
        SCOPED_TRACE(c.pack);
        StoredState::set(StoreKeys::goldNum, 1200);
        java.clear();
        ShopLayer* shop = openShop(runHost());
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
        EXPECT_EQ(shop->getChildrenCount(), 2u) << "no coins fly";
    }
}

TEST_F(ShopScenario, OneRequestIsPaidForOnce) {
    StoredState::set(StoreKeys::goldNum, 0);
    ShopLayer* shop = openShop(runHost());
    tapNode(packButton(shop, 1));
    answer(shop, 1, 1);
    answer(shop, 1, 1);  // a repeated answer
    EXPECT_EQ(StoredState::get(StoreKeys::goldNum), 5000);

    tapNode(packButton(shop, 1));
    tapNode(packButton(shop, 1));
    answer(shop, 1, 1);
    answer(shop, 1, 1);
    EXPECT_EQ(StoredState::get(StoreKeys::goldNum), 15000) << "several purchases in one visit";
}

// A purchase the Java side approves is paid once per order, also when the answer comes after
// the shop has closed: the map's gold display shows it, the sale is reported and the log says
// so. Repeated or declined answers pay nothing more.
TEST_F(ShopScenario, AnAnswerAfterTheShopClosedIsPaidOncePerOrder) {
    struct Case {
        const char* what;
        int bought;                // packs 1 bought this many times (then pack 3 once)
        std::vector<int> answers;  // results for pack 3, in order, after the shop closed
        int goldAfter;             // from 1200
        int reports;               // "buyGoodsWin"
    };
    const Case cases[] = {
        {"approved", 0, {1}, 31200, 1},
        {"approved twice (a repeated answer)", 0, {1, 1}, 31200, 1},
        {"declined, then approved", 0, {0, 1}, 1200, 0},
        {"approved while another order is still open", 1, {1}, 31200, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Director::instance().reset();
        DataUtil::recordTime(StoreKeys::rewardTime);  // no daily calendar today
        StoredState::set(StoreKeys::goldNum, 1200);
        engine::Scene* scene = LevelScene::createScene();
        engine::Director::instance().runWithScene(scene);
        stepFrames(2);
        auto* map = dynamic_cast<LevelScene*>(scene->getChildren().front());
        ASSERT_NE(map, nullptr);
        ShopLayer* shop = ShopLayer::create();
        shop->setLevelScene(map);
        map->addChild(shop, 10);
        stepFrames(25);
        const std::string group = shop->getGroupName();
        for (int k = 0; k < c.bought; ++k) tapNode(packButton(shop, 1));
        tapNode(packButton(shop, 3));
        tapNode(engine::ui::LayoutHelper::findByPath(shop->getChildren().at(1), "Panel_1/Button_2"));
        stepFrames(1);
        ASSERT_EQ(countChildren<ShopLayer>(map), 0) << "the shop is gone";
        java.clear();

        for (int result : c.answers) {
            java.deliver(testing_support::FakeJavaSide::answer(group, "BuyCallBack", buyAnswer(3, result)));
            stepFrames(1);
        }
        EXPECT_EQ(StoredState::get(StoreKeys::goldNum), c.goldAfter);
        int reports = 0;
        for (const std::string& e : sentEvents()) reports += e == "buyGoodsWin";
        EXPECT_EQ(reports, c.reports);
        auto* goldLabel = dynamic_cast<engine::Label*>(findNode("BitmapFontLabel_1"));
        ASSERT_NE(goldLabel, nullptr);
        EXPECT_EQ(goldLabel->getString(), std::to_string(c.goldAfter)) << "the map shows what is stored";
        if (c.reports > 0) {
            ASSERT_NE(findSent("buyGoodsWin"), nullptr);
            EXPECT_EQ(findSent("buyGoodsWin")->param("info"), "3");
            EXPECT_TRUE(logContains("PurchaseOrders: the answer for pack 3 to " + group +
                                    " came after its screen "
                                    "closed"));
            EXPECT_TRUE(logContains("PurchaseOrders: pack 3 for " + group + " paid: 30000 gold added, " +
                                    std::to_string(c.goldAfter) + " now"));
        }
        // Whatever is still open stays in the store, the answered ones do not.
        EXPECT_EQ(StoredState::get(StoreKeys::buyOrders), c.bought ? group + ":1:5000" : std::string());
    }
}

// The order is in the store from the request to its answer; orders an earlier run left open
// (the program ended before their answer) are dropped with a line when this run orders.
TEST_F(ShopScenario, OrdersAreKeptInTheStoreUntilAnswered) {
    StoredState::set(StoreKeys::buyOrders, "group_7:2:10000;bad entry");
    StoredState::set(StoreKeys::goldNum, 0);
    ShopLayer* shop = openShop(runHost());
    answer(shop, 2, 1);
    EXPECT_EQ(StoredState::get(StoreKeys::goldNum), 0) << "no order of this run";
    tapNode(packButton(shop, 2));
    EXPECT_TRUE(logContains("PurchaseOrders: pack 2 asked for by group_7 in an earlier run was never answered"));
    EXPECT_TRUE(logContains("stored order \"bad entry\" in \"buy_orders\" cannot be read"));
    EXPECT_EQ(StoredState::get(StoreKeys::buyOrders), shop->getGroupName() + ":2:10000");
    answer(shop, 2, 1);
    EXPECT_EQ(StoredState::get(StoreKeys::goldNum), 10000);
    EXPECT_EQ(StoredState::get(StoreKeys::buyOrders), "");
}

// Gold stops at the counter's maximum instead of wrapping to a negative amount.
TEST_F(ShopScenario, APackOnAFullPurseStopsAtTheMaximum) {
    struct Case {
        int gold;
        int pack;
        int after;
    };
    const Case cases[] = {
        {2147400000, 4, StoreKeys::kCounterMax},
        {2147400000, 1, 2147405000},
        {StoreKeys::kCounterMax - 1, 1, StoreKeys::kCounterMax},
        {StoreKeys::kCounterMax, 3, StoreKeys::kCounterMax},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.gold) + " + pack " + std::to_string(c.pack));
        StoredState::set(StoreKeys::goldNum, c.gold);
        ShopLayer* shop = openShop(runHost());
        tapNode(packButton(shop, c.pack));
        answer(shop, c.pack, 1);
        EXPECT_EQ(StoredState::get(StoreKeys::goldNum), c.after);
        StoredState::set(StoreKeys::goldNum, c.gold);
        ShopLayer::creditPurchase(c.pack);
        EXPECT_EQ(StoredState::get(StoreKeys::goldNum), c.after);
    }
}

TEST_F(ShopScenario, TheShopSwallowsEveryTouch) {
    engine::Layer* host = runHost();
    bool reached = false;
    auto listener = engine::EventListenerTouchOneByOne::create();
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

    ShopLayer* shop = ShopLayer::create();
    shop->setLevelScene(map);
    map->addChild(shop, 10);
    stepFrames(25);
    tapNode(packButton(shop, 3));
    audio().calls.clear();
    answer(shop, 3, 1);

    int coins = 0;
    for (engine::Node* c : shop->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(c);
        if (!sprite || sprite->getPictureName() != "shop_gold.png") continue;
        ++coins;
        EXPECT_EQ(sprite->getPosition(), engine::Vec2(200, 517));
        EXPECT_EQ(sprite->getLocalZOrder(), 10);
    }
    EXPECT_EQ(coins, 5);
    EXPECT_EQ(goldLabel->getString(), "1200") << "the display changes as the coins arrive";

    advanceSeconds(0.75f);  // the first coin has arrived
    EXPECT_EQ(goldLabel->getString(), "31200");
    advanceSeconds(0.6f);
    EXPECT_EQ(audio().count("effect", "sound/coin.wav"), 5);
    EXPECT_EQ(shop->getChildrenCount(), 2u) << "the coins remove themselves";
}

class ShopOverPlay : public meta_shop_test::MetaShopScenarioOver<play_test::PlayFixture> {
protected:
    // Level 1 running with 1200 gold and the shop open over it (its intro over); null play on
    // failure.
    ShopLayer* shopOverLevel(PlayScene*& play) {
        play = startStraightLevel(0, play_test::levelInfo(1, 1000, 0, 0, -1, 1, 10, 10));
        if (!play) return nullptr;
        StoredState::set(StoreKeys::goldNum, 1200);
        ShopLayer* shop = ShopLayer::create();
        shop->setPlayScene(play);
        play->addChild(shop, 10);
        stepFrames(25);
        return shop;
    }
    void tapInShop(ShopLayer* shop, const char* button) {
        tapNode(engine::ui::LayoutHelper::findByPath(shop->getChildren().at(1), std::string("Panel_1/") + button));
    }
};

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
        play->setIsPause(false);  // the opener stops the level
        ShopLayer* shop = ShopLayer::create();
        shop->setPlayScene(play);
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
    PlayScene* play = nullptr;
    ShopLayer* shop = shopOverLevel(play);
    ASSERT_NE(shop, nullptr);
    tapInShop(shop, "Button_3");
    java.deliver(testing_support::FakeJavaSide::answer(shop->getGroupName(), "BuyCallBack", buyAnswer(1, 1)));
    EXPECT_EQ(play->getPlayLayer()->getGold(), 6200);
}

// An answer after the shop over the level has closed is paid too, and the play display takes
// it up: a power-up bought then must not spend from the old balance.
TEST_F(ShopOverPlay, AnAnswerAfterTheShopClosedReachesThePlayDisplay) {
    PlayScene* play = nullptr;
    ShopLayer* shop = shopOverLevel(play);
    ASSERT_NE(shop, nullptr);
    shop->setIsPause(true);
    play->setIsPause(false);
    const std::string group = shop->getGroupName();
    tapInShop(shop, "Button_3");
    tapInShop(shop, "Button_2");
    stepFrames(1);
    java.deliver(testing_support::FakeJavaSide::answer(group, "BuyCallBack", buyAnswer(1, 1)));
    EXPECT_EQ(StoredState::get(StoreKeys::goldNum), 6200);
    EXPECT_EQ(play->getPlayLayer()->getGold(), 6200);
    play->getPlayLayer()->reduseGold(1500);
    EXPECT_EQ(StoredState::get(StoreKeys::goldNum), 4700);
}

}  // namespace
