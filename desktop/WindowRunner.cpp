#include "WindowRunner.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "AppLifecycle.h"
#include "FrameStats.h"
#include "ScriptPlayer.h"
#include "StatsOverlay.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/sdl_mixer/SdlMixerAudio.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/sdl2/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/View.h"

using namespace engine;

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

// The one touch the game sees (id 0): from the left mouse button or from the first finger down.
struct TouchState {
    bool down = false;
    bool fromFinger = false;
    SDL_FingerID finger = 0;
};

class WindowSession {
public:
    WindowSession(SDL_Window* window, SdlRenderer& renderer, AppLifecycle& lifecycle)
        : window_(window), renderer_(renderer), lifecycle_(lifecycle) {}

    // Handles every queued event; false once the window is closed.
    bool pumpEvents() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) return false;
            handle(e);
        }
        return true;
    }

    // The frame pixel size follows the window.
    void syncFrameSize() {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_.sdlRenderer(), &w, &h);
        View* view = Director::instance().getView();
        if (view && w > 0 && h > 0) view->setFrameSize(Size(static_cast<float>(w), static_cast<float>(h)));
        needsRedraw_ = true;
    }

    // Run when F3 is pressed.
    std::function<void()> onStatsKey;

    bool takeRedraw() {
        bool r = needsRedraw_;
        needsRedraw_ = false;
        return r;
    }

private:
    // Window coordinates -> frame pixels (they differ on high-density screens) -> design.
    Vec2 toDesign(float windowX, float windowY) const {
        int ww = 1, wh = 1, pw = 1, ph = 1;
        SDL_GetWindowSize(window_, &ww, &wh);
        SDL_GetRendererOutputSize(renderer_.sdlRenderer(), &pw, &ph);
        return Director::instance().frameToDesign(
            Vec2(windowX * static_cast<float>(pw) / static_cast<float>(ww), windowY * static_cast<float>(ph) / static_cast<float>(wh)));
    }
    Vec2 fingerToDesign(const SDL_TouchFingerEvent& f) const {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window_, &ww, &wh);
        return toDesign(f.x * static_cast<float>(ww), f.y * static_cast<float>(wh));
    }
    void cancelTouch() {
        if (!touch_.down) return;
        touch_ = TouchState();
        Director::instance().getEventDispatcher().touchCancelled(0);
    }

    void handle(const SDL_Event& e) {
        EventDispatcher& input = Director::instance().getEventDispatcher();
        switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || touch_.down) break;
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
        case SDL_FINGERDOWN:
            if (touch_.down) break;  // one touch at a time
            touch_.down = true;
            touch_.fromFinger = true;
            touch_.finger = e.tfinger.fingerId;
            input.touchBegan(0, fingerToDesign(e.tfinger));
            break;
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
            if (!e.key.repeat && isBackKey(e.key.keysym.sym)) input.keyPressed(KeyCode::Back);
            if (!e.key.repeat && e.key.keysym.sym == SDLK_F3 && onStatsKey) onStatsKey();
            break;
        case SDL_KEYUP:
            if (isBackKey(e.key.keysym.sym)) input.keyReleased(KeyCode::Back);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            cancelTouch();
            lifecycle_.enterBackground();
            break;
        case SDL_APP_DIDENTERFOREGROUND: lifecycle_.enterForeground(); break;
        case SDL_WINDOWEVENT: handleWindow(e.window); break;
        default: break;
        }
    }

    void handleWindow(const SDL_WindowEvent& w) {
        switch (w.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            cancelTouch();
            lifecycle_.enterBackground();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            lifecycle_.enterForeground();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: syncFrameSize(); break;
        case SDL_WINDOWEVENT_EXPOSED: needsRedraw_ = true; break;
        default: break;
        }
    }

    static bool isBackKey(SDL_Keycode key) { return key == SDLK_ESCAPE || key == SDLK_AC_BACK; }

    SDL_Window* window_;
    SdlRenderer& renderer_;
    AppLifecycle& lifecycle_;
    TouchState touch_;
    bool needsRedraw_ = true;
};

// Accelerated if the machine has it, else SDL's software renderer (the one screenshots use).
SDL_Renderer* makeRenderer(SDL_Window* window) {
    // The software renderer draws into the window's surface, which SDL on Linux otherwise shows
    // through an OpenGL texture: with a GL that itself rasterises on the CPU that doubled the
    // window's cost. The X server's shared memory shows it for a copy. (Only that renderer uses
    // the window's surface; SDL_FRAMEBUFFER_ACCELERATION in the environment still decides.)
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    return r;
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

int WindowRunner::run(const Options& options, AppLifecycle& lifecycle, ScriptPlayer* script) {
    Director& director = Director::instance();
    View* view = director.getView();
    const std::string title = view ? view->getTitle() : "quorvel";
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                          options.height, SDL_WINDOW_RESIZABLE);
    SDL_Renderer* sdl = window ? makeRenderer(window) : nullptr;
    if (!sdl) {
        std::fprintf(stderr, "quorvel: cannot open a window: %s\n", SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        return 1;
    }
    {
        SdlRenderer renderer(sdl);
        renderer.setPresenting(true);
        director.setRenderer(&renderer);
        WindowSession session(window, renderer, lifecycle);
        session.syncFrameSize();
        FrameStats stats;
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(sdl, &info) == 0 && info.name) stats.setRendererName(info.name);
        StatsOverlay overlay;
        session.onStatsKey = [&overlay] { overlay.toggle(); };

        const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
        Uint64 deadline = SDL_GetPerformanceCounter();
        for (long frame = 1; options.frames < 0 || frame <= options.frames; ++frame) {
            if (!session.pumpEvents()) break;
            std::vector<std::string> shots;
            if (script) shots = script->applyFrame(frame);
            if (frame == options.frames && !options.screenshot.empty()) shots.push_back(options.screenshot);
            for (const std::string& path : shots) renderer.requestScreenshot(path);

            const unsigned long long before = director.getTotalFrames();
            const auto start = std::chrono::steady_clock::now();
            director.mainLoop();
            // While the loop is stopped nothing is stepped; the picture is redrawn only when the
            // window needs it (uncovered, resized) or a screenshot is due.
            const bool drawn = director.getTotalFrames() != before;
            const bool redraw = session.takeRedraw();
            if (!drawn && (redraw || renderer.hasPendingScreenshot())) director.drawScene();
            if (drawn) {
                stats.add({std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                           director.getLastDrawSeconds(), renderer.lastPresentSeconds(),
                           renderer.submittedCallsThisFrame(), renderer.submittedTrianglesThisFrame()});
                if (overlay.shown() && stats.frames() % 15 == 1) overlay.setText(stats.overlayText());
            }

            // Fixed 1/60 s steps, paced by the clock; after a long stall, start counting afresh
            // rather than racing to catch up.
            deadline += static_cast<Uint64>(kFrameSeconds * ticksPerSecond);
            Uint64 now = SDL_GetPerformanceCounter();
            if (now < deadline) {
                SDL_Delay(static_cast<Uint32>((deadline - now) * 1000.0 / ticksPerSecond));
            } else if (static_cast<double>(now - deadline) > 0.25 * ticksPerSecond) {
                deadline = now;
            }
        }
        if (options.frames < 0 && !options.screenshot.empty()) {
            renderer.requestScreenshot(options.screenshot);
            director.drawScene();
        }
        if (options.stats) std::printf("%s\n", stats.reportJson().c_str());
        director.setRenderer(nullptr);
        director.reset();  // the scenes may hold textures of this renderer
    }
    SDL_DestroyWindow(window);
    return 0;
}
