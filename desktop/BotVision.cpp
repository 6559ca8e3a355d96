/*
 * Copies what a bot needs to know about the running level out of the scene into one BotView: path,
 * ball chain, shooter, power-up buttons, goals and bonus item. The view is built afresh on each
 * call; what lasts between calls is previous_, the balls and path positions seen last time. Speeds
 * come from comparing the two, so a ball met for the first time gets no measured speed. Parts of
 * the scene that may be absent are tested before use, and their fields then keep the defaults of
 * BotView.
 */
#include "BotVision.h"

#include "level/MapUtils.h"
#include "play/PlayScene.h"

using namespace engine;

BotView BotVision::look(const PlayScene& scene) {
    const PlayView state = scene.view();
    BotView view;
    view.pathCount = static_cast<int>(state.board.pathPoints.size());
    view.spacing = state.board.ballSpacing;
    view.path = &state.board.pathPoints;
    view.introRunning = state.holds.introRunning;
    view.playArea = Rect(0, 0, state.board.visibleOrigin.x + state.board.visibleSize.width,
                         state.board.visibleOrigin.y + state.board.visibleSize.height);
    std::vector<Seen> seen;
    seen.reserve(state.chain.balls.size());
    view.chain.reserve(state.chain.balls.size());
    // The chain keeps its order from frame to frame, so the search for a ball's last place
    // starts just after the previous ball's.
    size_t hint = 0;
    for (const auto& ball : state.chain.balls) {
        BotChainBall b;
        b.color = ball->getBallColor();
        b.pathPos = ball->getPos();
        b.board = ball->getPosition();
        // The search runs in a circle from hint, so a ball that kept its place is found at the
        // first step, and a new ball costs one pass over the whole list. With previous_ empty the
        // body does not run, which also keeps the modulo from dividing by zero.
        for (size_t k = 0; k < previous_.size(); ++k) {
            const size_t j = (hint + k) % previous_.size();
            if (previous_[j].ball != ball.get()) continue;
            // Path positions moved since the last call, not per second: 120 then and 123 now gives
            // 3.
            b.speed = static_cast<float>(b.pathPos - previous_[j].pathPos);
            hint = j + 1;
            break;
        }
        seen.push_back({ball.get(), b.pathPos});
        view.chain.push_back(b);
    }
    // Replaced only after the loop, since every lookup above needs the old positions.
    previous_ = std::move(seen);

    for (const auto& base : state.board.shooterBases) {
        view.bases.push_back(base->getPosition());
        view.baseBoxes.push_back(base->getBoundingBox());
    }
    if (Flog* flog = scene.getFlog()) {
        view.shooter = flog->getPosition();
        view.canShoot = flog->getCanShoot();
        if (Ball* b = flog->getCurBallNode()) view.loadedColor = b->getBallColor();
        if (Ball* b = flog->getNextBallNode()) view.nextColor = b->getBallColor();
    }
    view.shotsInFlight = !state.shots.flyingBalls.empty() || !state.shots.insertingBalls.empty();
    view.gapsClosing = !state.chain.attractedBalls.empty() || !state.chain.attractedBalls2.empty();

    if (PlayLayer* display = scene.getPlayLayer()) {
        view.gold = display->getGold();
        Node* buttons[] = {display->getEffCcBtn(), display->getEffLnBtn(), display->getEffFbBtn()};
        // The place in buttons fixes the kind: entry 0 is kind 1, and getStock takes the same
        // number, so the array's order matters.
        for (int i = 0; i < 3; ++i) {
            BotPowerUpButton button;
            button.kind = i + 1;
            button.stock = display->getStock(i + 1);
            if (Node* node = buttons[i]) {
                const Rect box = node->getBoundingBox();
                Node* parent = node->getParent();
                const Vec2 centre(box.midX(), box.midY());
                button.screen = parent ? parent->convertToWorldSpace(centre) : centre;
                // The game shifts the touch down by the top panel's offset and compares it with
                // the box as laid out, so the finger goes that far above the laid-out centre.
                const float s = MapUtils::getScale();
                // With a visible height of 1280 and a scale of 0.9 the offset is 1280 x 0.1 x 0.5
                // = 64; at scale 1 it is 0.
                button.touch = Vec2(centre.x, centre.y + state.board.visibleSize.height * (1 - s) * 0.5f);
                button.visible = node->isVisible();
            }
            view.powerUps.push_back(button);
        }
    }
    view.jewelKind = state.goals.jewelKind;
    view.jewelTarget = state.goals.targetJewels;
    view.jewels = scene.getPlayLayer() ? scene.getJewelNum() : 0;
    // The item itself is tested too, because its box is read through it below.
    view.bonusShown = state.powerUps.effectItemShown && state.powerUps.effectItem;
    if (view.bonusShown) {
        view.bonusKind = state.powerUps.effectItemType;
        view.bonusBox = state.powerUps.effectItem->getBoundingBox();
    }
    view.laserOn = state.powerUps.laserOn;
    return view;
}
