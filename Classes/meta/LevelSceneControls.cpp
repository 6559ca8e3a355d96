// The map's buttons and back key, the once-a-day calendar check, and the entry that opens a level
// (with the panda's walk when it is new) and its target dialog.
#include "app/MenuScene.h"
#include "dialogs/DialogWidgets.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/io/StoreTransaction.h"
#include "engine/scene/Director.h"
#include "engine/ui/LayoutHelper.h"
#include "level/LevelInfo.h"
#include "level/XmlUtil.h"
#include "meta/LevelScene.h"
#include "meta/LivesLayer.h"
#include "meta/LivesUtil.h"
#include "meta/MetaDialogs.h"
#include "play/CandyUtil.h"
#include "play/ui/TargetLayer.h"
#include "state/DataUtil.h"
#include "state/StoredState.h"

using namespace engine;
using engine::ui::Widget;

namespace {
constexpr float kFadeSeconds = 1.0f;

// A name the layout lacks is skipped without a message. The listener keeps a bare pointer to the
// map, which relies on the buttons being below the map layer in the node tree.
void connect(Node* root, const char* name, LevelScene* map, void (LevelScene::*handler)(Ref*, Widget::TouchEventType)) {
    auto* button = root ? dynamic_cast<Widget*>(ui::LayoutHelper::findByPath(root, name)) : nullptr;
    if (!button) return;
    button->addTouchEventListener([map, handler](Ref* s, Widget::TouchEventType t) { (map->*handler)(s, t); });
}
}  // namespace

void LevelScene::connectControls() {
    // Both layouts use the names "Button_1" and "Button_2", so the root passed in decides which
    // button is meant.
    connect(topBar, "Button_1", this, &LevelScene::livesCallback);
    connect(topBar, "Button_2", this, &LevelScene::shopCallback);
    connect(mapRoot, "Button_1", this, &LevelScene::backCallback);
    connect(mapRoot, "Button_2", this, &LevelScene::rewardCallback);
    connect(mapRoot, "Button_3", this, &LevelScene::shopCallback);
    connect(mapRoot, "Button_4", this, &LevelScene::spinCallback);

    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [this](KeyCode key) { onKeyReleased(key); };
    Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);
}

void LevelScene::livesCallback(Ref* sender, Widget::TouchEventType type) {
    CandyUtil::touchCallback(sender, type);
    // touchCallback() gets every phase of the touch, but only its end acts here, and with full
    // lives the dialog does not open.
    if (type != Widget::TouchEventType::Ended || lives >= LivesUtil::kMaxLives) return;
    if (LivesLayer* dialog = LivesLayer::create()) {
        addChild(dialog, kDialogZOrder);
        dialog->setLevelScene(this);
    }
}

void LevelScene::shopCallback(Ref* sender, Widget::TouchEventType type) {
    CandyUtil::touchCallback(sender, type);
    if (type != Widget::TouchEventType::Ended) return;
    MetaDialogs::openShop(this, this);
}

void LevelScene::rewardCallback(Ref* sender, Widget::TouchEventType type) {
    CandyUtil::touchCallback(sender, type);
    if (type != Widget::TouchEventType::Ended) return;
    MetaDialogs::openRewardCalendar(this, false);
}

void LevelScene::spinCallback(Ref* sender, Widget::TouchEventType type) {
    CandyUtil::touchCallback(sender, type);
    if (type != Widget::TouchEventType::Ended) return;
    // Without a wheel scene the map stays, and the events below are sent either way.
    if (Scene* wheel = MetaDialogs::createWheelScene()) Director::instance().replaceSceneWithFade(wheel, kFadeSeconds);
    for (USER_ACTION a : {UA_HIDE_ADMOB_B, UA_HIDE_ADMOB_BP, UA_UNMAPPED_38, UA_SHOW_ADMOB_BM}) addAdEvent(a, "");
}

void LevelScene::backCallback(Ref* sender, Widget::TouchEventType type) {
    CandyUtil::touchCallback(sender, type);
    if (type != Widget::TouchEventType::Ended) return;
    Director::instance().replaceSceneWithFade(MenuScene::createScene(), kFadeSeconds);
    addAdEvent(UA_SHOW_ADMOB_I, "");
}

