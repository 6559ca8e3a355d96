/*
 * Turns taps, drags and the back key into events on the Director's dispatcher; all touches share
 * id 0, so a move or up continues the down before it.
 */
#include "BotFinger.h"

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace {
EventDispatcher& input() { return Director::instance().getEventDispatcher(); }
}  // namespace

void BotFinger::tap(const Vec2& p) {
    down(p);
    up(p);
}
void BotFinger::down(const Vec2& p) { input().touchBegan(0, p); }
void BotFinger::move(const Vec2& p) { input().touchMoved(0, p); }
void BotFinger::up(const Vec2& p) { input().touchEnded(0, p); }
void BotFinger::back() {
    input().keyPressed(KeyCode::Back);
    input().keyReleased(KeyCode::Back);
}
