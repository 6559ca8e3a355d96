// The lesson overlay: a dark cover with a bright hole in the shape of the frame.
#include "play/ui/GuideLayer.h"

#include "dialogs/DialogWidgets.h"
#include "engine/action/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Director.h"
#include "play/PlayScene.h"

using namespace engine;

// The level index alone decides the lesson. Levels 4 and 6 show one without a gift and with kind
// 0; an index not listed gets the default Lesson, whose shown is false.
GuideLayer::Lesson GuideLayer::lessonFor(int levelIndex) {
    switch (levelIndex) {
        case 1:
            return {true, &StoreKeys::effChangeColor, PowerUp::kColourChange};
        case 2:
            return {true, &StoreKeys::effLightning, PowerUp::kLightning};
        case 3:
            return {true, &StoreKeys::effFireball, PowerUp::kFireball};
        case 4:
        case 6:
            return {true, nullptr, 0};
        default:
            return {};
    }
}

GuideLayer* GuideLayer::create() { return createNode<GuideLayer>(); }

bool GuideLayer::init() {
    if (!Layer::init()) return false;
    playScene = nullptr;
    const Size visible = Director::instance().getVisibleSize();

    hand = Sprite::create("shou.png");
    hand->setAnchorPoint(Vec2(0, 1));
    addChild(hand, 5);

    box = Sprite::create("box.png");
    box->setPosition(visible.width / 2, visible.height / 2 + 10);

    LayerColor* cover = LayerColor::create(Color4B(0, 0, 0, DialogWidgets::kDimAlpha));
    cover->setScale(2.0f);
    // The frame picture serves as the stencil. Inverting it draws the cover everywhere except
    // where the picture is more than half opaque, which leaves the hole.
    ClippingNode* clip = ClippingNode::create(box.get());
    clip->setAlphaThreshold(0.5f);
    clip->setInverted(true);
    clip->addChild(cover, 1);
    clip->setName("guideCover");
    addChild(clip);

    touchListener = EventListenerTouchOneByOne::create();
    touchListener->setSwallowTouches(true);
    touchListener->onTouchBegan = [this](Touch* t) { return onTouchBegan(t); };
    Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(touchListener, this);
    return true;
}

bool GuideLayer::onTouchBegan(Touch* touch) {
    // The frame has no parent but is positioned in this layer's coordinates, so the touch is
    // converted to them before the two are compared.
    const Vec2 p = convertToNodeSpace(touch->getLocation());
    if (!box->getBoundingBox().containsPoint(p)) return true;  // claimed and swallowed
    // Inside the frame: not claimed, so the same touch goes on to the control below.
    touchListener->setSwallowTouches(false);
    // The hold goes back before the layer leaves its parent. Removal can drop the last reference
    // to this object, so no member may be used after it.
    if (playScene) playScene->releasePlay(PlayScene::Hold::Lesson);
    removeFromParent();
    return false;
}

void GuideLayer::setBoxPosition(const Vec2& point) {
    box->setPosition(point + Vec2(0, 5));
    hand->setPosition(point + Vec2(20, -20));
    // An earlier loop has to end first, or a second call would leave two loops moving the hand at
    // once.
    hand->stopAllActions();
    // The two moves cancel out, so the hand never drifts. It starts at (20, -20) from the point,
    // and the first move brings its top left corner, the anchor, onto the point itself.
    hand->runAction(RepeatForever::create(
        Sequence::create({MoveBy::create(0.5f, Vec2(-20, 20)), MoveBy::create(0.5f, Vec2(20, -20))})));
}
