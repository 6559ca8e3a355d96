/*
 * Turns the script commands due at a frame into calls on the input dispatcher and the app
 * lifecycle, in the order the script hands them over; screenshots are only collected, since the
 * frame is not drawn yet.
 */
#include "ScriptPlayer.h"

#include "AppLifecycle.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"

using engine::Director;
using engine::EventDispatcher;
using engine::KeyCode;
using engine::Vec2;

std::vector<std::string> ScriptPlayer::applyFrame(long frame) {
    std::vector<std::string> screenshots;
    EventDispatcher& input = Director::instance().getEventDispatcher();
    for (const ScriptCommand& c : script_.takeCommandsFor(frame)) {
        using Kind = ScriptCommand::Kind;
        switch (c.kind) {
        // Scripted touches all use id 0, the same id the window's mouse and finger input uses.
        case Kind::Down: input.touchBegan(0, Vec2(c.x, c.y)); break;
        case Kind::Move: input.touchMoved(0, Vec2(c.x, c.y)); break;
        case Kind::Up: input.touchEnded(0, Vec2(c.x, c.y)); break;
        case Kind::Back:
            // Press and release fall in the same frame, so the key is not left held.
            input.keyPressed(KeyCode::Back);
            input.keyReleased(KeyCode::Back);
            break;
        case Kind::Background: lifecycle_.enterBackground(); break;
        case Kind::Foreground: lifecycle_.enterForeground(); break;
        case Kind::Screenshot: screenshots.push_back(c.path); break;
        }
    }
    return screenshots;
}
