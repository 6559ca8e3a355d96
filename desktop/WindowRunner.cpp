/*
 * Runs the game in an SDL window: opens video and sound, then steps the Director once per loop
 * pass and paces those passes against the performance counter. Each pass handles the queued SDL
 * events first, then the script's commands, then the game step, and sleeps last. WindowSession
 * turns SDL events into touches, keys and lifecycle calls for the game, and keeps the
 * GameViewport, the renderer's frame area and the View in agreement when the window changes size.
 * openDevices() has to succeed before run(), and closeDevices() comes after it, since it shuts SDL
 * down.
 */
#include "WindowRunner.h"

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "AppLifecycle.h"
#include "FrameStats.h"
#include "RendererChoice.h"
#include "ScriptPlayer.h"
#include "ScriptWindow.h"
#include "StatsOverlay.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/sdl_mixer/SdlMixerAudio.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/io/FileUtils.h"
#include "engine/render/sdl2/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/GameViewport.h"
#include "engine/scene/View.h"
#include "replay/ReplayRecorder.h"

using namespace engine;

namespace {

// Real time given to one game step at speed 1; run() divides it by the speed.
constexpr double kFrameSeconds = 1.0 / 60.0;

// The one touch the game sees (id 0): from the left mouse button or from the first finger down.
struct TouchState {
    // While this is true, a press from another finger or from the mouse is ignored until the
    // current touch ends or is cancelled.
    bool down = false;
    bool fromFinger = false;
    // Means something only while `down` and `fromFinger` are both true; moves and releases of
    // other fingers are told apart by it.
    SDL_FingerID finger = 0;
};

// The link between one SDL window and the game for the length of a run. Real input and script
// commands meet in handle(), so both go through the same checks. It owns neither the window nor
// the renderer.
class WindowSession : public ScriptWindow {
public:
    // The options are kept by reference and must outlive the session. The viewport starts from the
    // requested size; run() calls syncFrameSize() at once to replace that with the real output
    // size.
    WindowSession(SDL_Window* window, SdlRenderer& renderer, AppLifecycle& lifecycle,
                  const WindowRunner::Options& options)
        : window_(window),
          renderer_(renderer),
          lifecycle_(lifecycle),
          options_(options),
          viewport_(options.width, options.height) {}

