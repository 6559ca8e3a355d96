// The goods display: both prize tables booked into the store, the "bonusitem" reports of the
// wheel's prizes, indexes outside the tables, the map's gold refresh, and how it goes away.
#include <gtest/gtest.h>

#include <string>

#include "dialogs/ShowGoodsLayer.h"
#include "scenarios/meta_shop/MetaShopScenario.h"

using meta_shop_test::MetaShopScenario;

namespace {

// Holds all four counters a prize can change, so that one comparison also catches a prize that
// reaches the wrong counter.
struct Stocks {
    int gold, changeColor, lightning, fireball;
    bool operator==(const Stocks& o) const {
        return gold == o.gold && changeColor == o.changeColor && lightning == o.lightning && fireball == o.fireball;
    }
};
// GoogleTest finds this operator through the argument type and uses it to print both sides of a
// failed comparison by counter name.
std::ostream& operator<<(std::ostream& os, const Stocks& s) {
    return os << "{gold " << s.gold << ", cc " << s.changeColor << ", ln " << s.lightning << ", fb " << s.fireball
              << "}";
}

class GoodsDisplay : public MetaShopScenario {
protected:
    void SetUp() override {
        MetaShopScenario::SetUp();
        host_ = runHost();
    }
    void setStocks(const Stocks& s) {
        StoredState::set(StoreKeys::goldNum, s.gold);
        StoredState::set(StoreKeys::effChangeColor, s.changeColor);
        StoredState::set(StoreKeys::effLightning, s.lightning);
        StoredState::set(StoreKeys::effFireball, s.fireball);
    }
    static Stocks stocks() {
        return {StoredState::get(StoreKeys::goldNum), StoredState::get(StoreKeys::effChangeColor),
                StoredState::get(StoreKeys::effLightning), StoredState::get(StoreKeys::effFireball)};
    }
    // Hands back a layer that has no parent yet. The tests call one of the show methods first and
    // add the layer to the host afterwards.
    ShowGoodsLayer* addGoods() {
        ShowGoodsLayer* goods = ShowGoodsLayer::create();
        goods->setPosition(0, 0);
        return goods;
    }
    engine::Layer* host_ = nullptr;
};

// The four amounts all differ, so a mix-up between two counters cannot go unnoticed.
const Stocks kStart{250, 1, 2, 3};

// Every case starts from the same stocks, so the difference is the prize itself: type 2 takes the
// colour changes from 1 to 3, and type 4 takes the gold from 250 to 1250.
TEST_F(GoodsDisplay, WheelPrizesAreBookedAtOnceAndReported) {
    struct Case {
        int type;
        Stocks after;
        const char* info;
    };
    const Case cases[] = {
        {1, {250, 1, 3, 3}, "eff_ln"},  {2, {250, 3, 2, 3}, "eff_cc2"}, {3, {250, 1, 2, 4}, "eff_fb"},
        {4, {1250, 1, 2, 3}, "1000"},   {5, {250, 4, 2, 3}, "eff_cc3"}, {6, {5250, 1, 2, 3}, "5000"},
        {7, {250, 1, 5, 3}, "eff_ln3"}, {8, {250, 1, 2, 5}, "eff_fb2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Bookings add up in the store and reports add up in the fake. Without both resets the
        // second case would start from the first one's prize and find two events.
        setStocks(kStart);
        java.clear();
        ShowGoodsLayer* goods = addGoods();
        goods->showGoods(c.type);
        host_->addChild(goods, 10);
        EXPECT_EQ(stocks(), c.after);
        // This must stop the test on failure, because the lines below read the last message and
        // need one to be there.
        ASSERT_EQ(sentEvents(), std::vector<std::string>{"bonusitem"});
        EXPECT_EQ(java.last().param("info"), c.info);
        EXPECT_EQ(java.last().param("to_group"), goods->getGroupName());
        // Wheel pictures carry the number of the type. The daily rewards have no such rule, which
        // is why their table names each picture.
        EXPECT_EQ(pictureOf(goods->getGoodsSprite()), std::to_string(c.type) + ".png");
        EXPECT_TRUE(logContains("type:" + std::to_string(c.type)));
        goods->removeFromParent();
    }
}

TEST_F(GoodsDisplay, DailyRewardsAreBookedAtOnceWithTheirPictures) {
    struct Case {
        int index;
        Stocks after;
        const char* picture;
    };
    // Each constant is kStart with one reward added, such as ln3 with lightning 2 + 3 = 5.
    // Thirteen outcomes serve all 27 days, since several rewards come up more than once.
    const Stocks g1000{1250, 1, 2, 3}, ln1{250, 1, 3, 3}, cc2{250, 3, 2, 3}, fb1{250, 1, 2, 4}, cc3{250, 4, 2, 3},
        g5000{5250, 1, 2, 3}, ln3{250, 1, 5, 3}, g10000{10250, 1, 2, 3}, fb3{250, 1, 2, 6}, g15000{15250, 1, 2, 3},
        ln5{250, 1, 7, 3}, fb5{250, 1, 2, 8}, g25000{25250, 1, 2, 3};
    const Case cases[] = {
        {0, g1000, "4.png"}, {1, ln1, "1.png"},    {2, cc2, "2.png"},      {3, fb1, "3.png"},
        {4, cc3, "5.png"},   {5, g5000, "6.png"},  {6, ln1, "1.png"},      {7, cc2, "2.png"},
        {8, fb1, "3.png"},   {9, ln3, "7.png"},    {10, g10000, "9.png"},  {11, g1000, "4.png"},
        {12, ln1, "1.png"},  {13, cc2, "2.png"},   {14, g1000, "4.png"},   {15, ln3, "7.png"},
        {16, fb3, "8.png"},  {17, g5000, "6.png"}, {18, g15000, "10.png"}, {19, cc3, "5.png"},
        {20, ln3, "7.png"},  {21, fb3, "8.png"},   {22, g15000, "10.png"}, {23, g5000, "6.png"},
        {24, ln5, "12.png"}, {25, fb5, "13.png"},  {26, g25000, "11.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        setStocks(kStart);
        java.clear();
        ShowGoodsLayer* goods = addGoods();
        // The index counts from 0 here, while the types of showGoods start at 1.
        goods->showGoods2(c.index);
        host_->addChild(goods, 10);
        EXPECT_EQ(stocks(), c.after);
        EXPECT_EQ(pictureOf(goods->getGoodsSprite()), c.picture);
        EXPECT_TRUE(sentEvents().empty()) << "daily rewards are not reported";
        goods->removeFromParent();
    }
}

TEST_F(GoodsDisplay, OutsideTheTablesNothingIsBookedOrReported) {
    setStocks(kStart);
    // The valid types are 1 to 8, so 0 and 9 are the nearest values outside on either side.
    for (int type : {0, 9, -1}) {
        ShowGoodsLayer* goods = addGoods();
        goods->showGoods(type);
        host_->addChild(goods, 10);
    }
    // The daily table ends at index 26, which makes 27 the first one past it.
    for (int index : {27, -1, 100}) {
        ShowGoodsLayer* goods = addGoods();
        goods->showGoods2(index);
        host_->addChild(goods, 10);
        EXPECT_EQ(pictureOf(goods->getGoodsSprite()), "1.png") << "the layout's picture is left as it is";
    }
    EXPECT_EQ(stocks(), kStart);
    EXPECT_TRUE(sentEvents().empty());
}

TEST_F(GoodsDisplay, BookingADailyRewardWithoutShowingIt) {
    setStocks(kStart);
    // The booking is a static call that needs no layer, and its result tells whether the index was
    // in the table.
    EXPECT_TRUE(ShowGoodsLayer::bookDailyReward(26));
    EXPECT_EQ(stocks(), (Stocks{25250, 1, 2, 3}));
    EXPECT_FALSE(ShowGoodsLayer::bookDailyReward(27));

    ShowGoodsLayer* goods = addGoods();
    // A second booking would show up as 50250 gold, so the unchanged 25250 proves that this call
    // only sets the picture.
    goods->showBookedGoods2(26);
    host_->addChild(goods, 10);
    EXPECT_EQ(stocks(), (Stocks{25250, 1, 2, 3})) << "showing a booked reward books nothing";
    EXPECT_EQ(pictureOf(goods->getGoodsSprite()), "11.png");
}

TEST_F(GoodsDisplay, ATapRemovesItAtOnce) {
    ShowGoodsLayer* goods = addGoods();
    goods->showGoods(4);
    host_->addChild(goods, 10);
    stepFrames(5);
    // The press alone leaves the layer in place. It goes on the release, within that call and with
    // no further frame.
    touchDown(engine::Vec2(100, 100));
    EXPECT_EQ(countChildren<ShowGoodsLayer>(host_), 1);
    touchUp(engine::Vec2(100, 100));
    EXPECT_EQ(countChildren<ShowGoodsLayer>(host_), 0);
}

TEST_F(GoodsDisplay, ItPopsUpAndRemovesItselfAfterItsAnimation) {
    ShowGoodsLayer* goods = addGoods();
    goods->showGoods2(0);
    host_->addChild(goods, 10);
    // The scaling is done on the sprite's parent, so that node has to be watched and not the
    // sprite.
    engine::Node* popUp = goods->getGoodsSprite()->getParent();
    EXPECT_EQ(popUp->getScale(), 0.0f);
    EXPECT_EQ(popUp->getPosition(), engine::Vec2(400, 640));
    // The checks fall at 0.8, 3.1 and 3.4 seconds after the start: fully grown by the first, still
    // there at the second and gone by the third. A change to the animation's length has to keep
    // its end between the last two.
    advanceSeconds(0.8f);
    EXPECT_FLOAT_EQ(popUp->getScale(), 1.0f);
    advanceSeconds(2.3f);
    EXPECT_EQ(countChildren<ShowGoodsLayer>(host_), 1);
    advanceSeconds(0.3f);
    EXPECT_EQ(countChildren<ShowGoodsLayer>(host_), 0);
}

}  // namespace
