/*
 * Carries out the script commands due at a frame, in the order the script hands them over. Touches
 * and keys go to the event dispatcher, app switches to the lifecycle object and window actions to
 * the window, if one is set. Screenshots are only collected, since the frame has not been drawn
 * when this runs.
 */
#include "ScriptPlayer.h"

#include "AppLifecycle.h"
#include "ScriptWindow.h"
#include "engine/base/Log.h"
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
            case Kind::Down:
                // Down, Move and Up all use touch id 0, so a script plays a single finger.
                input.touchBegan(0, Vec2(c.x, c.y));
                break;
            case Kind::Move:
                input.touchMoved(0, Vec2(c.x, c.y));
                break;
            case Kind::Up:
                input.touchEnded(0, Vec2(c.x, c.y));
                break;
            case Kind::Back:
                // Press and release come together, so one Back command is a complete key stroke
                // within the frame and leaves no key held.
                input.keyPressed(KeyCode::Back);
                input.keyReleased(KeyCode::Back);
                break;
            case Kind::Background:
                lifecycle_.enterBackground();
                break;
            case Kind::Foreground:
                lifecycle_.enterForeground();
                break;
            case Kind::Screenshot:
                screenshots.push_back(c.path);
                break;
            case Kind::Tap:
            case Kind::Resize:
            case Kind::FullScreen:
                // The three window commands share this test for a missing window; after the log
                // line the rest of the frame's commands still run.
                if (!window_) {
                    engine::log("quorvel: frame %ld: no window to tap, resize or make full screen", c.frame);
                } else if (c.kind == Kind::Tap) {
                    window_->tap(c.x, c.y);
                } else if (c.kind == Kind::Resize) {
                    // A resize carries its width and height in x and y; the casts drop any
                    // fraction.
                    window_->resize(static_cast<int>(c.x), static_cast<int>(c.y));
                } else {
                    window_->toggleFullScreen();
                }
                break;
        }
    }
    return screenshots;
}
