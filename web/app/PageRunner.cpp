/*
 * Runs the game inside the browser's event loop. start() registers free callback functions that
 * get the runner as user data and pass it input, visibility changes and animation frames. Each
 * animation frame fits the canvas to the page, turns the real time passed into a number of 1/60 s
 * steps, and runs them through stepFrame(), which draws only the ones to be seen. Mouse and touch
 * both end in the pointer methods, which share one touch and convert CSS pixels to canvas pixels
 * to design coordinates. finish() is the single way out: once finished_ is set, no more frames are
 * stepped and no new touch begins.
 */
#include "PageRunner.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cxxabi.h>
#include <cmath>
#include <cstdio>
#include <typeinfo>

#include "AppLifecycle.h"
#include "BrowserStore.h"
#include "PageAutoplay.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/TextureCache.h"
#include "engine/render/webgl/WebGlRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LayoutHelper.h"
#include "play/PlayScene.h"
#include "state/StoreKeys.h"
#include "state/StoredState.h"

using namespace engine;

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kMostFramesPerCallback = 4;  // after a stall the game does not race to catch up
// Handed to preparePictures before each drawn step; 8 ms is about half of a 16.7 ms frame.
constexpr double kPictureBudgetSeconds = 0.008;
constexpr double kLevelTimingSeconds = 5.0;  // how long into a level its frames are timed
constexpr const char* kCanvas = "#canvas";

double nowSeconds() { return emscripten_get_now() / 1000.0; }

std::string typeName(const Node& node) {
    int status = 0;
    // __cxa_demangle returns a buffer from malloc that the caller must free. It returns null on
    // failure, when the raw type name is used instead and the free does nothing.
    char* readable = abi::__cxa_demangle(typeid(node).name(), nullptr, nullptr, &status);
    std::string out = status == 0 && readable ? readable : typeid(node).name();
    std::free(readable);
    return out;
}

// The screen on top: the running scene's last child that is a screen of the game (the scenes
// are plain Scene objects holding one layer each, dialogs added over it).
std::string screenName() {
    Scene* running = Director::instance().getRunningScene();
    if (!running || running->getChildren().empty()) return "";
    // Every child is listed in child order, so children of types A and B give "A,B". Callers must
    // search the string, not compare it whole, as noteScreen() does.
    std::string names;
    for (Node* child : running->getChildren()) names += (names.empty() ? "" : ",") + typeName(*child);
    return names;
}

// The first node named like the path's first part (depth first) that holds the rest of it.
Node* findPath(Node* root, const std::string& first, const std::string& rest) {
    if (root->getName() == first) {
        // A node with the right name but without the rest of the path does not end the search; its
        // children and later siblings are still tried.
        Node* found = rest.empty() ? root : ui::LayoutHelper::findByPath(root, rest);
        if (found) return found;
    }
    for (Node* child : root->getChildren())
        if (Node* found = findPath(child, first, rest)) return found;
    return nullptr;
}

// The game's own layers over a screen (the shop over the map, say): the screen's children whose
// type is one of the game's (the engine's types are in namespace engine).
std::string overScreen() {
    Scene* running = Director::instance().getRunningScene();
    std::string names;
    if (!running) return names;
    for (Node* screen : running->getChildren())
        for (Node* child : screen->getChildren()) {
            const std::string name = typeName(*child);
            // "engine::Node" is skipped and "PlayScene" is kept. A game type declared inside any
            // namespace, an anonymous one included, would be skipped too.
            if (name.find("::") == std::string::npos) names += (names.empty() ? "" : ",") + name;
        }
    return names;
}

Node* findOfType(Node* root, const std::string& type) {
    if (typeName(*root) == type) return root;
    for (Node* child : root->getChildren())
        if (Node* found = findOfType(child, type)) return found;
    return nullptr;
}

PageRunner& runnerOf(void* userData) { return *static_cast<PageRunner*>(userData); }

