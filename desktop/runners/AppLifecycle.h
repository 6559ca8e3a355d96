// desktop/AppLifecycle.h -- sends the app to the background and back once per change, whether
// the window, a script or both ask for it.
#pragma once

namespace engine {
class Application;
}

class AppLifecycle {
public:
    explicit AppLifecycle(engine::Application& app) : app_(app) {}

    // Runs the application's background call unless it is already in the background.
    void enterBackground();
    // Runs the foreground call unless it is already in the foreground.
    void enterForeground();

private:
    engine::Application& app_;
    bool inBackground_ = false;
};
