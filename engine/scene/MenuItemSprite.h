// engine/scene/MenuItemSprite.h -- a menu item shown by pictures: normal, pressed, disabled.
#pragma once

#include <string>

#include "engine/scene/MenuItem.h"

namespace engine {

class Sprite;

class MenuItemSprite : public MenuItem {
public:
    // The pictures become children of the item; selected and disabled may be null (the normal
    // picture then stands in). The item's size is the normal picture's.
    static MenuItemSprite* create(Node* normal, Node* selected, const Callback& callback, Node* disabled = nullptr);
    // Pictures from sprite-frame names in the cache; "" for no selected picture.
    static MenuItemSprite* createWithSpriteFrameNames(const std::string& normal, const std::string& selected,
                                                      const Callback& callback);

    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return selectedImage_; }
    Node* getDisabledImage() const { return disabled_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    MenuItemSprite() = default;
    template <typename T, typename... A> friend T* createNode(A&&...);

    void adopt(Node* image);
    void updateLook();

    // Children of this item (owned by the tree).
    Node* normal_ = nullptr;
    Node* selectedImage_ = nullptr;
    Node* disabled_ = nullptr;
};

}  // namespace engine