EM_BOOL onMouseDown(int, const EmscriptenMouseEvent* e, void* user) {
    if (e->button != 0) return EM_FALSE;
    runnerOf(user).pointerDown(static_cast<float>(e->clientX), static_cast<float>(e->clientY));
    return EM_TRUE;
}
// Move and up are listened for on the window, not the canvas, so a drag that leaves the canvas is
// still followed and its release still arrives. Returning EM_FALSE leaves the browser's own
// handling in place.
EM_BOOL onMouseMove(int, const EmscriptenMouseEvent* e, void* user) {
    runnerOf(user).pointerMove(static_cast<float>(e->clientX), static_cast<float>(e->clientY));
    return EM_FALSE;
}
EM_BOOL onMouseUp(int, const EmscriptenMouseEvent* e, void* user) {
    if (e->button != 0) return EM_FALSE;
    runnerOf(user).pointerUp(static_cast<float>(e->clientX), static_cast<float>(e->clientY));
    return EM_FALSE;
}

// One finger is the game's touch: the first down, followed until it lifts.
struct FingerState {
    bool down = false;
    long id = 0;
};
FingerState finger;

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    PageRunner& runner = runnerOf(user);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The event also lists fingers that are resting unchanged; only those that caused this
        // event count.
        if (!t.isChanged) continue;
        const float x = static_cast<float>(t.clientX), y = static_cast<float>(t.clientY);
        // A second finger is ignored while the first is down: its identifier differs from
        // finger.id, so it neither moves nor ends the game's touch.
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART && !finger.down) {
            finger.down = true;
            finger.id = t.identifier;
            runner.pointerDown(x, y);
        } else if (finger.down && t.identifier == finger.id) {
            if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
                runner.pointerMove(x, y);
            } else if (type == EMSCRIPTEN_EVENT_TOUCHEND) {
                finger.down = false;
                runner.pointerUp(x, y);
            } else if (type == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
                finger.down = false;
                runner.pointerCancel();
            }
        }
    }
    return EM_TRUE;  // no scrolling or zooming of the page under the game
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* user) {
    PageRunner& runner = runnerOf(user);
    const std::string key = e->key;
    const bool fullScreenKey = key == "F11" || (key == "Enter" && e->altKey);
    // Key repeat is left out so that a held Escape goes back once and a held F11 does not flip
    // full screen over and over.
    if (type == EMSCRIPTEN_EVENT_KEYDOWN && !e->repeat) {
        if (key == "Escape") {
            runner.back();
            return EM_TRUE;
        }
        if (fullScreenKey) {
            runner.toggleFullScreen();
            return EM_TRUE;
        }
        if (key == "F3") {
            runner.toggleStats();
            return EM_TRUE;
        }
    }
    // Repeats and releases of the game's keys are consumed as well, so the browser does not act on
    // them. Enter without Alt is passed on.
    return fullScreenKey || key == "Escape" || key == "F3" ? EM_TRUE : EM_FALSE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    runnerOf(user).pageHidden(e->hidden != 0);
    return EM_FALSE;
}

void animationFrame(void* user) { runnerOf(user).onAnimationFrame(); }

// clang-format off
EM_JS(void, pageMark, (const char* name), { performance.mark(UTF8ToString(name)); });
// The reason is stored on Module before the hook is called, so a page that set no hook can still
// read it later.
EM_JS(void, pageFinished, (const char* why), {
    Module.quorvelFinished = UTF8ToString(why);
    if (Module.onQuorvelFinished) Module.onQuorvelFinished(Module.quorvelFinished);
});
// A toggle: leaves full screen if any element has it, else asks for the whole page rather than the
// canvas alone. Browsers grant this only in answer to a user's action, and a refusal is just
// logged.
EM_JS(void, pageFullScreen, (), {
    if (document.fullscreenElement) { document.exitFullscreen(); return; }
    document.documentElement.requestFullscreen().catch(function (e) { console.log('full screen refused: ' + e); });
});
// clang-format on

}  // namespace

// Options and viewport are kept as the runner's own copies, while the renderer, the lifecycle and
// the autoplay bot are only referred to and must outlive the runner.
PageRunner::PageRunner(const Options& options, WebGlRenderer& renderer, AppLifecycle& lifecycle,
                       const GameViewport& viewport)
    : options_(options), renderer_(renderer), lifecycle_(lifecycle), viewport_(viewport) {
    stats_.setRendererName("webgl");
}

