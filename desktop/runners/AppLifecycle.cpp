/*
 * Passes a switch on to the application only when it changes the state, setting the flag and
 * telling the recorder before the application's own call runs.
 */
#include "AppLifecycle.h"

#include "desktop/replay/ReplayRecorder.h"
#include "engine/scene/Application.h"

void AppLifecycle::enterBackground() {
    if (inBackground_) return;
    inBackground_ = true;
    ReplayRecorder::noteFocus(true);
    app_.applicationDidEnterBackground();
}

void AppLifecycle::enterForeground() {
    if (!inBackground_) return;
    inBackground_ = false;
    ReplayRecorder::noteFocus(false);
    app_.applicationWillEnterForeground();
}
