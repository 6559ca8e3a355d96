/*
 * Shows a dimmed prompt with two buttons, both of which lead through answer() to the
 * level-complete dialog for the level held in levelIndex. The yes button also sends the rating
 * event. The level has to be set before a button is pressed, because init() resets it to 0.
 */
#include "meta/GameRateLayer.h"

#include "dialogs/DialogWidgets.h"
#include "dialogs/GameSuccessLayer.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "play/PlayScene.h"
#include "social/UserAction.h"

bool GameRateLayer::asksAfter(int levelIndex, int stars) {
    // Index 14 passes (14 % 5 is 4), while 19 has the same remainder and is stopped by the bound.
    return levelIndex <= 14 && levelIndex % 5 == 4 && stars == 3;
}

GameRateLayer* GameRateLayer::create() { return engine::createNode<GameRateLayer>(); }

GameRateLayer::~GameRateLayer() = default;

bool GameRateLayer::init() {
    if (!Layer::init()) return false;
    levelIndex = 0;
    DialogWidgets::addDimLayer(this, 2.0f);
    engine::Node* root = DialogWidgets::addLayout(this, kLayoutFile);
    // Only the two buttons react: the prompt has no touch wall of its own.
    DialogWidgets::onTouchEnded(this, root, "Button_1", [this] { yesCallback(); });
    DialogWidgets::onTouchEnded(this, root, "Button_2", [this] { noCallback(); });
    return true;
}

void GameRateLayer::yesCallback() { answer(true); }

void GameRateLayer::noCallback() { answer(false); }

void GameRateLayer::answer(bool rateNow) {
    engine::Node* parent = getParent();
    if (!parent) return;  // a second answer after the prompt has gone does nothing
    // removeFromParent() may drop the last reference while this method is still running, so one is
    // held until it returns.
    engine::RefPtr<GameRateLayer> keep(this);
    if (GameSuccessLayer* success = GameSuccessLayer::create(levelIndex, PlayScene::inPlay())) {
        success->setPosition(0.0f, 0.0f);
        parent->addChild(success, 100);
    } else {
        engine::log("GameRateLayer: no play scene under the prompt; the level-complete dialog cannot open");
    }
    if (rateNow) addAdEvent(UA_RATING, "");
    removeFromParent();
}
