// desktop/main.cpp -- the quorvel program: the game in a window, or headless for tests and bots.
#include <cstdio>
#include <string>

#include "CommandLine.h"
#include "app/AppDelegate.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/io/SettingsStore.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/View.h"

using namespace engine;

namespace {

std::string resourcesFolder(const CommandLine& cl) {
    if (!cl.resources.empty()) return cl.resources;
    return QUORVEL_RESOURCES_DIR;
}

int runHeadless(const CommandLine& cl) {
    HeadlessRenderer renderer;
    Director& director = Director::instance();
    director.setRenderer(&renderer);
    long frames = cl.frames >= 0 ? cl.frames : 600;
    for (long f = 0; f < frames; ++f) director.mainLoop();
    director.setRenderer(nullptr);
    director.reset();
    return 0;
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

    FileUtils::instance().setSearchPaths({resourcesFolder(cl)});
    SettingsStore::instance().open(cl.storePath.empty() ? SettingsStore::defaultPath() : cl.storePath);
    if (cl.seed >= 0) {
        Random::seed(cl.seed);
        Random::lockSeed(true);
    }

    AppDelegate app;
    app.initContextAttributes();
    View::setDefaultFrameSize(Size(static_cast<float>(cl.windowWidth), static_cast<float>(cl.windowHeight)));
    if (!cl.headless) {
        std::fprintf(stderr, "quorvel: this build has no window backend yet; run with --headless\n");
        return 1;
    }
    if (!app.applicationDidFinishLaunching()) return 1;
    int rc = runHeadless(cl);
    SettingsStore::instance().close();
    return rc;
}