// Leaves for the menu as backCallback() does, but sends no event.
void LevelScene::onKeyReleased(KeyCode key) {
    if (key != KeyCode::Back) return;
    Director::instance().replaceSceneWithFade(MenuScene::createScene(), kFadeSeconds);
}

void LevelScene::dailyCheck() {
    // A difference of 0 or less, be it the same day or a clock set back, leaves the calendar
    // closed.
    if (DataUtil::diffDaysSince(StoredState::get(StoreKeys::rewardTime)) <= 0) return;
    // The day's prize, "record_id" (both booked by the calendar) and "reward_time" are one group.
    engine::StoreTransaction day;
    MetaDialogs::openRewardCalendar(this, true);
    DataUtil::recordTime(StoreKeys::rewardTime);
    // Last, so that the group takes in both what the calendar booked and the new time.
    day.commit();
}

bool LevelScene::init(int level, bool showTarget) {
    // mapRoot doubles as the mark that the plain init() has run; building the map twice would add
    // a second set of nodes.
    if (!mapRoot && !init()) return false;  // createSceneAndPlay has built the map already
    if (level < 0 || level >= kLevelCount) {
        engine::log("level map: level index %d is outside 0..%d; showing the map as stored", level, kLevelCount - 1);
        return true;
    }
    // After a win the store already holds `level`, but the plain init() has lowered
    // highestOpenLevel by one, so the walk still runs.
    if (highestOpenLevel < level) {
        openLevelWithWalk(level, showTarget);
        return true;
    }
    if (panda) {
        panda->runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create([this, level, showTarget]() {
                                               if (showTarget) openTargetDialog(level);
                                           })}));
    }
    return true;
}

void LevelScene::openLevelWithWalk(int level, bool showTarget) {
    // Recorded before the walk, so leaving the map while the panda is moving does not lose the
    // open level.
    StoredState::raise(StoreKeys::lockNum, level);
    highestOpenLevel = level;
    if (!panda || !scrollView) return;
    // The walk starts from the level before, wherever the panda stood. As long as highestOpenLevel
    // was not negative, level is at least 1 here and level - 1 is a valid index.
    panda->setPosition(levelPosition(level - 1) + Vec2(0, kPandaLift));

    // Brings the new level to where level 1 stands with the map scrolled to the bottom.
    Node* next = scrollView->getChildByName("level_" + CandyUtil::int2str(level % kLevelsPerBlock + 1));
    Node* first = scrollView->getChildByName("level_1");
    if (next && first) {
        // For index 20 both places are "level_1", so d is 10240 - 3840 = 6400, or 62.5 percent;
        // index 40 gives 2560, or 25 percent. The value falls as levels rise because 0 percent is
        // the top of the map.
        const double d = static_cast<double>(kScrollRange) - next->getPositionY() + first->getPositionY() -
                         (level / kLevelsPerBlock) * static_cast<double>(kBlockHeight);
        scrollView->jumpToPercentVertical(static_cast<float>(d / kScrollRange * 100.0));
    }

    // The steps run in order: the button opens only once the panda has arrived, and the dialog
    // follows 0.1 seconds later.
    panda->runAction(Sequence::create({
        DelayTime::create(1.0f),
        MoveTo::create(0.6f, levelPosition(level) + Vec2(0, kPandaLift)),
        CallFunc::create([this, level]() {
            std::string info;
            XmlUtil::LevelInfoStr(level + 1, info);
            if (LevelSprite* button = getLevelButton(level)) button->setLevelOpen(info);
        }),
        DelayTime::create(0.1f),
        CallFunc::create([this, level, showTarget]() {
            if (showTarget) openTargetDialog(level);
        }),
    }));
}

void LevelScene::openTargetDialog(int level) {
    std::string info;
    XmlUtil::LevelInfoStr(level + 1, info);
    // LevelInfoStr() leaves info untouched when the goals cannot be read, so the fields are
    // checked before a dialog is built from them.
    if (!LevelInfo::parse(info).isComplete()) {
        engine::log("level %d: its level information \"%s\" lacks fields; no target dialog", level + 1, info.c_str());
        return;
    }
    TargetLayer* dialog = TargetLayer::create(info);
    if (!dialog) return;
    addChild(dialog, kDialogZOrder);
    // Centred as the dialog a tap on a level button opens.
    DialogWidgets::centreOnVisibleArea(dialog);
}
