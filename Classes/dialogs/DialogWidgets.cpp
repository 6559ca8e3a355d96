/*
 * Static helpers that load a dialog's layout, block touches beneath it and reach its widgets by
 * path. The root returned by addLayout is what the path-taking helpers search, so a dialog loads
 * its layout first and then wires buttons and fills in labels. Nothing is stored between calls;
 * the node tree holds all the state. A path that leads to no node or to a node of another type
 * gives a null cast, so a layout without some widget still makes a usable dialog.
 */
#include "dialogs/DialogWidgets.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutHelper.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Timeline.h"
#include "play/CandyUtil.h"
#include "play/CountText.h"

using engine::Node;
using engine::ui::Button;
using engine::ui::LayoutHelper;

Node* DialogWidgets::addLayout(Node* owner, const std::string& file) {
    Node* root = engine::ui::LayoutReader::createNode(file);
    owner->addChild(root);
    engine::ui::Timeline* timeline = engine::ui::LayoutReader::createTimeline(file);
    root->runAction(timeline);
    timeline->gotoFrameAndPlay(0, false);
    return root;
}

// Siblings with equal z-order are drawn in the order they were added, so this has to be called
// before addLayout for the dimming to lie behind the dialog's panel.
void DialogWidgets::addDimLayer(Node* owner, float scale) {
    engine::LayerColor* dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, kDimAlpha));
    dim->setScale(scale);
    dim->setName("dim");
    owner->addChild(dim);
}

void DialogWidgets::centreOnVisibleArea(Node* dialog) {
    Node* parent = dialog ? dialog->getParent() : nullptr;
    if (!parent) return;
    const engine::Director& director = engine::Director::instance();
    const engine::Vec2 origin = director.getVisibleOrigin();
    const engine::Size visible = director.getVisibleSize();
    const engine::Size size = dialog->getContentSize();
    // The middle of the content is taken in the dialog's own space and converted to world space,
    // which accounts for its scale and anchor.
    const engine::Vec2 now = dialog->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    const engine::Vec2 wanted = origin + engine::Vec2(visible.width / 2, visible.height / 2);
    // Both points go through the parent's space before subtracting, because positions are in
    // parent units: under a parent scaled 0.5, a gap of 200 world units becomes a move of 400.
    dialog->setPosition(dialog->getPosition() + parent->convertToNodeSpace(wanted) - parent->convertToNodeSpace(now));
}

void DialogWidgets::swallowAllTouches(Node* owner) {
    engine::EventListenerTouchOneByOne* wall = engine::EventListenerTouchOneByOne::create();
    wall->setSwallowTouches(true);
    // Swallowing applies to claimed touches, so returning true here is what makes the wall work.
    wall->onTouchBegan = [](engine::Touch*) { return true; };
    engine::Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(wall, owner);
}

Button* DialogWidgets::onTouchEnded(Node* owner, Node* root, const std::string& path, std::function<void()> action) {
    auto* button = dynamic_cast<Button*>(LayoutHelper::findByPath(root, path));
    if (!button) {
        engine::log("DialogWidgets: no button \"%s\" in the layout", path.c_str());
        return nullptr;
    }
    button->addTouchEventListener(
        [owner, action = std::move(action)](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
            // Feedback gets each touch phase, while the action below waits for Ended.
            CandyUtil::touchCallback(sender, type);
            if (type != engine::ui::Widget::TouchEventType::Ended) return;
            // Declared before the call so that it is released after action returns, even when
            // action removes owner from the tree.
            engine::RefPtr<Node> keep(owner);
            action();
        });
    return button;
}

void DialogWidgets::setText(Node* root, const std::string& path, const std::string& text) {
    if (auto* label = dynamic_cast<engine::Label*>(LayoutHelper::findByPath(root, path))) label->setString(text);
}

void DialogWidgets::setCount(Node* root, const std::string& path, long long value) {
    CountText::show(dynamic_cast<engine::Label*>(LayoutHelper::findByPath(root, path)), value);
}

void DialogWidgets::setFrame(Node* root, const std::string& path, const std::string& frameName) {
    Node* node = LayoutHelper::findByPath(root, path);
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) {
        sprite->setSpriteFrame(frameName);
    } else if (auto* image = dynamic_cast<engine::ui::ImageView*>(node)) {
        image->loadTexture(frameName, engine::ui::TextureResType::Plist);
    }
}

void DialogWidgets::setButtonFrames(Button* button, const std::string& frameName) {
    // Null is accepted so that the result of onTouchEnded can be passed on without a test.
    if (!button) return;
    button->loadTextureNormal(frameName, engine::ui::TextureResType::Plist);
    button->loadTexturePressed(frameName, engine::ui::TextureResType::Plist);
}
