#include "RandomActions.h"

#include "BotFinger.h"
#include "BotVision.h"
#include "engine/scene/Node.h"
#include "engine/ui/LayoutHelper.h"
#include "play/PlayScene.h"
#include "replay/ReplayRecorder.h"
#include "state/StoreKeys.h"
#include "state/StoredState.h"

using namespace engine;

namespace {

Vec2 centreOf(const Node* node) {
    const Size size = node->getContentSize();
    return node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
}

Node* sceneChild(const PlayScene& scene, const char* name) {
    return scene.getParent() ? scene.getParent()->getChildByName(name) : nullptr;
}

}  // namespace

bool RandomActions::act(PlayScene& scene) {
    if (stocked_ != &scene) {
        // Something to press: a power-up of each kind, and the gold for one revive.
        stocked_ = &scene;
        // A replay of the run must find the same stock, so each value set is noted as an input.
        auto stock = [](const IntKey& key, int atLeast) {
            if (StoredState::get(key) >= atLeast) return;
            StoredState::set(key, atLeast);
            ReplayRecorder::noteStoreInt(key.name, atLeast);
        };
        for (const IntKey* power : {&StoreKeys::effChangeColor, &StoreKeys::effLightning, &StoreKeys::effFireball})
            stock(*power, 1);
        stock(StoreKeys::goldNum, PlayScene::kRevivePrice);
    }
    if (answerDialogs(scene)) return true;
    if (roll(oneIn_) != 0) return false;
    randomAction(scene);
    ++actions_;
    return true;
}

bool RandomActions::answerDialogs(PlayScene& scene) {
    if (Node* pause = sceneChild(scene, "GamePauseLayer")) {
        // A pause of a tenth of a second to two seconds, then resume.
        if (++pausedFrames_ < 6 + roll(120)) return true;
        pausedFrames_ = 0;
        if (Node* resume = pause->findDescendant("resume")) BotFinger::tap(centreOf(resume));
        ++actions_;
        return true;
    }
    pausedFrames_ = 0;
    if (Node* shop = scene.getChildByName("ShopLayer")) {
        if (roll(20) != 0) return true;
        if (Node* close = shop->findDescendant("Button_2")) BotFinger::tap(centreOf(close));
        ++actions_;
        return true;
    }
    if (Node* offer = scene.getChildByName("FuhuoLayer")) {
        if (roll(10) != 0) return true;
        const bool pay = roll(2) == 0 && StoredState::get(StoreKeys::goldNum) >= PlayScene::kRevivePrice;
        if (Node* button = offer->findDescendant(pay ? "Button_8" : "Button_7")) BotFinger::tap(centreOf(button));
        ++actions_;
        return true;
    }
    return false;
}

void RandomActions::randomAction(PlayScene& scene) {
    BotVision vision;
    const BotView view = vision.look(scene);
    const int kind = roll(100);
    if (kind < 40) {
        // A shot anywhere over the board.
        // One draw a statement: the order of a call's arguments differs between compilers, and
        // every build must draw alike (this is the order the desktop build has always drawn).
        const float y = static_cast<float>(250 + roll(900));
        const float x = static_cast<float>(60 + roll(680));
        const Vec2 board(x, y);
        BotFinger::tap(scene.convertToWorldSpace(board));
    } else if (kind < 50) {
        BotFinger::tap(scene.convertToWorldSpace(view.shooter));  // swap the two balls
    } else if (kind < 58) {
        if (!view.bases.empty())
            BotFinger::tap(scene.convertToWorldSpace(view.bases[roll(static_cast<int>(view.bases.size()))]));
    } else if (kind < 70) {
        if (!view.powerUps.empty()) BotFinger::tap(view.powerUps[roll(static_cast<int>(view.powerUps.size()))].touch);
    } else if (kind < 85) {
        if (Node* button = scene.findDescendant("pauseButton")) BotFinger::tap(centreOf(button));
    } else {
        BotFinger::back();
    }
}
