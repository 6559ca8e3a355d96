/*
 * Shows one level's goals and turns a press of play into a spent life and a running level.
 * initWithInfo() parses the information string into goals before show() builds the picture from
 * them and connects the buttons. A press runs through play(), which counts the lives, and the
 * heart's flight to startLevel(), which works with the counts taken at the press. mayPlay is the
 * lock across these steps and is raised again when an attempt ends without a level.
 */
#include "play/ui/TargetLayer.h"

#include "app/AppDelegate.h"
#include "dialogs/DialogWidgets.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutHelper.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Timeline.h"
#include "level/LevelInfo.h"
#include "level/MapUtils.h"
#include "meta/LevelScene.h"
#include "meta/LivesLayer.h"
#include "meta/LivesUtil.h"
#include "play/CandyUtil.h"
#include "play/PlayScene.h"
#include "state/DataUtil.h"
#include "state/StoredState.h"

using namespace engine;
using engine::ui::Widget;

namespace {
// A null node or one that is not a Label is skipped, so show() can pass its lookups on unchecked.
void setText(Node* node, const std::string& text) {
    if (auto* label = dynamic_cast<Label*>(node)) label->setString(text);
}
}  // namespace

TargetLayer* TargetLayer::create(const std::string& info) {
    TargetLayer* layer = createNode<TargetLayer>();
    if (layer && !layer->initWithInfo(info)) return nullptr;
    return layer;
}

bool TargetLayer::initWithInfo(const std::string& info) {
    setScale(MapUtils::getScale());
    levelInfo = info;
    mayPlay = true;
    // LevelInfo reads a missing field as 0, so a short string cannot be read past its end.
    goals = LevelInfo::parse(info);
    show();

    if (StoredState::get(StoreKeys::lockNum) == 0) addAdEvent(UA_UM_FINISH_LEVEL, "0");
    for (USER_ACTION a : {UA_HIDE_ADMOB_B, UA_UNMAPPED_38, UA_HIDE_ADMOB_BP, UA_SHOW_ADMOB_BM}) addAdEvent(a, "");
    return true;
}

void TargetLayer::show() {
    LayerColor* dim = LayerColor::create(Color4B(0, 0, 0, DialogWidgets::kDimAlpha), AppDelegate::kDesignWidth,
                                         AppDelegate::kDesignHeight);
    dim->setScale(2.0f);
    addChild(dim);

    Node* root = ui::LayoutReader::createNode("Target.csb");
    addChild(root, 2, kLayoutTag);
    ui::Timeline* timeline = ui::LayoutReader::createTimeline("Target.csb");
    root->runAction(timeline);
    timeline->play(0, false);

    Node* panel = ui::LayoutHelper::findByPath(root, "Panel_1");
    if (!panel) return;
    Node* number = ui::LayoutHelper::findByPath(panel, "BitmapFontLabel_1");
    Node* goal = ui::LayoutHelper::findByPath(panel, "BitmapFontLabel_2");
    Node* time = ui::LayoutHelper::findByPath(panel, "BitmapFontLabel_3");
    Node* goalIcon = ui::LayoutHelper::findByPath(panel, "star_s");
    Node* timeIcon = ui::LayoutHelper::findByPath(panel, "time");

    setText(number, CandyUtil::int2str(goals.levelNumber));
    // Kind -1 marks a score level. Otherwise kind 3 with a target of 20, for example, gives
    // "jewel3.png" and "*20".
    if (goals.jewelKind == -1) {
        setText(goal, CandyUtil::int2str(goals.scoreTarget));
    } else {
        if (auto* icon = dynamic_cast<Sprite*>(goalIcon))
            icon->setSpriteFrame("jewel" + CandyUtil::int2str(goals.jewelKind) + ".png");
        setText(goal, "*" + CandyUtil::int2str(goals.jewelTarget));
    }

    // Without a time limit the goal's icon and text are lowered and resized: height 500 becomes
    // 455, at scale 1.2.
    if (goals.timeLimit < 1) {
        if (time) time->setVisible(false);
        if (timeIcon) timeIcon->setVisible(false);
        for (Node* n : {goalIcon, goal}) {
            if (!n) continue;
            n->setPositionY(n->getPositionY() - kUntimedDrop);
            n->setScale(kUntimedScale);
        }
    } else {
        setText(time, LivesUtil::formatCountdown(goals.timeLimit));
    }

    // Level numbers count from 1 but star keys from 0, so level 12 reads key 11. Two stars show
    // tags 37 and 38 and hide 39.
    const int stars = StoredState::get(StoreKeys::levelStar(goals.levelNumber - 1));
    for (int i = 0; i < 3; ++i) {
        Node* star = panel->getChildByTag(kFirstStarTag + i);
        if (star) star->setVisible(stars > i);
    }

    if (auto* playButton = dynamic_cast<ui::Widget*>(ui::LayoutHelper::findByPath(panel, "Button_1")))
        playButton->addTouchEventListener([this](Ref* s, Widget::TouchEventType t) { play(s, t); });
    if (auto* closeButton = dynamic_cast<ui::Widget*>(ui::LayoutHelper::findByPath(panel, "Button_2")))
        closeButton->addTouchEventListener([this](Ref* s, Widget::TouchEventType t) { close(s, t); });

    // Claims the touches that reach the layer itself, so that the map behind the dialog does not
    // react to them.
    auto* swallow = EventListenerTouchOneByOne::create();
    swallow->setSwallowTouches(true);
    swallow->onTouchBegan = [](Touch*) { return true; };
    Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(swallow, this);
}