// Every callback receives this as a raw pointer, so the runner must stay alive at the same address
// for as long as the callbacks are registered.
void PageRunner::start() {
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, onMouseDown);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onMouseMove);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onMouseUp);
    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, onVisibility);
    syncCanvasSize();
    // A rate of 0 means the browser's requestAnimationFrame sets the pace; EM_FALSE makes the call
    // return instead of simulating an endless loop.
    emscripten_set_main_loop_arg(animationFrame, this, 0, EM_FALSE);
}

void PageRunner::syncCanvasSize() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    const double ratio = emscripten_get_device_pixel_ratio();
    const int width = static_cast<int>(std::lround(cssWidth * ratio));
    const int height = static_cast<int>(std::lround(cssHeight * ratio));
    // A canvas without a size yet, or a collapsed one, keeps the last good size; this also keeps
    // zero out of the viewport's scaling.
    if (width <= 0 || height <= 0) return;
    int canvasWidth = 0, canvasHeight = 0;
    emscripten_get_canvas_element_size(kCanvas, &canvasWidth, &canvasHeight);
    // Setting a canvas's size clears it even when the size is the same, so nothing is touched
    // unless something changed. The viewport is compared too, since it may start with a size other
    // than the canvas's.
    if (width == canvasWidth && height == canvasHeight && width == viewport_.windowWidth() &&
        height == viewport_.windowHeight())
        return;
    emscripten_set_canvas_element_size(kCanvas, width, height);
    viewport_.setWindowSize(width, height);
    // The area is read after setWindowSize so that the renderer gets the one for the new size.
    const GameViewport::Area& a = viewport_.area();
    renderer_.setFrameArea(a.x, a.y, a.width, a.height);
    viewport_.applyToView();
}

void PageRunner::onAnimationFrame() {
    if (finished_) return;
    syncCanvasSize();
    const double now = nowSeconds();
    // lastTime_ is 0 on the first call and after the page was hidden; one nominal frame is then
    // owed.
    double elapsed = lastTime_ > 0 ? now - lastTime_ : kFrameSeconds;
    lastTime_ = now;
    if (elapsed > 0.25) elapsed = kFrameSeconds;  // the page was away: start counting afresh
    const double speed = options_.speed > 0 ? options_.speed : 1.0;
    // Speed shortens the real time each step costs, not the step itself: at speed 2 a step falls
    // due every 8.3 ms.
    const double frameSeconds = kFrameSeconds / speed;
    owedSeconds_ += elapsed;
    // A quarter frame of slack: animation frames come at the screen's rate, with some jitter.
    int due = static_cast<int>((owedSeconds_ + 0.25 * frameSeconds) / frameSeconds);
    // On a 120 Hz screen at speed 1, the first 8.3 ms plus 4.2 ms of slack is under 16.7 ms, so
    // nothing is due and the time stays owed; the next callback brings it to 16.7 ms and one step
    // runs.
    if (due <= 0) return;
    // The slack can leave this slightly negative: a step taken after 16 ms leaves about -0.7 ms,
    // which the next callback makes up.
    owedSeconds_ -= due * frameSeconds;
    const int most = static_cast<int>(std::ceil(kMostFramesPerCallback * speed));
    // At speed 1 a stall of 0.2 s makes 12 steps due; 4 run and the remaining debt is dropped, so
    // the game slows down instead of falling further behind. At speed 3 the limit is 12.
    if (due > most) {
        due = most;
        owedSeconds_ = 0;
    }
    for (int i = 0; i < due && !finished_; ++i) {
        // Only the last frame of the callback is seen; the run's very last one always is.
        const bool last = options_.frames >= 0 && frame_ + 1 >= options_.frames;
        stepFrame(i == due - 1 || last);
    }
}

