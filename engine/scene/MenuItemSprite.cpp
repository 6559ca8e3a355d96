/*
 * Shows a pressable item as one of up to three child nodes. The factory stores and adopts the
 * pictures; after that, each state change goes first to MenuItem, which records the flag, and then
 * to updateLook(), which picks a picture from the flags and hides the others.
 */
#include "engine/scene/MenuItemSprite.h"

#include "engine/scene/Sprite.h"

namespace engine {

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, const Callback& callback, Node* disabled) {
    MenuItemSprite* item = createNode<MenuItemSprite>();
    item->callback_ = callback;
    item->normal_ = normal;
    item->selectedImage_ = selected;
    item->disabled_ = disabled;
    item->adopt(normal);
    item->adopt(selected);
    item->adopt(disabled);
    // Without a normal picture the size keeps its default, and in the normal state nothing is
    // shown.
    if (normal) item->setContentSize(normal->getContentSize());
    item->updateLook();
    return item;
}

MenuItemSprite* MenuItemSprite::createWithSpriteFrameNames(const std::string& normal, const std::string& selected,
                                                           const Callback& callback) {
    Sprite* n = Sprite::createWithSpriteFrameName(normal);
    Sprite* s = selected.empty() ? nullptr : Sprite::createWithSpriteFrameName(selected);
    return create(n, s, callback);
}

void MenuItemSprite::adopt(Node* image) {
    if (!image) return;
    // The pictures fill the item's box from its corner.
    image->setAnchorPoint(Vec2(0, 0));
    image->setPosition(Vec2(0, 0));
    addChild(image);
}

// Disabled wins over pressed: an item disabled while selected_ is still true shows disabled_, or
// normal_ if there is none, but not the pressed picture.
void MenuItemSprite::updateLook() {
    Node* shown = normal_;
    if (!enabled_ && disabled_)
        shown = disabled_;
    else if (enabled_ && selected_ && selectedImage_)
        shown = selectedImage_;
    for (Node* image : {normal_, selectedImage_, disabled_})
        if (image) image->setVisible(image == shown);
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateLook();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateLook();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateLook();
}

}  // namespace engine