void TargetLayer::play(Ref* sender, Widget::TouchEventType type) {
    CandyUtil::touchCallback(sender, type);
    if (type != Widget::TouchEventType::Ended) return;
    if (!mayPlay) return;
    // Lowered before the heart takes off, so a second press during the 0.7 second flight cannot
    // spend another life.
    mayPlay = false;

    const int storedCount = StoredState::get(StoreKeys::lifeCountElsewhere);
    const int livesNow = LivesUtil::livesFrom(storedCount, LivesUtil::elapsedSinceLifeTime());
    if (livesNow < 1) {
        if (LivesLayer* buy = LivesLayer::create()) {
            addChild(buy, kLivesDialogZOrder);
            buy->setLevelScene(dynamic_cast<LevelScene*>(getParent()));
        }
        mayPlay = true;
        return;
    }
    // A full stock starts its regeneration clock with this spend.
    if (livesNow >= LivesUtil::kMaxLives) DataUtil::recordLifeTime();

    Sprite* heart = Sprite::createWithSpriteFrameName("lv_life.png");
    heart->setPosition(96, 1244);
    addChild(heart, kHeartZOrder);
    heart->runAction(Sequence::create({
        MoveTo::create(0.4f, Vec2(467, 490)),
        ScaleTo::create(0.2f, 1.3f),
        ScaleTo::create(0.1f, 1.2f),
        CallFunc::create([this, livesNow, storedCount, heart]() {
            if (!startLevel(livesNow, storedCount)) {
                // This still runs inside the heart's own action sequence, so the removal is left
                // to the scheduler; keep holds the sprite alive until then.
                RefPtr<Sprite> keep(heart);
                scheduleOnce([keep](float) { keep->removeFromParent(); }, 0.0f, "dropHeart");
            }
        }),
    }));
}

bool TargetLayer::startLevel(int livesNow, int storedCount) {
    const bool wasFull = livesNow >= LivesUtil::kMaxLives;
    // Built before the life count is written, so a failure costs no life.
    Scene* level = PlayScene::createScene(goals.levelNumber - 1, levelInfo);
    if (!level) {
        // Nothing was spent; a full stock whose clock was just restarted stays full.
        engine::log("level %d could not be built; staying on the map", goals.levelNumber);
        // play() has already restarted the clock, so lives regained over time but not yet in the
        // stored count would be lost without this write.
        if (wasFull) StoredState::set(StoreKeys::lifeCount, LivesUtil::kMaxLives);
        mayPlay = true;
        return false;
    }
    Director::instance().replaceSceneWithFade(level, 1.0f);
    // Below full the clock runs on, so the life comes off the stored count: 2 stored and 1
    // regained make 3, and 1 stored and 1 regained leave 2. Storing livesNow - 1 would count the
    // regained life twice. From full, the clock has just been restarted.
    StoredState::set(StoreKeys::lifeCount, wasFull ? LivesUtil::kMaxLives - 1 : storedCount - 1);
    return true;
}

void TargetLayer::close(Ref* sender, Widget::TouchEventType type) {
    CandyUtil::touchCallback(sender, type);
    if (type != Widget::TouchEventType::Ended) return;
    // Comes last because the removal may destroy this layer.
    removeFromParentAndCleanup(true);
}
