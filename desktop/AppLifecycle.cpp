/*
 * Both calls flip the shared flag before telling the application, so a repeated request, even from
 * inside that call, returns early.
 */
#include "AppLifecycle.h"

#include "engine/scene/Application.h"

void AppLifecycle::enterBackground() {
    if (inBackground_) return;
    inBackground_ = true;
    app_.applicationDidEnterBackground();
}

void AppLifecycle::enterForeground() {
    if (!inBackground_) return;
    inBackground_ = false;
    app_.applicationWillEnterForeground();
}
