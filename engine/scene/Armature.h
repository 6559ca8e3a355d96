// engine/scene/Armature.h -- a node that shows an armature's animations (sprite-frame sequences).
#pragma once

#include <memory>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/ArmatureAnimation.h"
#include "engine/scene/ArmatureDataManager.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite;

// Load the file first with ArmatureDataManager::instance().addArmatureFileInfo(file).
class Armature : public Node {
public:
    // An armature of a loaded file; never null. An unknown name is logged and gives an armature that shows
    // nothing (its animation calls are harmless), so a screen still builds.
    static Armature* create(const std::string& name);

    ArmatureAnimation* getAnimation() const { return animation_.get(); }
    // Null for an armature whose name was unknown.
    const ArmatureData* getArmatureData() const { return data_.get(); }
    // The picture node; its frame changes as the animation plays.
    Sprite* getDisplay() const { return display_; }

    void update(float dt) override;
    bool init() override;

protected:
    Armature() = default;
    template <typename T, typename... A> friend T* createNode(A&&...);

    friend class ArmatureAnimation;
    void showFrameNamed(const std::string& frameName);

    std::shared_ptr<const ArmatureData> data_;
    RefPtr<ArmatureAnimation> animation_;
    Sprite* display_ = nullptr;  // child
};

}  // namespace engine
