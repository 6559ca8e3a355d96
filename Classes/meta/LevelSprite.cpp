/*
 * Draws one level button on the map and turns a tap on it into the level's target dialog. It
 * starts with a lock and a number; setLevelOpen() swaps the lock for a picture and stars and only
 * then starts listening for touches, so a locked button does not react. The touch methods share
 * `moved`, which tells a tap from a drag of the map, and a tap hands the stored levelInfo to the
 * dialog.
 */
#include "meta/LevelSprite.h"

#include "app/SoundEffect.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "level/LevelInfo.h"
#include "play/CandyUtil.h"
#include "play/ui/TargetLayer.h"
#include "state/StoredState.h"

using namespace engine;

namespace {
constexpr const char* kNumberFont = "font/gold_font.fnt";
constexpr float kStarY = -50.0f;
constexpr float kStarX = -45.0f;
// Button, scroll content, scroll view, map root, map layer.
constexpr int kMapLayerDepth = 4;
}  // namespace

LevelSprite* LevelSprite::createLevel(int index) {
    LevelSprite* button = createNode<LevelSprite>();
    if (button && !button->initWithIndex(index)) return nullptr;
    return button;
}

bool LevelSprite::init() { return Node::init(); }

bool LevelSprite::initWithIndex(int index) {
    levelIndex = index;
    addChild(Sprite::createWithSpriteFrameName("level_off.png"), 0, kLockTag);
    Label* number = Label::createWithBMFont(kNumberFont, CandyUtil::int2str(index + 1), TextHAlignment::Left);
    number->setPosition(-5, 25);
    number->setScale(0.6f);
    addChild(number, kNumberZOrder);
    return true;
}

std::string LevelSprite::pictureFrameFor(int index) {
    // Three levels in a row share a picture and four pictures repeat: indices 0 to 2 give 1, 9 to
    // 11 give 4, and 12 gives 1 again.
    return "level_" + CandyUtil::int2str((index / 3) % 4 + 1) + ".png";
}

bool LevelSprite::setLevelOpen(const std::string& info) {
    // A call on an open button changes nothing, so it does not get a second picture or listener.
    if (isOpen()) return true;
    if (!LevelInfo::parse(info).isComplete()) {
        engine::log("level %d: its level information \"%s\" lacks fields; the button stays locked", levelIndex + 1,
                    info.c_str());
        return false;
    }
    levelInfo = info;
    removeChildByTag(kLockTag, true);
    levelPicture_ = Sprite::createWithSpriteFrameName(pictureFrameFor(levelIndex));
    addChild(levelPicture_, 0);
    initStar();

    moved = false;
    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(false);  // the scroll view must still see the drag
    listener_->onTouchBegan = [this](Touch* t) { return onTouchBegan(t); };
    listener_->onTouchMoved = [this](Touch* t) { onTouchMoved(t); };
    listener_->onTouchEnded = [this](Touch* t) { onTouchEnded(t); };
    Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_.get(), this);
    return true;
}

void LevelSprite::initStar() {
    const int stars = StoredState::get(StoreKeys::levelStar(levelIndex));
    float width = 0.0f;
    for (int i = 0; i < 3; ++i) {
        Sprite* empty = Sprite::createWithSpriteFrameName("level_star2.png");
        if (i == 0) width = empty->getContentSize().width;
        empty->setPosition(i * width + kStarX, kStarY);
        addChild(empty);
    }
    // Added after the empty stars and at the same places, so these are drawn over them. A stored
    // count above 3 shows as 3.
    for (int i = 0; i < 3 && i < stars; ++i) {
        Sprite* earned = Sprite::createWithSpriteFrameName("level_star1.png");
        earned->setPosition(i * width + kStarX, kStarY);
        addChild(earned);
    }
}

bool LevelSprite::onTouchBegan(Touch* touch) {
    if (!levelPicture_) return false;
    // The picture is a child, so its box is in this node's space and the touch must be brought
    // there first.
    const Vec2 p = convertToNodeSpace(touch->getLocation());
    if (!levelPicture_->getBoundingBox().containsPoint(p)) return false;
    levelPicture_->setOpacity(kPressedOpacity);
    return true;
}

void LevelSprite::onTouchMoved(Touch* touch) {
    if (touch->getId() != 0) return;
    // This is the step of one move, not the whole distance dragged.
    const float dy = touch->getDelta().y;
    if (dy >= kDragStep || dy <= -kDragStep) moved = true;
}

void LevelSprite::onTouchEnded(Touch* touch) {
    (void)touch;
    if (moved) {
        levelPicture_->setOpacity(255);
        moved = false;
        return;
    }
    SoundEffect::play("sound/click.mp3");
    levelPicture_->runAction(Sequence::create({ScaleTo::create(0.2f, 1.1f), ScaleTo::create(0.2f, 1.0f)}));

    // Added to the map layer, the dialog neither scrolls with the content nor takes the map root's
    // scale.
    Node* mapLayer = this;
    for (int i = 0; i < kMapLayerDepth && mapLayer; ++i) mapLayer = mapLayer->getParent();
    if (!mapLayer) return;
    if (TargetLayer* dialog = TargetLayer::create(levelInfo)) mapLayer->addChild(dialog, kTargetDialogZOrder);
}
