/*
 * Runs the game frame by frame and owns the change from one scene to the next. Each mainLoop call
 * feeds input, steps the scheduler and then the actions, advances a fade, applies a waiting scene
 * change, drains the autorelease pool and draws. Scene changes requested while a scene runs are
 * only recorded, in nextScene_ or fade_, and take effect at fixed points after the scheduler and
 * actions have stepped. The size methods map between design points, with y up, and frame pixels,
 * with y down.
 */
#include "engine/scene/Director.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/action/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/View.h"
#include "engine/schedule/Scheduler.h"

namespace engine {

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      eventDispatcher_(std::make_unique<EventDispatcher>()) {}

Director::~Director() = default;

void Director::setView(View* view) { view_ = view; }

void Director::setDesignResolutionSize(float w, float h, ResolutionPolicy policy) {
    designSize_ = Size(w, h);
    policy_ = policy;
}

Size Director::getFrameSize() const { return view_ ? view_->getFrameSize() : designSize_; }

// Cover takes the larger ratio, so the design fills the frame and is cropped; otherwise the
// smaller one fits it all in. A 960x640 design in a 1280x720 frame has ratios 1.333 and 1.125. An
// unset design size gives 1, which avoids a division by zero.
float Director::getContentScale() const {
    Size f = getFrameSize();
    if (designSize_.width <= 0 || designSize_.height <= 0) return 1.0f;
    float sx = f.width / designSize_.width, sy = f.height / designSize_.height;
    return policy_ == ResolutionPolicy::Cover ? std::max(sx, sy) : std::min(sx, sy);
}

Size Director::getVisibleSize() const {
    if (policy_ != ResolutionPolicy::Cover) return designSize_;
    Size f = getFrameSize();
    float scale = getContentScale();
    // With Cover, the 960x640 design in a 1280x720 frame has scale 1.333, so 960x540 points are
    // visible and getVisibleOrigin returns (0, 50).
    return Size(std::min(designSize_.width, f.width / scale), std::min(designSize_.height, f.height / scale));
}

Vec2 Director::getVisibleOrigin() const {
    Size v = getVisibleSize();
    return Vec2((designSize_.width - v.width) * 0.5f, (designSize_.height - v.height) * 0.5f);
}

// Inverse of designToFrame, so the two must change together. With scale 1.125 in that 1280x720
// frame, the side offset is 100 pixels, and pixel (100, 720) at the bottom left becomes design
// point (0, 0).
Vec2 Director::frameToDesign(const Vec2& px) const {
    Size f = getFrameSize();
    float scale = getContentScale();
    float offX = (f.width - designSize_.width * scale) * 0.5f;
    float offY = (f.height - designSize_.height * scale) * 0.5f;
    return Vec2((px.x - offX) / scale, ((f.height - px.y) - offY) / scale);
}

Vec2 Director::designToFrame(const Vec2& p) const {
    Size f = getFrameSize();
    float scale = getContentScale();
    float offX = (f.width - designSize_.width * scale) * 0.5f;
    float offY = (f.height - designSize_.height * scale) * 0.5f;
    return Vec2(p.x * scale + offX, f.height - (p.y * scale + offY));
}

Scene* Director::getRunningScene() const { return runningScene_.get(); }
bool Director::isInTransition() const { return fade_.active; }
bool Director::changePending() const { return fade_.active && !fade_.swapped; }

void Director::runWithScene(Scene* scene) {
    if (runningScene_) {
        replaceScene(scene);
        return;
    }
    runningScene_ = scene;
    if (scene) {
        scene->onEnter();
        scene->onEnterTransitionDidFinish();
    }
}

// Cleans up a scene that was waiting and will not be shown. A running scene is left alone, since
// it gets its cleanup after onExit.
void Director::drop(Scene* scene) {
    if (scene && !scene->isRunning()) scene->cleanup();
}

void Director::replaceScene(Scene* scene) {
    if (!runningScene_) {
        runWithScene(scene);
        return;
    }
    // The last request before the end of the frame wins, and the scene it displaces is dropped.
    // Passing null cancels a waiting change.
    if (nextScene_ && nextScene_.get() != scene) drop(nextScene_.get());
    nextScene_ = scene;
}

bool Director::replaceSceneWithFade(Scene* scene, float seconds) {
    if (!scene) return false;
    if (!runningScene_) {
        runWithScene(scene);
        return true;
    }
    // Until the swap, the fade under way keeps its scene and the newcomer is dropped. After the
    // swap a new fade may begin.
    if (changePending()) {
        if (scene != fade_.incoming.get()) drop(scene);
        return false;
    }
    fade_ = Fade();
    fade_.incoming = scene;
    // At least 2 frames, so that the halfway point where the scenes swap is frame 1 or later.
    fade_.totalFrames = std::max(2, Scheduler::secondsToFrames(seconds));
    fade_.active = true;
    return true;
}

bool Director::redirectPendingFade(Scene* scene) {
    if (!scene || !fade_.active || fade_.swapped) return false;
    if (fade_.incoming != scene) drop(fade_.incoming.get());
    fade_.incoming = scene;
    return true;
}

bool Director::changeSceneWithFade(const std::function<Scene*()>& build, float seconds) {
    // Checked before build runs, so no scene is built only to be refused.
    if (changePending()) return false;
    Scene* scene = build ? build() : nullptr;
    return scene && replaceSceneWithFade(scene, seconds);
}

void Director::setNextScene() {
    if (!nextScene_) return;
    RefPtr<Scene> next = nextScene_;
    nextScene_ = nullptr;
    if (runningScene_) {
        runningScene_->onExit();
        runningScene_->cleanup();
    }
    runningScene_ = next;  // the old scene is released here and destroyed unless held elsewhere
    next->onEnter();
    next->onEnterTransitionDidFinish();
}

int Director::addInputFeed(std::function<void()> feed) {
    inputFeeds_.emplace_back(++nextInputFeed_, std::move(feed));
    return nextInputFeed_;
}

void Director::removeInputFeed(int id) {
    for (auto it = inputFeeds_.begin(); it != inputFeeds_.end(); ++it)
        if (it->first == id) {
            inputFeeds_.erase(it);
            return;
        }
}

void Director::mainLoop() {
    // By index: a feed may add or remove feeds.
    for (std::size_t i = 0; i < inputFeeds_.size(); ++i) {
        // Runs a copy, because a feed that removes itself or adds another can destroy or move the
        // stored function during the call.
        std::function<void()> feed = inputFeeds_[i].second;
        feed();
    }
    // Input feeds run even while animation is stopped; stepping, scene changes and drawing do not.
    if (!animating_) return;
    if (frameStartHook_) frameStartHook_();
    TextureCache::instance().deliverCompleted();
    scheduler_->step();
    actionManager_->step();

    if (fade_.active) {
        ++fade_.elapsed;
        if (!fade_.swapped && fade_.elapsed >= fade_.totalFrames / 2) {
            // Set before the scene callbacks, so redirectPendingFade called from onExit is refused
            // instead of replacing a scene already being swapped in.
            fade_.swapped = true;
            RefPtr<Scene> incoming = fade_.incoming;
            if (runningScene_) {
                runningScene_->onExit();
                runningScene_->cleanup();
            }
            runningScene_ = incoming;
            incoming->onEnter();
        }
        if (fade_.elapsed >= fade_.totalFrames) {
            RefPtr<Scene> incoming = fade_.incoming;
            // Cleared before the callback, so that the scene can start another fade from it.
            fade_ = Fade();
            // A replaceScene during the second half may have put another scene on; the faded-in
            // one is then no longer running and gets no notice.
            if (incoming == runningScene_) incoming->onEnterTransitionDidFinish();
        }
    }
    setNextScene();
    // Drained after all stepping and scene changes, so objects autoreleased during the frame last
    // until this point.
    AutoreleasePool::instance().drain();
    ++totalFrames_;
    if (renderer_) drawScene();
}

void Director::setOverlay(Node* overlay) { overlay_ = overlay; }

void Director::drawScene() {
    if (!renderer_) return;
    const auto start = std::chrono::steady_clock::now();
    renderer_->beginFrame();
    if (runningScene_) {
        DrawContext root;
        runningScene_->visit(*renderer_, root);
    }
    if (fade_.active && fade_.totalFrames > 0) {
        float half = fade_.totalFrames / 2.0f;
        // Black rises to full at the swap and then falls. With 30 frames, elapsed 15 gives 1 and
        // elapsed 24 gives 0.4. With 31, the swap comes at 15 while half is 15.5, giving slightly
        // over 1, hence the clamp.
        float t = fade_.swapped ? 1.0f - (fade_.elapsed - half) / half : fade_.elapsed / half;
        t = std::min(1.0f, std::max(0.0f, t));
        Color4B black(0, 0, 0, static_cast<uint8_t>(std::lround(t * 255.0f)));
        // Three times the design size, centred on it, so the black also reaches beyond the
        // design's edges.
        Vec2 o(-designSize_.width, -designSize_.height);
        renderer_->drawQuad(nullptr, Rect(o.x, o.y, designSize_.width * 3, designSize_.height * 3), Rect(0, 0, 1, 1),
                            false, AffineTransform::identity(), black);
    }
    // Drawn after the black quad, so the overlay stays visible during a fade.
    if (overlay_) overlay_->visit(*renderer_, DrawContext());
    renderer_->endFrame();
    lastDrawSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Director::reset() {
    // After the swap the incoming scene is the running one, which is exited and cleaned up below.
    if (fade_.incoming && fade_.incoming != runningScene_) drop(fade_.incoming.get());
    drop(nextScene_.get());
    fade_ = Fade();
    overlay_ = nullptr;
    nextScene_ = nullptr;
    if (runningScene_) {
        runningScene_->onExit();
        runningScene_->cleanup();
        runningScene_ = nullptr;
    }
    AutoreleasePool::instance().drain();
    eventDispatcher_->removeAllEventListeners();
    actionManager_->removeAllActions();
    scheduler_->unscheduleAll();
    // A second drain catches whatever was autoreleased while listeners, actions and scheduled
    // calls were cleared. The view, design size and input feeds are kept.
    AutoreleasePool::instance().drain();
    animating_ = true;
    totalFrames_ = 0;
    frameStartHook_ = nullptr;
}

}  // namespace engine
