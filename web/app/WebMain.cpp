// web/app/WebMain.cpp -- the game in a browser page: the page (web/page/page.js) turns its URL
// parameters into the desktop program's options, mounts the store's folder and starts this
// main, which launches the game on the WebGL and Web Audio backends and hands the frame loop to
// the browser. main() returns at once; the objects below live as long as the page.
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>

#include "AppLifecycle.h"
#include "BotSkill.h"
#include "BrowserStore.h"
#include "CommandLine.h"
#include "JavaSideStandIn.h"
#include "PageAutoplay.h"
#include "PageRunner.h"
#include "SceneLauncher.h"
#include "app/AppDelegate.h"
#include "engine/Context.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/web/WebAudio.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/webgl/WebGlRenderer.h"
#include "engine/scene/GameViewport.h"
#include "engine/scene/View.h"

using namespace engine;

namespace {

constexpr const char* kResources = "/Resources";  // the data, packed beside the page

// Everything the page's run holds; made once, never taken down (the page's end ends it all).
struct PageGame {
    CommandLine cl;
    std::unique_ptr<Context> engine;
    std::unique_ptr<JavaSideStandIn> javaSide;
    std::unique_ptr<AppDelegate> app;
    std::unique_ptr<AppLifecycle> lifecycle;
    std::unique_ptr<SceneLauncher> launcher;
    std::unique_ptr<WebGlRenderer> renderer;
    std::unique_ptr<PageAutoplay> autoplay;
    std::unique_ptr<PageRunner> runner;
};
PageGame* game = nullptr;

// clang-format off
EM_JS(void, pageEvent, (const char* line), {
    (Module.quorvelEvents = Module.quorvelEvents || []).push(UTF8ToString(line));
});
EM_JS(void, pageRefuse, (const char* line), {
    if (Module.quorvelRefused) Module.quorvelRefused(UTF8ToString(line));
});
EM_JS(void, pageMarkMain, (), { performance.mark('quorvel-main'); });
EM_JS(int, pageWidth, (), { return Math.round(document.getElementById('canvas').clientWidth * devicePixelRatio); });
EM_JS(int, pageHeight, (), { return Math.round(document.getElementById('canvas').clientHeight * devicePixelRatio); });
// clang-format on

int refuse(const std::string& line) {
    std::fprintf(stderr, "quorvel: %s\n", line.c_str());
    pageRefuse(line.c_str());
    return 2;
}

// The options the page takes; the rest of the program's (files, windows, replays, bots of
// other kinds) mean nothing in a page and are refused by name.
bool pageOptionsOnly(const CommandLine& cl, std::string& error) {
    const char* unusable = !cl.storePath.empty()    ? "store"
                           : !cl.script.empty()     ? "script"
                           : !cl.screenshot.empty() ? "screenshot"
                           : !cl.events.empty()     ? "events"
                           : !cl.record.empty()     ? "record"
                           : !cl.replay.empty()     ? "replay"
                           : cl.monkey >= 0         ? "monkey"
                           : cl.all                 ? "all"
                           : cl.invariants          ? "invariants"
                           : !cl.logFile.empty()    ? "log"
                                                    : nullptr;
    if (!unusable) return true;
    error = std::string("the page does not take the option ") + unusable;
    return false;
}

int launch(PageGame& g) {
    std::string error;
    SceneLauncher::Options launch;
    launch.scene = g.cl.scene;
    launch.level = g.cl.autoplay && g.cl.level == 0 ? 1 : g.cl.level;  // the bot plays level 1 by default
    if (!SceneLauncher::validate(launch, error)) return refuse(error);
    JavaSideStandIn::Options java;
    java.purchases = g.cl.purchases;
    java.fbUser = g.cl.fbUser;
    java.onEvent = [](const std::string& line) { pageEvent(line.c_str()); };
    if (!JavaSideStandIn::validate(java, error)) return refuse(error);
    BotSkill skill;
    if (!BotSkill::named(g.cl.skill, skill)) return refuse("unknown skill " + g.cl.skill);
    if (g.cl.quiet) Log::setSink([](const std::string&) {});

    Context::Options engineOptions;
    engineOptions.searchPaths = {kResources};
    g.engine = std::make_unique<Context>(std::move(engineOptions));
    BrowserStore::open();
    if (g.cl.seed < 0 && g.cl.autoplay) g.cl.seed = 1;  // the bot is deterministic
    if (g.cl.seed >= 0) {
        Random::seed(g.cl.seed);
        Random::lockSeed(true);
    }
    g.renderer = WebGlRenderer::create("#canvas");
    if (!g.renderer) return refuse("this browser gives the page no WebGL");
    AudioEngine::setBackend(std::make_unique<WebAudio>());

    g.javaSide = std::make_unique<JavaSideStandIn>(java);
    g.app = std::make_unique<AppDelegate>();
    g.lifecycle = std::make_unique<AppLifecycle>(*g.app);
    g.launcher = std::make_unique<SceneLauncher>(launch);
    g.app->initContextAttributes();
    // The game sees the phone-shaped area of the page, as it does of a window.
    const GameViewport viewport(pageWidth(), pageHeight());
    View::setDefaultFrameSize(
        Size(static_cast<float>(viewport.area().width), static_cast<float>(viewport.area().height)));
    if (!g.app->applicationDidFinishLaunching()) return refuse("the game did not launch");
    g.launcher->install();
    if (g.cl.autoplay) g.autoplay = std::make_unique<PageAutoplay>(skill, g.cl.seed);

    PageRunner::Options options;
    options.frames = g.cl.frames;
    options.stats = g.cl.stats;
    options.speed = g.cl.speed;
    options.autoplay = g.autoplay.get();
    JavaSideStandIn* javaSide = g.javaSide.get();
    options.quitRequested = [javaSide] { return javaSide->exitRequested(); };
    g.runner = std::make_unique<PageRunner>(options, *g.renderer, *g.lifecycle, viewport);
    g.runner->start();
    return 0;
}

}  // namespace

// For page.js and the tests.
extern "C" {
EMSCRIPTEN_KEEPALIVE void quorvel_back() {
    if (game && game->runner) game->runner->back();
}
EMSCRIPTEN_KEEPALIVE void quorvel_page_hidden(int hidden) {
    if (game && game->runner) game->runner->pageHidden(hidden != 0);
}
// A JSON text the page may read until the next call.
EMSCRIPTEN_KEEPALIVE const char* quorvel_state() {
    static std::string text;
    text = game && game->runner ? game->runner->stateJson() : "{}";
    return text.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* quorvel_where(const char* path) {
    static std::string text;
    text = game && game->runner ? game->runner->whereJson(path) : "{}";
    return text.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* quorvel_stats() {
    static std::string text;
    if (!game || !game->runner) return "{}";
    char level[160];
    std::snprintf(level, sizeof level, ",\"level_longest_frame_ms\":%.3f,\"level_frames_timed\":%ld}",
                  game->runner->longestLevelFrameSeconds() * 1000.0, game->runner->levelFramesTimed());
    text = game->runner->statsJson();
    if (!text.empty() && text.back() == '}') text.pop_back();
    text += level;
    return text.c_str();
}
}

int main(int argc, char** argv) {
    pageMarkMain();  // the page's start figures: download, compile and store read end here
    game = new PageGame;
    std::string error;
    if (!game->cl.parse(argc, argv, error)) return refuse(error);
    if (!pageOptionsOnly(game->cl, error)) return refuse(error);
    return launch(*game);
}