    // Handles every queued event; false once the window is closed.
    bool pumpEvents() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) return false;
            handle(e);
        }
        return true;
    }

    // The game's area follows the window: the largest one of the game's shape, centred. A replay
    // gives the game its own frame size; the window only moves the picture.
    void syncFrameSize() {
        // Set before the size check, so a redraw is asked for even when the new size cannot be
        // used.
        needsRedraw_ = true;
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_.sdlRenderer(), &w, &h);
        // With no output area there is nothing to fit the game into, so the last good area stays.
        if (w <= 0 || h <= 0) return;
        viewport_.setWindowSize(w, h);
        const GameViewport::Area& a = viewport_.area();
        renderer_.setFrameArea(a.x, a.y, a.width, a.height);
        if (options_.replaying) return;
        View* view = Director::instance().getView();
        // The comparison has to come before applyToView(), while the View still has its old size.
        // It keeps repeated calls with the same size, such as resize() followed by SDL's own size
        // event, from being noted twice.
        if (view && (view->getFrameSize().width != static_cast<float>(a.width) ||
                     view->getFrameSize().height != static_cast<float>(a.height)))
            ReplayRecorder::noteResize(a.width, a.height);
        viewport_.applyToView();
    }

    // The title says for a few seconds what F9 did.
    void tick() {
        // The counter is tested before it is lowered, so it rests at 0 and the title is put back
        // just once, on the step from 1 to 0.
        if (titleFrames_ > 0 && --titleFrames_ == 0) SDL_SetWindowTitle(window_, title_.c_str());
    }

    // Script commands: the same events a person's mouse and keys make.
    void tap(float x, float y) override {
        // x and y are output pixels, while SDL mouse events carry window coordinates, so this is
        // the reverse of toOutput(). With a 540 wide window and a 1080 wide output, x = 300
        // becomes 150. The starting values of 1 keep the divisions defined.
        int ww = 1, wh = 1, pw = 1, ph = 1;
        SDL_GetWindowSize(window_, &ww, &wh);
        SDL_GetRendererOutputSize(renderer_.sdlRenderer(), &pw, &ph);
        SDL_Event e;
        // Zeroing also leaves `which` at 0, which is not SDL_TOUCH_MOUSEID, so handle() takes the
        // press as a real mouse click.
        SDL_zero(e);
        e.button.windowID = SDL_GetWindowID(window_);
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<Sint32>(std::lround(x * static_cast<float>(ww) / static_cast<float>(pw)));
        e.button.y = static_cast<Sint32>(std::lround(y * static_cast<float>(wh) / static_cast<float>(ph)));
        e.button.clicks = 1;
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            e.type = type;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            // SDL copies the event into its queue, so one struct serves both presses. They are
            // read by the next pumpEvents(); a tap made during applyFrame() therefore reaches the
            // game one frame later, down and up together.
            SDL_PushEvent(&e);
        }
    }
    void resize(int width, int height) override {
        SDL_SetWindowSize(window_, width, height);
        // Done at once instead of waiting for SDL's size event, so that the frame about to be
        // stepped already uses the new area.
        syncFrameSize();
    }
    // As a person does it: F11 down and up.
    void pressFullScreenKey() {
        SDL_Event e;
        SDL_zero(e);
        e.key.windowID = SDL_GetWindowID(window_);
        e.key.keysym.sym = SDLK_F11;
        e.key.keysym.scancode = SDL_SCANCODE_F11;
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            e.type = type;
            e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            SDL_PushEvent(&e);
        }
    }
    // Goes through the key events and not straight to switchFullScreen(), so the switch happens in
    // the next pumpEvents(), and not at all during a replay.
    void toggleFullScreen() override { pressFullScreenKey(); }
    void switchFullScreen() {
        const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
        // The size must be read before the switch; afterwards it would be that of the full screen
        // window.
        if (!full) SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
        if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
            log("quorvel: cannot switch full screen %s: %s", full ? "off" : "on", SDL_GetError());
        } else if (full && windowedWidth_ > 0) {
            // Without a window manager nothing gives the window its old size back.
            SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
        }
        syncFrameSize();
    }

    // Run when F3 is pressed.
    std::function<void()> onStatsKey;

    // Reads and clears in one go, so each request is answered once.
    bool takeRedraw() {
        bool r = needsRedraw_;
        needsRedraw_ = false;
        return r;
    }

