// engine/scene/Application.h -- the object the platform drives over the app's life.
#pragma once

namespace engine {

// Bits the drawing surface is asked for before it is made.
struct ContextAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8;
    int depth = 24, stencil = 8;
};

class Application {
public:
    virtual ~Application();
    static Application* instance();

    // Called by the platform in this order: context attributes before the surface exists,
    // launch finished once, then background and foreground any number of times.
    virtual void initContextAttributes() = 0;
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    static void setContextAttributes(const ContextAttributes& a);
    static ContextAttributes contextAttributes();

protected:
    Application();
};

}  // namespace engine