void PageRunner::stepFrame(bool draw) {
    Director& director = Director::instance();
    if (frame_ == 0) pageMark("quorvel-first-frame");
    if (options_.autoplay) options_.autoplay->beforeFrame();
    // Counts steps asked for, whether or not the director runs a frame in them; the frames option
    // is measured against this count.
    ++frame_;
    const unsigned long long before = director.getTotalFrames();
    const double start = nowSeconds();
    if (draw) renderer_.preparePictures(TextureCache::instance(), kPictureBudgetSeconds);
    // Steps that will not be seen run with no renderer set. It is put back right after mainLoop,
    // so outside a step the director has its renderer.
    director.setRenderer(draw ? &renderer_ : nullptr);
    director.mainLoop();
    director.setRenderer(&renderer_);
    const double seconds = nowSeconds() - start;
    // If the director's total did not move, no game frame ran, and the step is left out of both
    // the statistics and the level timing.
    if (director.getTotalFrames() != before) {
        if (draw) {
            stats_.add({seconds, director.getLastDrawSeconds(), 0, renderer_.submittedCallsThisFrame(),
                        renderer_.submittedTrianglesThisFrame()});
            // The text is renewed when the count is 1, 16, 31 and so on, about four times a second
            // at 60 drawn frames.
            if (overlay_.shown() && stats_.frames() % 15 == 1) overlay_.setText(stats_.overlayText());
        }
        timeLevelFrame(seconds);
    }
    noteScreen();
    if (options_.frames >= 0 && frame_ >= options_.frames) finish("frames");
    if (!finished_ && options_.quitRequested && options_.quitRequested()) finish("closed");
}

void PageRunner::timeLevelFrame(double seconds) {
    Scene* running = Director::instance().getRunningScene();
    const PlayScene* level = nullptr;
    if (running)
        for (Node* child : running->getChildren())
            if (typeid(*child) == typeid(PlayScene)) level = static_cast<const PlayScene*>(child);
    if (!level) return;
    // The pointer is only compared, never followed, so it may outlast its level. With no level on
    // screen the method has already returned, and the last level's figures stay readable.
    if (level != timedLevel_) {
        timedLevel_ = level;
        longestLevelFrame_ = 0;
        levelFramesTimed_ = 0;
    }
    // 5.0 * 60 gives 300 frames; later ones no longer change the longest time.
    if (levelFramesTimed_ >= static_cast<long>(kLevelTimingSeconds * 60)) return;
    ++levelFramesTimed_;
    if (seconds > longestLevelFrame_) longestLevelFrame_ = seconds;
}

void PageRunner::noteScreen() {
    if (menuMarked_) return;
    const std::string screen = screenName();
    if (screen.find("MenuScene") == std::string::npos) return;
    menuMarked_ = true;
    pageMark("quorvel-menu");
}

void PageRunner::finish(const char* why) {
    // Set first, because the loop in onAnimationFrame() may have more steps due in this same
    // callback and checks it before each one.
    finished_ = true;
    emscripten_cancel_main_loop();
    BrowserStore::closeAndSave();
    if (options_.stats) std::printf("%s\n", stats_.reportJson().c_str());
    log("quorvel: the run ends (%s) after %ld frames", why, frame_);
    pageFinished(why);
}

void PageRunner::back() {
    if (finished_) return;
    EventDispatcher& input = Director::instance().getEventDispatcher();
    // Press and release are sent together, as the back gesture has no separate release.
    input.keyPressed(KeyCode::Back);
    input.keyReleased(KeyCode::Back);
}

void PageRunner::pageHidden(bool hidden) {
    // A repeated report of the same state is dropped, so background and foreground calls
    // alternate.
    if (hidden == hidden_) return;
    hidden_ = hidden;
    if (hidden) {
        // The release may never reach a hidden page, so a touch in progress is cancelled first.
        // The store is flushed after enterBackground, so that changes pending from that call are
        // saved too.
        pointerCancel();
        lifecycle_.enterBackground();
        BrowserStore::closeAndSave();
    } else {
        lifecycle_.enterForeground();
        lastTime_ = 0;  // the time away is not owed to the game
        owedSeconds_ = 0;
    }
}

// With a canvas 400 CSS pixels wide and 800 pixels of its own, x = 100 becomes 200.
Vec2 PageRunner::toCanvas(float cssX, float cssY) const {
    double cssWidth = 1, cssHeight = 1;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    return Vec2(cssX * static_cast<float>(viewport_.windowWidth() / cssWidth),
                cssY * static_cast<float>(viewport_.windowHeight() / cssHeight));
}

