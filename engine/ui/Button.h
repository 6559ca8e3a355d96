// engine/ui/Button.h -- a pressable picture with normal, pressed and disabled looks and a title.
#pragma once

#include <string>

#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

class Text;

class Button : public Widget {
public:
    // Pictures are file names (Local) or sprite-frame names (Plist); empty names are allowed.
    static Button* create();
    static Button* create(const std::string& normal, const std::string& pressed = "", const std::string& disabled = "",
                          TextureResType type = TextureResType::Local);

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled = "",
                      TextureResType type = TextureResType::Local);
    void loadTextureNormal(const std::string& name, TextureResType type = TextureResType::Local);
    void loadTexturePressed(const std::string& name, TextureResType type = TextureResType::Local);
    void loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::Local);
    const Picture& getNormalPicture() const { return normal_; }
    const Picture& getPressedPicture() const { return pressed_; }
    const Picture& getDisabledPicture() const { return disabled_; }

    // Without a pressed picture the press look is the normal one, a little darker; with zoom on,
    // the button also grows by zoomScale while pressed.
    void setPressedActionEnabled(bool on) { zoomOnPress_ = on; }
    void setZoomScale(float scale) { zoomScale_ = scale; }

    // An optional title drawn centred on the button.
    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleFontName(const std::string& font);
    void setTitleFontSize(float size);
    void setTitleColor(const Color3B& color);
    Text* getTitleRenderer() const { return title_; }

    // The size follows the normal picture unless it was set by hand.
    void setContentSize(const Size& size) override;
    void ignoreContentAdaptWithSize(bool ignore);

    void draw(Renderer& renderer, const DrawContext& context) override;
    bool init() override;

protected:
    Button() = default;
    template <typename T, typename... A> friend T* ::engine::createNode(A&&...);

    void onPressStateChanged() override;
    void adaptSize();
    void ensureTitle();
    void centreTitle();

    Picture normal_, pressed_, disabled_;
    bool sizeSetByHand_ = false;
    bool zoomOnPress_ = false;
    float zoomScale_ = 0.1f;
    float scaleBeforePress_X_ = 1.0f, scaleBeforePress_Y_ = 1.0f;
    Text* title_ = nullptr;  // a child; null until a title is set
};

}  // namespace ui
}  // namespace engine
