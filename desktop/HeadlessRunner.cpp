/*
 * Steps the director's main loop once per requested frame with a headless renderer installed, and
 * swaps in an in-memory canvas for the frames that have pictures to save. Each pass keeps one
 * order: script commands, choice of renderer, the step, its statistics, then the saving. The
 * director is handed plain pointers to renderers that live in run, so it is detached from them
 * before run returns.
 */
#include "HeadlessRunner.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "FrameStats.h"
#include "ScriptPlayer.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/scene/Director.h"
#ifdef QUORVEL_HAVE_SDL
#include "engine/render/sdl2/OffscreenCanvas.h"
#endif

using namespace engine;

namespace {

#ifdef QUORVEL_HAVE_SDL
// The software canvas at the frame size of the moment, made on first need.
SdlRenderer* canvasFor(std::unique_ptr<OffscreenCanvas>& canvas) {
    Size frame = Director::instance().getFrameSize();
    int w = static_cast<int>(frame.width), h = static_cast<int>(frame.height);
    // A change of frame size replaces the canvas, which ends the renderer pointer handed out
    // before; after a failed create the next call tries again.
    if (!canvas || canvas->width() != w || canvas->height() != h) canvas = OffscreenCanvas::create(w, h);
    return canvas ? &canvas->renderer() : nullptr;
}
#endif

}  // namespace

int HeadlessRunner::run(const Options& options, ScriptPlayer* script) {
    Director& director = Director::instance();
    HeadlessRenderer headless;
    // Stays 1 once a picture fails; the remaining frames still run.
    int rc = 0;
#ifdef QUORVEL_HAVE_SDL
    std::unique_ptr<OffscreenCanvas> canvas;
#endif
    // Draws the frame just stepped (or, while the loop is stopped, the frozen picture) and saves it.
    auto shoot = [&](const std::vector<std::string>& paths, bool drawn) {
#ifdef QUORVEL_HAVE_SDL
        SdlRenderer* renderer = canvasFor(canvas);
        if (!renderer) {
            rc = 1;
            return;
        }
        director.setRenderer(renderer);
        // A step that really ran has already drawn its picture; a stopped loop has not, so the
        // scene is drawn here before saving.
        if (!drawn) director.drawScene();
        for (const std::string& path : paths) {
            if (!renderer->savePng(path)) rc = 1;
        }
#else
        (void)drawn;
        std::fprintf(stderr, "quorvel: this build has no SDL; cannot write %s\n", paths.front().c_str());
        rc = 1;
#endif
        director.setRenderer(&headless);
    };

    director.setRenderer(&headless);
    FrameStats stats;
    stats.setRendererName("headless");
    for (long frame = 1; frame <= options.frames; ++frame) {
        std::vector<std::string> shots;
        if (script) shots = script->applyFrame(frame);
        if (frame == options.frames && !options.screenshot.empty()) shots.push_back(options.screenshot);
#ifdef QUORVEL_HAVE_SDL
        // Only frames that are saved pay for real drawing.
        if (!shots.empty()) {
            if (SdlRenderer* renderer = canvasFor(canvas)) director.setRenderer(renderer);
        }
#endif
        const unsigned long long before = director.getTotalFrames();
        const auto start = std::chrono::steady_clock::now();
        director.mainLoop();
        // The frame counter stands still while the loop is stopped, and such passes must not enter
        // the statistics: 41 before and 42 after counts, 41 and 41 does not.
        if (director.getTotalFrames() != before) {
            const Renderer* r = director.getRenderer();
            stats.add({std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                       r ? director.getLastDrawSeconds() : 0.0, 0.0, r ? r->drawCallsThisFrame() : 0,
                       r ? r->trianglesThisFrame() : 0});
        }
        if (!shots.empty()) shoot(shots, director.getTotalFrames() != before);
    }
    // With 0 frames the loop body never runs, so the picture is taken here of the scene as it
    // stands.
    if (options.frames == 0 && !options.screenshot.empty()) shoot({options.screenshot}, false);
    if (script && script->lastFrame() > options.frames) {
        std::fprintf(stderr, "quorvel: the script goes on past frame %ld; the rest was not run\n", options.frames);
    }
    if (options.stats) std::printf("%s\n", stats.reportJson().c_str());
    director.setRenderer(nullptr);
    director.reset();
    return rc;
}