void PageRunner::pointerDown(float x, float y) {
    // Mouse and finger share this one touch; whichever comes second is ignored until the first
    // ends.
    if (finished_ || touchDown_) return;
    const Vec2 p = toCanvas(x, y);
    if (!viewport_.contains(p.x, p.y)) return;  // the bars: no touch
    touchDown_ = true;
    Director::instance().getEventDispatcher().touchBegan(0, viewport_.windowToDesign(p.x, p.y));
}

void PageRunner::pointerMove(float x, float y) {
    // A press refused in the bars never set touchDown_, so its moves and release are dropped here
    // and in pointerUp(). A touch begun inside is followed even when it moves out over the bars.
    if (!touchDown_) return;
    const Vec2 p = toCanvas(x, y);
    Director::instance().getEventDispatcher().touchMoved(0, viewport_.windowToDesign(p.x, p.y));
}

void PageRunner::pointerUp(float x, float y) {
    if (!touchDown_) return;
    touchDown_ = false;
    const Vec2 p = toCanvas(x, y);
    Director::instance().getEventDispatcher().touchEnded(0, viewport_.windowToDesign(p.x, p.y));
}

void PageRunner::pointerCancel() {
    if (!touchDown_) return;
    touchDown_ = false;
    Director::instance().getEventDispatcher().touchCancelled(0);
}

void PageRunner::toggleFullScreen() { pageFullScreen(); }

std::string PageRunner::stateJson() const {
    const Director& director = Director::instance();
    char buf[320];
    std::snprintf(buf, sizeof buf,
                  "{\"frame\":%ld,\"gameFrames\":%llu,\"animating\":%s,\"hidden\":%s,\"finished\":%s,\"gold\":%d,"
                  "\"locknum\":%d,\"level1Stars\":%d,\"canvas\":[%d,%d],\"area\":[%d,%d,%d,%d],\"screen\":",
                  frame_, director.getTotalFrames(), director.isAnimating() ? "true" : "false",
                  hidden_ ? "true" : "false", finished_ ? "true" : "false", StoredState::get(StoreKeys::goldNum),
                  StoredState::get(StoreKeys::lockNum), StoredState::get(StoreKeys::levelStar(0)),
                  viewport_.windowWidth(), viewport_.windowHeight(), viewport_.area().x, viewport_.area().y,
                  viewport_.area().width, viewport_.area().height);
    // The names are appended outside the fixed buffer because their length has no limit.
    return std::string(buf) + "\"" + screenName() + "\",\"over\":\"" + overScreen() + "\"}";
}

std::string PageRunner::whereJson(const std::string& within) const {
    Node* root = Director::instance().getRunningScene();
    // "ShopLayer:Panel_1/Button_3": the path inside the first node of the game's type ShopLayer.
    std::string path = within;
    const std::size_t colon = path.find(':');
    if (root && colon != std::string::npos) {
        // The type is cut off before the path is split: "ShopLayer:Panel_1/Button_3" leaves first
        // = "Panel_1" and rest = "Button_3". If no node has that type, root becomes null and the
        // answer is {}.
        root = findOfType(root, path.substr(0, colon));
        path = path.substr(colon + 1);
    }
    const std::size_t slash = path.find('/');
    const std::string first = path.substr(0, slash);
    const std::string rest = slash == std::string::npos ? "" : path.substr(slash + 1);
    Node* node = root ? findPath(root, first, rest) : nullptr;
    if (!node) return "{}";
    const Rect box = node->getBoundingBox();
    Node* parent = node->getParent();
    const Vec2 centre(box.midX(), box.midY());
    // The bounding box is in the parent's coordinates; a node without a parent is taken to be in
    // design coordinates already.
    const Vec2 design = parent ? parent->convertToWorldSpace(centre) : centre;
    const Vec2 pixel = viewport_.designToWindow(design);
    double cssWidth = 1, cssHeight = 1;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    char buf[96];
    // The reverse of toCanvas(): pixel 200 of 800 on a canvas 400 CSS pixels wide gives 100.0.
    std::snprintf(buf, sizeof buf, "{\"x\":%.1f,\"y\":%.1f}", pixel.x * cssWidth / viewport_.windowWidth(),
                  pixel.y * cssHeight / viewport_.windowHeight());
    return buf;
}