private:
    // Window coordinates -> output pixels (they differ on high-density screens).
    Vec2 toOutput(float windowX, float windowY) const {
        int ww = 1, wh = 1, pw = 1, ph = 1;
        SDL_GetWindowSize(window_, &ww, &wh);
        SDL_GetRendererOutputSize(renderer_.sdlRenderer(), &pw, &ph);
        // With a 540 wide window and a 1080 wide output, window x 150 becomes pixel 300.
        return Vec2(windowX * static_cast<float>(pw) / static_cast<float>(ww),
                    windowY * static_cast<float>(ph) / static_cast<float>(wh));
    }
    // -> through the game's area -> design.
    Vec2 toDesign(float windowX, float windowY) const {
        const Vec2 p = toOutput(windowX, windowY);
        return viewport_.windowToDesign(p.x, p.y);
    }
    bool onGame(float windowX, float windowY) const {
        const Vec2 p = toOutput(windowX, windowY);
        return viewport_.contains(p.x, p.y);
    }
    Vec2 fingerToDesign(const SDL_TouchFingerEvent& f) const {
        int ww = 1, wh = 1;
        // SDL gives finger positions as fractions of the window: 0.5 across a 540 wide window is
        // 270. They are scaled to window coordinates first so that fingers and mouse share
        // toDesign().
        SDL_GetWindowSize(window_, &ww, &wh);
        return toDesign(f.x * static_cast<float>(ww), f.y * static_cast<float>(wh));
    }
    void cancelTouch() {
        if (!touch_.down) return;
        // Once the state is cleared, the later button or finger release is ignored, so the game
        // gets either a cancel or an end for a touch, not both.
        touch_ = TouchState();
        Director::instance().getEventDispatcher().touchCancelled(0);
    }

    void saveReplay() {
        if (!options_.saveReplay) return;
        const std::string said = options_.saveReplay();
        // Taken only the first time. A second F9 while the message is still showing would
        // otherwise store the message as the title to go back to.
        if (title_.empty()) title_ = SDL_GetWindowTitle(window_);
        SDL_SetWindowTitle(window_, (title_ + " - " + said).c_str());
        // 360 frames, which is six seconds at normal speed.
        titleFrames_ = 60 * 6;
    }

    void handle(const SDL_Event& e) {
        EventDispatcher& input = Director::instance().getEventDispatcher();
        // Stands ahead of the replay check below, so F9 works during a replay too. Key repeats are
        // left out so that holding the key saves once.
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F9 && !e.key.repeat) {
            saveReplay();
            return;
        }
        if (e.type == SDL_WINDOWEVENT) {
            handleWindow(e.window);
            return;
        }
        if (options_.replaying) return;  // only the replay's input reaches the game
        switch (e.type) {
            case SDL_MOUSEBUTTONDOWN:
                // SDL also makes mouse events out of touches, marked SDL_TOUCH_MOUSEID. They are
                // skipped because the finger cases below already handle the same touch.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || touch_.down) break;
                // Only the start of a touch has to lie inside the game's area. Moves and the
                // release are passed on from the bars as well, so a drag that leaves the area
                // still ends properly.
                if (!onGame(static_cast<float>(e.button.x), static_cast<float>(e.button.y))) break;
                touch_.down = true;
                touch_.fromFinger = false;
                input.touchBegan(0, toDesign(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID || !touch_.down || touch_.fromFinger) break;
                input.touchMoved(0, toDesign(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !touch_.down ||
                    touch_.fromFinger)
                    break;
                touch_.down = false;
                input.touchEnded(0, toDesign(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                break;
            case SDL_FINGERDOWN: {
                if (touch_.down) break;  // one touch at a time
                int ww = 1, wh = 1;
                SDL_GetWindowSize(window_, &ww, &wh);
                if (!onGame(e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh))) break;
                touch_.down = true;
                touch_.fromFinger = true;
                touch_.finger = e.tfinger.fingerId;
                input.touchBegan(0, fingerToDesign(e.tfinger));
                break;
            }
            case SDL_FINGERMOTION:
                if (touch_.down && touch_.fromFinger && e.tfinger.fingerId == touch_.finger) {
                    input.touchMoved(0, fingerToDesign(e.tfinger));
                }
                break;
            case SDL_FINGERUP:
                if (touch_.down && touch_.fromFinger && e.tfinger.fingerId == touch_.finger) {
                    touch_.down = false;
                    input.touchEnded(0, fingerToDesign(e.tfinger));
                }
                break;
            case SDL_KEYDOWN:
                if (e.key.repeat) break;
                if (isFullScreenKey(e.key.keysym)) {
                    switchFullScreen();
                } else if (isBackKey(e.key.keysym.sym)) {
                    input.keyPressed(KeyCode::Back);
                } else if (e.key.keysym.sym == SDLK_F3 && onStatsKey) {
                    onStatsKey();
                }
                break;
            case SDL_KEYUP:
                if (isBackKey(e.key.keysym.sym)) input.keyReleased(KeyCode::Back);
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                cancelTouch();
                lifecycle_.enterBackground();
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                lifecycle_.enterForeground();
                break;
            default:
                break;
        }
    }

    void handleWindow(const SDL_WindowEvent& w) {
        // Size changes must pass even in a replay, because the renderer's area still has to follow
        // the window; syncFrameSize() itself leaves the game's frame size alone then.
        if (options_.replaying && w.event != SDL_WINDOWEVENT_SIZE_CHANGED && w.event != SDL_WINDOWEVENT_EXPOSED) return;
        switch (w.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST:
            case SDL_WINDOWEVENT_MINIMIZED:
                // Comes before the background call, so the game is not left holding a touch whose
                // release may go to another window.
                cancelTouch();
                lifecycle_.enterBackground();
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
            case SDL_WINDOWEVENT_RESTORED:
                lifecycle_.enterForeground();
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                syncFrameSize();
                break;
            case SDL_WINDOWEVENT_EXPOSED:
                needsRedraw_ = true;
                break;
            default:
                break;
        }
    }

    static bool isBackKey(SDL_Keycode key) { return key == SDLK_ESCAPE || key == SDLK_AC_BACK; }
    // F11, or Alt+Enter.
    static bool isFullScreenKey(const SDL_Keysym& k) {
        // `mod` is tested with a mask, so either Alt key counts, and other modifiers or lock keys
        // held with it do not matter.
        return k.sym == SDLK_F11 || ((k.sym == SDLK_RETURN || k.sym == SDLK_KP_ENTER) && (k.mod & KMOD_ALT) != 0);
    }

    SDL_Window* window_;
    SdlRenderer& renderer_;
    AppLifecycle& lifecycle_;
    const WindowRunner::Options& options_;
    TouchState touch_;
    GameViewport viewport_;
    int windowedWidth_ = 0, windowedHeight_ = 0;  // the window's size before full screen
    // Starts true so that the first pass draws a picture even if the loop is stopped.
    bool needsRedraw_ = true;
    std::string title_;
    int titleFrames_ = 0;
};

// The icon the window manager shows for the window (the game's own, made by the art generator).
void setIcon(SDL_Window* window, const std::string& icon) {
    // An empty name means no icon is wanted and stays silent; a name that cannot be found or
    // loaded is logged, and the window opens without it.
    const std::string path = icon.empty() ? "" : FileUtils::instance().fullPathForFilename(icon);
    SDL_Surface* picture = path.empty() ? nullptr : IMG_Load(path.c_str());
    if (!picture) {
        if (!icon.empty()) log("quorvel: the window has no icon: %s not found or unreadable", icon.c_str());
        return;
    }
    SDL_SetWindowIcon(window, picture);
    // SDL keeps its own copy of the icon, so the surface can go right away.
    SDL_FreeSurface(picture);
}

}  // namespace

