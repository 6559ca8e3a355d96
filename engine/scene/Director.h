// engine/scene/Director.h -- the frame loop, the screen's geometry and the running scene.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"

namespace engine {

class ActionManager;
class Node;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;
class View;

// How the design area maps onto the frame (the window or screen in pixels).
enum class ResolutionPolicy {
    // Scale uniformly by the larger ratio so the design area fills the frame; the overflow on
    // one axis is cut off.
    Cover,
    // Scale uniformly by the smaller ratio; bars on one axis.
    Contain,
};

class Director {
public:
    // The current engine context's (engine/Context.h).
    static Director& instance();
    ~Director();

    // ---- view and screen ------------------------------------------------------------------
    View* getView() const { return view_.get(); }
    void setView(View* view);
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return designSize_; }
    // The design-space size of the window (what the engine calls the window size).
    Size getWinSize() const { return designSize_; }
    // The part of the design area the frame shows, and where it starts.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    Size getFrameSize() const;
    // Pixels per design unit.
    float getContentScale() const;
    // Frame pixel -> design point (y up), and back.
    Vec2 frameToDesign(const Vec2& framePixel) const;
    Vec2 designToFrame(const Vec2& designPoint) const;
    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayStats() const { return displayStats_; }

    // ---- frame loop -----------------------------------------------------------------------
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    // One frame: input already queued is dispatched by the caller; then scheduler, actions,
    // scene swap, pool drain and drawing. Does nothing while the loop is stopped.
    void mainLoop();
    unsigned long long getTotalFrames() const { return totalFrames_; }
    float getDeltaTime() const { return 1.0f / 60.0f; }

    // ---- scenes ---------------------------------------------------------------------------
    void runWithScene(Scene* scene);
    // Swaps at the end of this frame; a second request in the same frame replaces the first,
    // which is cleaned up and dropped.
    void replaceScene(Scene* scene);
    // The new scene fades in from a colour over `seconds`; the old scene is destroyed at the swap.
    // A screen change under way (a fade before its swap: the screen that asked is still the one
    // showing) takes no second request: that scene is cleaned up (its actions and timers let go
    // of it, so it is freed with its listeners) and dropped, and false is returned. Once the new
    // screen is in, its own requests are taken.
    bool replaceSceneWithFade(Scene* scene, float seconds);
    // The same, but the scene is built only when the change can be taken, so a double tap on a
    // button that opens a screen builds it once.
    bool changeSceneWithFade(const std::function<Scene*()>& build, float seconds);
    // Puts `scene` in the place of the one a fade is bringing in, when its swap has not come yet
    // (that scene is dropped; the fade keeps its time), so that a program steering the start
    // (the desktop's --scene) can show another screen. False when no such fade is under way.
    bool redirectPendingFade(Scene* scene);
    Scene* getRunningScene() const;
    // True while a fade transition is under way.
    bool isInTransition() const;
    // True while a fade has not swapped its scene in yet: a new request would be refused.
    bool changePending() const;
    // Removes every scene and resets the loop (used between tests and at exit).
    void reset();

    Scheduler& getScheduler() { return *scheduler_; }
    ActionManager& getActionManager() { return *actionManager_; }
    EventDispatcher& getEventDispatcher() { return *eventDispatcher_; }

    // The drawing backend; null means draw nothing (headless without screenshots).
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* getRenderer() const { return renderer_; }
    // Draws the running scene into the renderer (also used for screenshots).
    void drawScene();

    // A node drawn over everything, the scene and its fade (the window's frame statistics): not
    // part of any scene and not reached by input. Null for none.
    void setOverlay(Node* overlay);
    Node* getOverlay() const { return overlay_.get(); }
    // Wall time of the last drawScene, in seconds (frame statistics).
    double getLastDrawSeconds() const { return lastDrawSeconds_; }

    // Hook run at the very start of each frame, before timers (the desktop program pumps input).
    void setFrameStartHook(std::function<void()> hook) { frameStartHook_ = std::move(hook); }
    // Feeds run first in every mainLoop call, in the order they were added, even while the loop
    // is stopped (a feed may start it again): where recorded input and the Java side's answers
    // come in, before the frame start hook. Returns an id for removeInputFeed.
    int addInputFeed(std::function<void()> feed);
    void removeInputFeed(int id);

private:
    Director();
    friend class Context;
    void setNextScene();
    // A scene that will never show: its tree's actions and timers are stopped, so nothing keeps
    // it (or its listeners) alive once its last owner lets go.
    static void drop(Scene* scene);

    RefPtr<View> view_;
    Size designSize_{800, 1280};
    ResolutionPolicy policy_ = ResolutionPolicy::Cover;
    bool displayStats_ = true;
    double animationInterval_ = 1.0 / 60.0;
    bool animating_ = true;
    unsigned long long totalFrames_ = 0;

    RefPtr<Scene> runningScene_;
    RefPtr<Node> overlay_;
    double lastDrawSeconds_ = 0;
    RefPtr<Scene> nextScene_;
    // The fade between scenes: the old scene darkens to black, is swapped out (and destroyed) at
    // the midpoint, and the new one brightens from black.
    struct Fade {
        RefPtr<Scene> incoming;
        int totalFrames = 0;
        int elapsed = 0;
        bool swapped = false;
        bool active = false;
    };
    Fade fade_;

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> eventDispatcher_;
    Renderer* renderer_ = nullptr;
    std::function<void()> frameStartHook_;
    std::vector<std::pair<int, std::function<void()>>> inputFeeds_;
    int nextInputFeed_ = 0;
};

}  // namespace engine
