// engine/ui/LoadingBar.h -- a progress bar: shows the left part of its picture, 0 to 100 percent.
#pragma once

#include <string>

#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

// Progress changes only what is drawn: the content size stays that of the full bar.
class LoadingBar : public Widget {
public:
    static LoadingBar* create();
    static LoadingBar* create(const std::string& name, TextureResType type = TextureResType::Local,
                              float percent = 0.0f);

    void loadTexture(const std::string& name, TextureResType type = TextureResType::Local);
    const Picture& getPicture() const { return picture_; }
    // Clamped to 0..100.
    void setPercent(float percent);
    float getPercent() const { return percent_; }

    void setContentSize(const Size& size) override;
    void draw(Renderer& renderer, const DrawContext& context) override;
    bool init() override;

protected:
    LoadingBar() = default;
    template <typename T, typename... A> friend T* ::engine::createNode(A&&...);

    Picture picture_;
    // setPercent keeps this within 0..100. Plain create() leaves the bar full, while the overload
    // taking a name starts it at 0 unless told otherwise.
    float percent_ = 100.0f;
    // Stays set after the first setContentSize call, so later pictures are stretched to that size.
    bool sizeSetByHand_ = false;
};

}  // namespace ui
}  // namespace engine
