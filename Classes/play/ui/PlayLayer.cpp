/*
 * Loads two panels, looks up their widgets by name and keeps the level's running numbers beside
 * them. Score and gold each exist twice, as the real value and as the value last counted to on the
 * label; per-frame ticks move the second towards the first. Gold and power-up stocks are written
 * to the stored state as soon as they are spent, while score and jewels stay in this object. The
 * three power-ups share one code path through a row that points at the stock, count label and
 * price tag of a kind.
 */
#include "play/ui/PlayLayer.h"

#include <algorithm>

#include "dialogs/PriceLabel.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LayoutHelper.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Timeline.h"
#include "level/LevelInfo.h"
#include "level/MapUtils.h"
#include "play/CandyUtil.h"
#include "state/Prices.h"
#include "state/StoredState.h"

using namespace engine;

namespace {

const IntKey& stockKeyOf(int kind) {
    if (kind == PlayLayer::kColorChange) return StoreKeys::effChangeColor;
    if (kind == PlayLayer::kLightning) return StoreKeys::effLightning;
    return StoreKeys::effFireball;
}

// The layouts are the game's own data; a widget that is missing leaves its pointer null and the
// display simply does not show that piece.
Label* labelIn(Node* panel, const char* name) {
    return dynamic_cast<Label*>(ui::LayoutHelper::childByName(panel, name));
}

void setText(Label* label, const std::string& text) {
    if (label) label->setString(text);
}

void setNodeVisible(Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

}  // namespace

int PlayLayer::priceOf(int kind) {
    if (kind == kColorChange) return Prices::kColourChange;
    if (kind == kLightning) return Prices::kLightning;
    return Prices::kFireball;
}

const char* PlayLayer::reportTextOf(int kind) {
    if (kind == kColorChange) return "eff_cc";
    if (kind == kLightning) return "eff_ln";
    return "eff_fb";
}

std::string PlayLayer::timeText(int seconds) {
    const int m = seconds / 60;
    const int r = seconds % 60;
    return "0" + CandyUtil::int2str(m) + (r > 9 ? ":" : ":0") + CandyUtil::int2str(r);
}

PlayLayer* PlayLayer::create(const std::string& info) {
    return engine::createNodeWith<PlayLayer>([&](PlayLayer& layer) { return layer.initWith(info); });
}

bool PlayLayer::initWith(const std::string& info) {
    if (!Layer::init()) return false;
    score = shownScore = jewelsCollected = 0;
    meterValue = 0.0f;
    const LevelInfo level = LevelInfo::parse(info);
    levelNumber = level.levelNumber;
    jewelKind = level.jewelKind;
    scoreTarget = CandyUtil::int2str(level.scoreTarget);
    jewelTarget = CandyUtil::int2str(level.jewelTarget);
    timeLimit = level.timeLimit;

    visibleSize = Director::instance().getVisibleSize();
    topPanel = ui::LayoutReader::createNode(kTopFile);
    topPanel->setPosition(0, MapUtils::getTopEdgeShift());
    addChild(topPanel, 10);

    Node* timeBox = ui::LayoutHelper::childByName(topPanel, "bg_target");
    // A limit below 1 means an untimed level. timeLabel then stays null, and later setTime calls
    // change nothing.
    if (timeLimit < 1) {
        setNodeVisible(timeBox, false);
    } else {
        timeLabel = timeBox ? labelIn(timeBox, "BitmapFontLabel_4") : nullptr;
        setTime(timeLimit);
    }

    setText(labelIn(topPanel, "BitmapFontLabel_2"), CandyUtil::int2str(levelNumber));
    scoreLabel = labelIn(topPanel, "BitmapFontLabel_1");
    // Kind -1 marks a level with a score target. The same label shows that target or the jewel
    // count, and jewelLabel is set only for jewels, so setJewel cannot overwrite a score target.
    if (jewelKind == -1) {
        setText(labelIn(topPanel, "BitmapFontLabel_3"), scoreTarget);
    } else {
        if (auto* star = dynamic_cast<Sprite*>(ui::LayoutHelper::childByName(topPanel, "star_s")))
            star->setSpriteFrame("jewel" + CandyUtil::int2str(jewelKind) + ".png");
        jewelLabel = labelIn(topPanel, "BitmapFontLabel_3");
        setText(jewelLabel, "0/" + jewelTarget);
    }

    progressBar = dynamic_cast<ui::LoadingBar*>(ui::LayoutHelper::childByName(topPanel, "LoadingBar_1"));
    setProgess(0);

    // Both values start equal, so updateGold has nothing to count until the balance changes.
    gold = shownGold = StoredState::get(StoreKeys::goldNum);
    goldLabel = labelIn(topPanel, "BitmapFontLabel_18");
    showGold(gold);
    if (Node* goldBox = ui::LayoutHelper::childByName(topPanel, "bg_gold")) {
        // The box widens for longer numbers, and the larger bound is tested first: 10000 gives 1.1
        // and 100000 gives 1.2. The width is chosen here once and does not follow later changes.
        if (gold > 99999)
            goldBox->setScale(1.2f, 1.0f);
        else if (gold > 9999)
            goldBox->setScale(1.1f, 1.0f);
    }

    // Builds the lower panel and loads the stocks, so effect() can be called once set-up is done.
    initEffect();
    schedule([this](float dt) { updateScore(dt); }, 0.0f, "updateScore");
    schedule([this](float dt) { updateGold(dt); }, 0.0f, "updateGold");

    addAdEvent(UA_UM_START_LEVEL, CandyUtil::int2str(levelNumber));
    for (USER_ACTION action : {UA_HIDE_ADMOB_B, UA_HIDE_ADMOB_BM, UA_HIDE_ADMOB_BP, UA_UNMAPPED_39})
        addAdEvent(action, "");
    return true;
}

void PlayLayer::initEffect() {
    downPanel = ui::LayoutReader::createNode(kDownFile);
    addChild(downPanel, 10);
    meterBar = dynamic_cast<ui::LoadingBar*>(ui::LayoutHelper::childByName(downPanel, "LoadingBar_2"));
    if (meterBar) meterBar->setPercent(0);
    meterLabel = labelIn(downPanel, "BitmapFontLabel_22");
    setText(meterLabel, "0");

    colorChangeButton = ui::LayoutHelper::childByName(downPanel, "eff_changecolor2");
    lightningButton = ui::LayoutHelper::childByName(downPanel, "eff_lightning2");
    fireballButton = ui::LayoutHelper::childByName(downPanel, "eff_fireball2");
    colorChangeCount = labelIn(downPanel, "colorfont");
    lightningCount = labelIn(downPanel, "lightfont");
    fireballCount = labelIn(downPanel, "firefont");
    colorChangePrice = ui::LayoutHelper::childByName(downPanel, "bg_gold_1");
    lightningPrice = ui::LayoutHelper::childByName(downPanel, "bg_gold_2");
    fireballPrice = ui::LayoutHelper::childByName(downPanel, "bg_gold_3");
    for (int kind : {kColorChange, kLightning, kFireball})
        PriceLabel::show(rowOf(kind).priceTag, priceOf(kind), kPriceOnTag, kPriceScale);
    // Comes last because it writes to the count labels and price tags looked up above.
    reSet();
}

// The row holds a pointer to the stock field itself, so a change made through it changes this
// layer. Labels and tags may be null when the layout lacks them.
PlayLayer::Row PlayLayer::rowOf(int kind) {
    if (kind == kColorChange) return {&colorChangeStock, colorChangeCount, colorChangePrice};
    if (kind == kLightning) return {&lightningStock, lightningCount, lightningPrice};
    return {&fireballStock, fireballCount, fireballPrice};
}

// rowOf is not const because it hands out a writable stock pointer. The cast is used for reading
// only.
int PlayLayer::getStock(int kind) const { return const_cast<PlayLayer*>(this)->rowOf(kind).stock[0]; }

// Count and price tag replace each other: a stock of 3 shows "*3" and hides the price, a stock of
// 0 does the reverse.
void PlayLayer::showStock(const Row& row) {
    if (*row.stock < 1) {
        // Back to the laid-out look: the price under the button.
        setNodeVisible(row.count, false);
        setNodeVisible(row.priceTag, true);
    } else {
        setNodeVisible(row.priceTag, false);
        setNodeVisible(row.count, true);
        setText(row.count, "*" + CandyUtil::int2str(*row.stock));
    }
}

// The stored numbers replace the ones in memory. No use is lost by that, since effect() stores the
// new stock each time it takes one.
void PlayLayer::reSet() {
    for (int kind : {kColorChange, kLightning, kFireball}) {
        const Row row = rowOf(kind);
        *row.stock = StoredState::get(stockKeyOf(kind));
        showStock(row);
    }
}

void PlayLayer::storeStock(int kind, int value) { StoredState::set(stockKeyOf(kind), value); }

int PlayLayer::effect(int kind) {
    const Row row = rowOf(kind);
    // Stock is used up before gold is considered, so a player who owns the power-up never pays for
    // it here.
    if (*row.stock >= 1) {
        *row.stock -= 1;
        showStock(row);
        storeStock(kind, *row.stock);
        return 1;
    }
    const int price = priceOf(kind);
    // A balance equal to the price is enough and leaves 0. The test comes before any change, so a
    // refusal leaves gold, label and stored state as they were.
    if (gold - price < 0) return 0;
    gold -= price;
    addAdEvent(UA_BUY_ITEM, reportTextOf(kind));
    // The label jumps to the new balance; shownGold stays, so the tick then counts it down.
    showGold(gold);
    StoredState::set(StoreKeys::goldNum, gold);
    return 1;
}

// The label is not touched here. shownGold now lies above gold, and updateGold counts it down over
// the next frames.
int PlayLayer::reduseGold(int amount) {
    if (gold - amount < 0) return 0;
    gold -= amount;
    StoredState::set(StoreKeys::goldNum, gold);
    return 1;
}

int PlayLayer::setGoldNum() {
    // shownGold keeps its old value, so gold added elsewhere is counted up on the label by
    // updateGold.
    gold = StoredState::get(StoreKeys::goldNum);
    return gold;
}

void PlayLayer::setScore(int delta) { score += delta; }

void PlayLayer::setJewel(int delta) {
    jewelsCollected += delta;
    setText(jewelLabel, CandyUtil::int2str(jewelsCollected) + "/" + jewelTarget);
}

void PlayLayer::setProgess(float percent) {
    if (progressBar) progressBar->setPercent(percent);
}

void PlayLayer::setPercentage(float percent) {
    meterValue = percent;
    if (meterBar) meterBar->setPercent(percent);
    // 100 percent divided by 12.5 makes eight steps, and the cast drops the fraction: 30 percent
    // is 2.4 steps and shows 2.
    setText(meterLabel, CandyUtil::int2str(static_cast<int>(percent / 12.5f)));
}

void PlayLayer::setTime(int seconds) { setText(timeLabel, timeText(seconds)); }

void PlayLayer::playAnima() {
    ui::Timeline* timeline = ui::LayoutReader::createTimeline(kTopFile);
    // Running actions on the panel end first, so a repeated call does not leave two timelines
    // driving the same widgets.
    topPanel->stopAllActions();
    topPanel->runAction(timeline);
    timeline->play(0, true);
}

void PlayLayer::showGold(int value) { setText(goldLabel, CandyUtil::int2str(value)); }

void PlayLayer::updateScore(float) {
    // The label only counts upwards, ten points a frame: a gain of 120 takes twelve frames.
    if (shownScore >= score) return;
    shownScore += 10;
    setText(scoreLabel, CandyUtil::int2str(shownScore));
}

void PlayLayer::updateGold(float) {
    // The last step stops on the balance: a step that passed it would be answered by one in the
    // other direction, and the label would swing around the balance for ever.
    if (gold < shownGold) {
        // Spending runs down by 25 a frame: from 1000 to a balance of 940 the label shows 975,
        // 950, 940.
        shownGold = std::max(gold, shownGold - 25);
    } else if (shownGold < gold) {
        // Income runs up faster, by 100 a frame: from 0 to 250 it shows 100, 200, 250.
        shownGold = std::min(gold, shownGold + 100);
    } else {
        return;
    }
    showGold(shownGold);
}
