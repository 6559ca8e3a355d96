// desktop/main.cpp -- the quorvel program: the game in a window, or headless for tests and bots.
#include <cstdio>
#include <memory>
#include <string>

#include "AppLifecycle.h"
#include "AutoplayRunner.h"
#include "CommandLine.h"
#include "HeadlessRunner.h"
#include "InputScript.h"
#include "JavaSideStandIn.h"
#include "MonkeyRunner.h"
#include "SceneLauncher.h"
#include "ScriptPlayer.h"
#include "app/AppDelegate.h"
#include "engine/base/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/io/SettingsStore.h"
#include "engine/scene/View.h"
#ifdef QUORVEL_HAVE_SDL
#include "WindowRunner.h"
#endif

using namespace engine;

namespace {

std::string resourcesFolder(const CommandLine& cl) {
    if (!cl.resources.empty()) return cl.resources;
    return QUORVEL_RESOURCES_DIR;
}

int runWindow(const CommandLine& cl, AppDelegate& app, AppLifecycle& lifecycle, ScriptPlayer* script,
              SceneLauncher& launcher) {
#ifdef QUORVEL_HAVE_SDL
    if (!WindowRunner::openDevices()) return 1;
    int rc = 1;
    if (app.applicationDidFinishLaunching()) {
        launcher.install();
        WindowRunner::Options options;
        options.width = cl.windowWidth;
        options.height = cl.windowHeight;
        options.frames = cl.frames;
        options.screenshot = cl.screenshot;
        options.stats = cl.stats;
        rc = WindowRunner::run(options, lifecycle, script);
    }
    WindowRunner::closeDevices();
    return rc;
#else
    (void)cl, (void)app, (void)lifecycle, (void)script, (void)launcher;
    std::fprintf(stderr, "quorvel: this build has no window backend; run with --headless\n");
    return 1;
#endif
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine cl;
    std::string error;
    if (!cl.parse(argc, argv, error)) {
        std::fprintf(stderr, "quorvel: %s\n%s", error.c_str(), CommandLine::usage());
        return 2;
    }
    if (cl.help) {
        std::fputs(CommandLine::usage(), stdout);
        return 0;
    }
    SceneLauncher::Options launch;
    launch.scene = cl.scene;
    launch.level = cl.autoplay ? 0 : cl.level;  // the bot starts its own levels
    if (!SceneLauncher::validate(launch, error)) {
        std::fprintf(stderr, "quorvel: %s\n", error.c_str());
        return 2;
    }
    if (!cl.scene.empty() && cl.autoplay) {
        std::fprintf(stderr, "quorvel: --scene cannot be combined with --autoplay\n");
        return 2;
    }
    InputScript script;
    if (!cl.script.empty() && !script.load(cl.script, error)) {
        std::fprintf(stderr, "quorvel: bad script: %s\n", error.c_str());
        return 2;
    }
    JavaSideStandIn::Options javaOptions;
    javaOptions.eventsPath = cl.events;
    javaOptions.purchases = cl.purchases;
    javaOptions.fbUser = cl.fbUser;
    if (!JavaSideStandIn::validate(javaOptions, error)) {
        std::fprintf(stderr, "quorvel: %s\n", error.c_str());
        return 2;
    }

    FileUtils::instance().setSearchPaths({resourcesFolder(cl)});
    SettingsStore::instance().open(cl.storePath.empty() ? SettingsStore::defaultPath() : cl.storePath);
    // The bots are deterministic: without a seed they take seed 1.
    if (cl.seed < 0 && (cl.autoplay || cl.monkey >= 0)) cl.seed = 1;
    if (cl.seed >= 0) {
        Random::seed(cl.seed);
        Random::lockSeed(true);
    }

    int rc = 0;
    {
        // Answers the game's messages to the Java side for as long as the game runs.
        JavaSideStandIn javaSide(javaOptions);
        AppDelegate app;
        AppLifecycle lifecycle(app);
        ScriptPlayer player(script, lifecycle);
        ScriptPlayer* scriptPlayer = cl.script.empty() ? nullptr : &player;
        // Steers the start to --level or --scene once the game has launched.
        SceneLauncher launcher(launch);
        app.initContextAttributes();
        View::setDefaultFrameSize(Size(static_cast<float>(cl.windowWidth), static_cast<float>(cl.windowHeight)));
        if ((cl.autoplay || cl.monkey >= 0) && !app.applicationDidFinishLaunching()) {
            rc = 1;
        } else if (cl.autoplay) {
            AutoplayRunner::Options options;
            options.level = cl.level > 0 ? cl.level : 1;
            options.all = cl.all;
            options.seed = cl.seed;
            rc = AutoplayRunner::run(options);
        } else if (cl.monkey >= 0) {
            // With --scene the monkey starts on that screen instead of the menu.
            if (!cl.scene.empty()) launcher.install();
            MonkeyRunner::Options options;
            options.frames = cl.monkey;
            options.seed = cl.seed;
            rc = MonkeyRunner::run(options);
        } else if (!cl.headless) {
            rc = runWindow(cl, app, lifecycle, scriptPlayer, launcher);
        } else if (!app.applicationDidFinishLaunching()) {
            rc = 1;
        } else {
            launcher.install();
            HeadlessRunner::Options options;
            options.frames = cl.frames >= 0 ? cl.frames : 600;
            options.screenshot = cl.screenshot;
            options.stats = cl.stats;
            rc = HeadlessRunner::run(options, scriptPlayer);
        }
    }
    SettingsStore::instance().close();
    return rc;
}
