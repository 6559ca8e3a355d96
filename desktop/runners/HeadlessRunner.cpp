/*
 * Steps the director frame by frame without a window and draws only the frames that are to be
 * saved. Each round applies the script, picks the renderer, steps the game, counts the frame,
 * saves its pictures and then asks whether to quit. HeadlessWindow holds the viewport that script
 * commands change and that the screenshot target draws through. The director and the script point
 * at locals of run(), so both are detached before it returns.
 */
#include "HeadlessRunner.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "FrameStats.h"
#include "ScreenshotTarget.h"
#include "ScriptPlayer.h"
#include "ScriptWindow.h"
#include "desktop/commandline/PrintableText.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/GameViewport.h"

using namespace engine;

namespace {

// The window that is not there: its size, the game's area in it, and what a script does to it.
class HeadlessWindow : public ScriptWindow {
public:
    HeadlessWindow(int width, int height) : viewport_(width, height) { viewport_.applyToView(); }
    const GameViewport& viewport() const { return viewport_; }

    void tap(float x, float y) override {
        if (!viewport_.contains(x, y)) return;  // on the bars, as in the window
        EventDispatcher& input = Director::instance().getEventDispatcher();
        // Scripts give window pixels but the game listens in design coordinates; the press and the
        // release come in the same call, before the next step.
        const Vec2 p = viewport_.windowToDesign(x, y);
        input.touchBegan(0, p);
        input.touchEnded(0, p);
    }
    void resize(int width, int height) override {
        viewport_.setWindowSize(width, height);
        viewport_.applyToView();
    }
    void toggleFullScreen() override { log("quorvel: headless there is no screen to fill; 'fullscreen' is skipped"); }

private:
    GameViewport viewport_;
};

}  // namespace

int HeadlessRunner::run(const Options& options, ScriptPlayer* script) {
    Director& director = Director::instance();
    HeadlessRenderer headless;
    HeadlessWindow window(options.width, options.height);
    if (script) script->setWindow(&window);
    int rc = 0;
    ScreenshotTarget* target = options.screenshots;
    // Draws the frame just stepped (or, while the loop is stopped, the frozen picture) and saves it.
    auto shoot = [&](const std::vector<std::string>& paths, bool drawn) {
        // Asked for again at each shot, because a script may have resized the window since the
        // last one.
        Renderer* renderer = target ? target->rendererFor(window.viewport()) : nullptr;
        if (!renderer) {
            if (!target)
                std::fprintf(stderr, "quorvel: this build cannot draw pictures; cannot write %s\n",
                             printablePath(paths.front()).c_str());
            rc = 1;
            return;
        }
        director.setRenderer(renderer);
        // When the step drew nothing into this renderer, the current scene is drawn here without
        // advancing the game.
        if (!drawn) director.drawScene();
        for (const std::string& path : paths) {
            // A picture that fails makes the run return 1, but the remaining paths are still
            // tried.
            if (!target->savePng(path)) rc = 1;
        }
        // Back to the cheap renderer, so the frames that follow are not really drawn.
        director.setRenderer(&headless);
    };

    director.setRenderer(&headless);
    long lastFrame = options.frames;
    FrameStats stats;
    stats.setRendererName("headless");
    for (long frame = 1; frame <= options.frames; ++frame) {
        std::vector<std::string> shots;
        if (script) shots = script->applyFrame(frame);
        // The final screenshot joins the script's pictures of that frame, so one drawing serves
        // them all.
        if (frame == options.frames && !options.screenshot.empty()) shots.push_back(options.screenshot);
        // Only frames that are saved pay for real drawing.
        if (!shots.empty() && target) {
            if (Renderer* renderer = target->rendererFor(window.viewport())) director.setRenderer(renderer);
        }
        // The count tells whether mainLoop() ran a frame at all. If it did not, nothing goes into
        // the statistics and shoot() has to draw the picture itself.
        const unsigned long long before = director.getTotalFrames();
        const auto start = std::chrono::steady_clock::now();
        director.mainLoop();
        if (director.getTotalFrames() != before) {
            const Renderer* r = director.getRenderer();
            stats.add({std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                       r ? director.getLastDrawSeconds() : 0.0, 0.0, r ? r->drawCallsThisFrame() : 0,
                       r ? r->trianglesThisFrame() : 0});
        }
        if (!shots.empty()) shoot(shots, director.getTotalFrames() != before);
        if (options.quitRequested && options.quitRequested()) {
            // The last frame was stepped undrawn: it is drawn afresh for the screenshot.
            if (frame < options.frames && !options.screenshot.empty()) shoot({options.screenshot}, false);
            lastFrame = frame;
            break;
        }
    }
    // With 0 frames the loop never runs, so the picture shows the scene as it stands.
    if (options.frames == 0 && !options.screenshot.empty()) shoot({options.screenshot}, false);
    // After a quit at frame 200 of 600, a script that reaches frame 300 is reported as cut off at
    // 200.
    if (script && script->lastFrame() > lastFrame) {
        std::fprintf(stderr, "quorvel: the script goes on past frame %ld; the rest was not run\n", lastFrame);
    }
    if (script) script->setWindow(nullptr);
    if (options.atEnd) options.atEnd();
    if (options.stats) std::printf("%s\n", stats.reportJson().c_str());
    director.setRenderer(nullptr);
    director.reset();
    return rc;
}