bool WindowRunner::openDevices() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "quorvel: cannot open a window (no display?): %s\n", SDL_GetError());
        return false;
    }
    // With no display SDL falls back to a driver that shows nothing; that is no window for a
    // player, unless it was asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    // With SDL_VIDEODRIVER=dummy set by hand, `asked` equals `driver` and the start goes on; when
    // SDL picked dummy by itself, it is refused.
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
        !(asked && std::strcmp(asked, driver) == 0)) {
        std::fprintf(stderr, "quorvel: cannot open a window: no display (use --headless to run without one)\n");
        SDL_Quit();
        return false;
    }
    std::string error;
    std::unique_ptr<SdlMixerAudio> audio = SdlMixerAudio::open(error);
    if (audio) {
        AudioEngine::setBackend(std::move(audio));
    } else {
        log("quorvel: no audio device (%s); the game goes on without sound", error.c_str());
        AudioEngine::setBackend(nullptr);
    }
    return true;
}

void WindowRunner::closeDevices() {
    AudioEngine::setBackend(nullptr);  // closes the mixer while SDL still runs
    SDL_Quit();
}

// `script` may be null. Renderer and session live in an inner block so that both are gone before
// the window is destroyed.
int WindowRunner::run(const Options& options, AppLifecycle& lifecycle, ScriptPlayer* script) {
    Director& director = Director::instance();
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          options.width, options.height, SDL_WINDOW_RESIZABLE);
    const RendererChoice choice = window ? RendererChoice::make(window, options.renderer) : RendererChoice();
    SDL_Renderer* sdl = choice.renderer;
    if (!sdl) {
        std::fprintf(stderr, "quorvel: cannot open a window: %s\n", SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        return 1;
    }
    setIcon(window, options.icon);
    {
        SdlRenderer renderer(sdl);
        renderer.setPresenting(true);
        director.setRenderer(&renderer);
        WindowSession session(window, renderer, lifecycle, options);
        session.syncFrameSize();
        if (script) script->setWindow(&session);
        FrameStats stats;
        stats.setRendererName(choice.name, choice.reason);
        log("quorvel: drawing with the %s renderer (%s)", choice.name.c_str(), choice.reason.c_str());
        StatsOverlay overlay;
        // The overlay is captured by reference; the key can only fire from pumpEvents(), which is
        // called nowhere but in the loop below, while the overlay exists.
        session.onStatsKey = [&overlay] { overlay.toggle(); };

        const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
        const double frameSeconds = kFrameSeconds / (options.speed > 0 ? options.speed : 1.0);
        // At speed 4 a step lasts 1/240 s and every 4th frame is drawn, about 60 pictures a
        // second. A speed of 2.5 is cut to a stride of 2, and 0.5 draws each frame with steps of
        // 1/30 s.
        const long stride = options.speed > 1 ? static_cast<long>(options.speed) : 1;
        // The game's clock started at the wall clock's reading; real time is measured from here.
        const long long wallStart = Clock::nowMicros() - static_cast<long long>(SDL_GetTicks64()) * 1000;
        Uint64 deadline = SDL_GetPerformanceCounter();
        bool quit = false;
        for (long frame = 1; options.frames < 0 || frame <= options.frames; ++frame) {
            if (!session.pumpEvents()) break;
            session.tick();
            // Real time ran ahead (the app was away, frames stalled): the game's clock follows.
            if (director.isAnimating())
                ReplayRecorder::catchUpClock(static_cast<long long>(SDL_GetTicks64()) * 1000 + wallStart);
            std::vector<std::string> shots;
            if (script) shots = script->applyFrame(frame);
            if (frame == options.frames && !options.screenshot.empty()) shots.push_back(options.screenshot);
            // Requested before mainLoop(), so the picture is of the frame this pass draws.
            for (const std::string& path : shots) renderer.requestScreenshot(path);

            // mainLoop() may do nothing while the director is stopped; a changed frame count is
            // how the pass tells that a step was made.
            const unsigned long long before = director.getTotalFrames();
            // Faster than normal, only every stride-th frame is drawn: the screen shows no more.
            const bool show = frame % stride == 0 || !shots.empty() || frame == options.frames;
            // Without a renderer the game is still stepped but not drawn. It is put back straight
            // after mainLoop(), since the redraw below needs it.
            director.setRenderer(show ? &renderer : nullptr);
            const auto start = std::chrono::steady_clock::now();
            director.mainLoop();
            director.setRenderer(&renderer);
            // While the loop is stopped nothing is stepped; the picture is redrawn only when the
            // window needs it (uncovered, resized) or a screenshot is due.
            const bool drawn = director.getTotalFrames() != before;
            const bool redraw = session.takeRedraw();
            if (!drawn && (redraw || renderer.hasPendingScreenshot())) director.drawScene();
            if (drawn) {
                stats.add({std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                           director.getLastDrawSeconds(), renderer.lastPresentSeconds(),
                           renderer.submittedCallsThisFrame(), renderer.submittedTrianglesThisFrame()});
                // The text changes at counts 1, 16, 31 and so on, so the numbers stay readable.
                if (overlay.shown() && stats.frames() % 15 == 1) overlay.setText(stats.overlayText());
            }
            if (options.quitRequested && options.quitRequested()) {
                // If the request falls on the last planned frame, its screenshot was already asked
                // for above, so the extra one after the loop is not needed.
                quit = frame != options.frames;
                break;
            }

            // Fixed 1/60 s steps, paced by the clock; after a long stall, start counting afresh
            // rather than racing to catch up.
            deadline += static_cast<Uint64>(frameSeconds * ticksPerSecond);
            Uint64 now = SDL_GetPerformanceCounter();
            if (now < deadline) {
                // The wait is cut to whole milliseconds: 10.7 ms left sleeps 10. The error does
                // not add up, because the deadline moves on from its own last value and not from
                // `now`.
                SDL_Delay(static_cast<Uint32>((deadline - now) * 1000.0 / ticksPerSecond));
            } else if (static_cast<double>(now - deadline) > 0.25 * ticksPerSecond) {
                deadline = now;
            }
        }
        // An open-ended run, or one closed early by request, could not know its last frame
        // beforehand, so the scene is drawn once more for the picture.
        if ((options.frames < 0 || quit) && !options.screenshot.empty()) {
            renderer.requestScreenshot(options.screenshot);
            director.drawScene();
        }
        // The order matters from here on: the script lets go of the session before it is
        // destroyed, and atEnd() runs while the scenes still exist.
        if (script) script->setWindow(nullptr);
        if (options.atEnd) options.atEnd();
        if (options.stats) std::printf("%s\n", stats.reportJson().c_str());
        // The director must not keep a pointer to the local renderer once this block ends.
        director.setRenderer(nullptr);
        director.reset();  // the scenes may hold textures of this renderer
    }
    SDL_DestroyWindow(window);
    return 0;
}
