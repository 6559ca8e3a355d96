/*
 * Lets a bot play whatever PlayScene is a direct child of the running scene. Before each frame the
 * level on screen is looked up, a new bot is made if it differs from the last one, the bot acts,
 * and a revive offer over the board is declined with a tap.
 */
#include "PageAutoplay.h"

#include <typeinfo>

#include "BotFinger.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "play/PlayScene.h"

using namespace engine;

namespace {

constexpr int kOverTheBoard = 10;  // z-order of what sits over the board (the revive offer)

PlayScene* levelOnScreen() {
    Scene* running = Director::instance().getRunningScene();
    if (!running) return nullptr;
    for (Node* node : running->getChildren())
        if (typeid(*node) == typeid(PlayScene)) return static_cast<PlayScene*>(node);
    return nullptr;
}

Node* reviveOffer(PlayScene& level) {
    for (Node* node : level.getChildren())
        if (node->getLocalZOrder() >= kOverTheBoard && node->getName() == "FuhuoLayer") return node;
    return nullptr;
}

Node* childNamed(Node* root, const std::string& name) {
    if (root->getName() == name) return root;
    for (Node* child : root->getChildren())
        if (Node* found = childNamed(child, name)) return found;
    return nullptr;
}

}  // namespace

PageAutoplay::PageAutoplay(const BotSkill& skill, long seed) : skill_(skill), seed_(seed) {}

PageAutoplay::~PageAutoplay() = default;

void PageAutoplay::beforeFrame() {
    PlayScene* level = levelOnScreen();
    // scene_ keeps a reference to its level, so a new level cannot turn up at the same address and
    // be taken for the old one. A changed level gets a fresh bot from the same skill and seed.
    if (level != scene_.get()) {
        scene_ = level;
        bot_.reset();
        if (level) {
            bot_ = std::make_unique<BotPlayer>(skill_, seed_);
            ++levelsSeen_;
        }
    }
    if (!level) return;
    bot_->act(*level);
    if (Node* offer = reviveOffer(*level)) {
        if (Node* decline = childNamed(offer, "Button_7")) {
            // The box is in the parent's coordinates, hence the conversion before the tap.
            const Rect box = decline->getBoundingBox();
            Node* parent = decline->getParent();
            const Vec2 centre(box.midX(), box.midY());
            BotFinger::tap(parent ? parent->convertToWorldSpace(centre) : centre);
        }
    }
}
