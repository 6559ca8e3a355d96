#include "engine/scene/Armature.h"

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

namespace engine {

bool Armature::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    display_ = Sprite::create();
    addChild(display_);
    animation_ = ArmatureAnimation::create(this);
    scheduleUpdate();
    return true;
}

Armature* Armature::create(const std::string& name) {
    Armature* a = createNode<Armature>();
    a->setName(name);
    a->data_ = ArmatureDataManager::instance().getArmatureData(name);
    if (!a->data_) log("Armature: no armature named %s is loaded", name.c_str());
    return a;
}

void Armature::showFrameNamed(const std::string& frameName) {
    display_->setSpriteFrame(frameName);
    // The armature's box is the picture's, centred on the armature's origin like the picture.
    const Size s = display_->getContentSize();
    setContentSize(s);
    display_->setPosition(Vec2(s.width / 2, s.height / 2));
}

void Armature::update(float) {
    // The callback of a finished animation may remove this armature.
    RefPtr<Armature> keep(this);
    animation_->step();
}

}  // namespace engine
