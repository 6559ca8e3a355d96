// desktop/main.cpp -- the quorvel program: the game in a window, or headless for tests and bots.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "app/AppDelegate.h"
#include "desktop/commandline/CommandLine.h"
#include "desktop/commandline/DataFolder.h"
#include "desktop/commandline/OutputPaths.h"
#include "desktop/commandline/PrintableText.h"
#include "desktop/commandline/TrialStore.h"
#include "desktop/javaside/JavaSideStandIn.h"
#include "desktop/runners/AppLifecycle.h"
#include "desktop/runners/AutoplayRunner.h"
#include "desktop/runners/HeadlessRunner.h"
#include "desktop/runners/InputScript.h"
#include "desktop/runners/MonkeyRunner.h"
#include "desktop/runners/SceneLauncher.h"
#include "desktop/runners/ScreenNotice.h"
#include "desktop/runners/ScreenshotTarget.h"
#include "desktop/runners/ScriptPlayer.h"
#include "engine/Context.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/io/SettingsStore.h"
#include "engine/scene/GameViewport.h"
#include "engine/scene/View.h"
#include "replay/ReplaySession.h"
#ifdef QUORVEL_HAVE_SDL
#include "desktop/runners/SdlScreenshotTarget.h"
#include "desktop/runners/WindowRunner.h"
#endif

using namespace engine;

namespace {

#ifdef QUORVEL_HAVE_SDL
// The game's icon in the data folder (made by the art generator), for the window.
constexpr const char* kIconFile = "icon/quorvel.png";
#endif

// Where the log goes: standard error, a file (--log FILE) or nowhere (--quiet).
bool routeLog(const CommandLine& cl, FILE*& file, std::string& error) {
    if (cl.quiet) {
        Log::setSink([](const std::string&) {});
    } else if (!cl.logFile.empty()) {
        file = std::fopen(cl.logFile.c_str(), "w");
        if (!file) {
            error = "--log " + printableText(cl.logFile) + ": cannot write the file (" + std::strerror(errno) + ")";
            return false;
        }
        std::setvbuf(file, nullptr, _IOLBF, 0);
        Log::setSink([file](const std::string& line) {
            std::fputs(line.c_str(), file);
            std::fputc('\n', file);
        });
    }
    return true;
}

// A file the run writes (--screenshot, --events): refused at start, rather than after the run,
// when its folder is missing or the name is a folder.
bool outputFile(const char* option, const std::string& path, std::string& error) {
    if (path.empty()) return true;
    std::error_code ec;
    const std::filesystem::path file(path);
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    if (std::filesystem::is_directory(file, ec)) {
        error = std::string(option) + " " + printableText(path) + " is a folder; give a file name";
    } else if (!std::filesystem::is_directory(folder, ec)) {
        error = std::string(option) + " " + printableText(path) + ": no such folder " + printableText(folder.string());
    } else {
        return true;
    }
    return false;
}

// The data folder: --resources as given (a relative name is kept relative), else found beside
// the program; either way it must hold the game's data.
bool resourcesFolder(const CommandLine& cl, std::string& folder, std::string& error) {
    if (cl.resources.empty()) {
        folder = DataFolder::locate(DataFolder::programFolder(), error);
        return !folder.empty();
    }
    folder = cl.resources;
    if (DataFolder::check(folder, error)) return true;
    error = "--resources " + error;
    return false;
}

// What draws headless screenshots in this build: SDL's software renderer, or nothing.
std::unique_ptr<ScreenshotTarget> makeScreenshotTarget() {
#ifdef QUORVEL_HAVE_SDL
    return std::make_unique<SdlScreenshotTarget>();
#else
    return nullptr;
#endif
}

int runWindow(const CommandLine& cl, AppDelegate& app, AppLifecycle& lifecycle, ScriptPlayer* script,
              SceneLauncher& launcher, const std::function<bool()>& quitRequested, ReplaySession& replay) {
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
        options.icon = kIconFile;
        options.quitRequested = quitRequested;
        options.replaying = replay.replaying();
        if (replay.replaying()) options.frames = replay.replayFrames();
        options.speed = cl.speed;
        options.atEnd = [&replay] { replay.endOfRun(); };
        options.saveReplay = [&replay] { return replay.saveFromWindow(); };
        options.stats = cl.stats;
        rendererKindNamed(cl.renderer, options.renderer);  // the command line took only good names
        rc = WindowRunner::run(options, lifecycle, script);
    }
    WindowRunner::closeDevices();
    return rc;
#else
    (void)cl, (void)app, (void)lifecycle, (void)script, (void)launcher, (void)quitRequested, (void)replay;
    std::fprintf(stderr, "quorvel: this build has no window backend; run with --headless\n");
    return 1;
#endif
}

// What a run needs that is worked out, and checked, before the engine starts.
struct RunPlan {
    std::string resources;
    SceneLauncher::Options launch;
    InputScript script;
    JavaSideStandIn::Options java;
    FILE* logFile = nullptr;  // the --log file, when one is given
};

int refuse(const std::string& line) {
    std::fprintf(stderr, "quorvel: %s\n", line.c_str());
    return 2;
}

// Checks everything the command line names (one line and exit 2 for the first thing wrong) and
// reads a replay's start. Returns -1 to go on, else the code to exit with.
int planRun(CommandLine& cl, RunPlan& plan, ReplaySession& replay) {
    std::string error;
    if (!resourcesFolder(cl, plan.resources, error)) return refuse(error);
    // The store the outputs must not overwrite: the one given, else the player's own save (a
    // scratch run copies it, a replay plays on a store in memory: the save is still on disk).
    OutputPaths outputs(cl.storePath.empty() ? TrialStore::playerSavePath() : cl.storePath, plan.resources);
    const int replayExit = replay.prepare(cl, plan.resources);
    if (replayExit >= 0) return replayExit;
    plan.launch.scene = cl.scene;
    plan.launch.level = cl.autoplay ? 0 : cl.level;  // the bot starts its own levels
    if (!SceneLauncher::validate(plan.launch, error)) return refuse(error);
    if (!cl.script.empty() && !plan.script.load(cl.script, error)) return refuse("bad script: " + error);
    plan.java.eventsPath = cl.events;
    plan.java.purchases = cl.purchases;
    plan.java.fbUser = cl.fbUser;
    if (!JavaSideStandIn::validate(plan.java, error)) return refuse(error);
    if (!outputFile("--screenshot", cl.screenshot, error) || !outputFile("--events", cl.events, error))
        return refuse(error);
    // Before any output is opened: the log's is the first.
    outputs.add("--record", cl.record);
    outputs.add("--events", cl.events);
    outputs.add("--screenshot", cl.screenshot);
    outputs.add("--log", cl.logFile);
    std::set<std::string> shots;  // a script may take several pictures to one file
    for (const ScriptCommand& command : plan.script.commands())
        if (command.kind == ScriptCommand::Kind::Screenshot && shots.insert(command.path).second)
            outputs.add("--script's screenshot", command.path);
    if (!outputs.check(error)) return refuse(error);
    if (!routeLog(cl, plan.logFile, error)) return refuse(error);
    return -1;
}

int runHeadless(const CommandLine& cl, ScriptPlayer* script, const std::function<bool()>& quitRequested,
                ReplaySession& replay) {
    HeadlessRunner::Options options;
    options.frames = replay.replaying() ? replay.replayFrames() : cl.frames >= 0 ? cl.frames : 600;
    options.width = cl.windowWidth;
    options.height = cl.windowHeight;
    options.screenshot = cl.screenshot;
    options.quitRequested = quitRequested;
    options.stats = cl.stats;
    options.atEnd = [&replay] { replay.endOfRun(); };
    const std::unique_ptr<ScreenshotTarget> screenshots = makeScreenshotTarget();
    options.screenshots = screenshots.get();
    return HeadlessRunner::run(options, script);
}

// The game from its launch to its last frame, on the runner the command line picks: the bot,
// the monkey, the window or headless.
int playGame(const CommandLine& cl, RunPlan& plan, ReplaySession& replay, JavaSideStandIn& javaSide) {
    // The exit prompt closes the app, as on a phone (the monkey alone does not ask). A replay
    // ends where its recording ended, whatever the runner it was recorded with did with the
    // prompt (the monkey does not take it up).
    const std::function<bool()> quitRequested = [&javaSide, &replay, said = false]() mutable {
        if (replay.replaying() || !javaSide.exitRequested()) return false;
        if (!said) log("quorvel: the game asked for its exit prompt (showExit); the app closes");
        said = true;
        return true;
    };
    AppDelegate app;
    AppLifecycle lifecycle(app);
    replay.attach(lifecycle, javaSide, cl.frames);
    ScriptPlayer player(plan.script, lifecycle);
    ScriptPlayer* scriptPlayer = cl.script.empty() ? nullptr : &player;
    // Steers the start to --level or --scene once the game has launched.
    SceneLauncher launcher(plan.launch);
    app.initContextAttributes();
    // The game sees the phone-shaped area of the window, not the window itself.
    const GameViewport::Area area = GameViewport(cl.windowWidth, cl.windowHeight).area();
    View::setDefaultFrameSize(Size(static_cast<float>(area.width), static_cast<float>(area.height)));
    if (!cl.headless && !cl.autoplay && cl.monkey < 0)
        return runWindow(cl, app, lifecycle, scriptPlayer, launcher, quitRequested, replay);
    if (!app.applicationDidFinishLaunching()) return 1;
    if (cl.autoplay) {
        AutoplayRunner::Options options;
        options.level = cl.level;
        options.all = cl.all;
        options.seed = cl.seed;
        options.invariants = cl.invariants;
        BotSkill::named(cl.skill, options.skill);
        return AutoplayRunner::run(options);
    }
    if (cl.monkey >= 0) {
        // With --scene the monkey starts on that screen instead of the menu. Its back keys on
        // the menu ask for the exit prompt, which it does not take up.
        if (!cl.scene.empty()) launcher.install();
        MonkeyRunner::Options options;
        options.frames = cl.monkey;
        options.seed = cl.seed;
        return MonkeyRunner::run(options);
    }
    launcher.install();
    return runHeadless(cl, scriptPlayer, quitRequested, replay);
}

// A run whose requested output could not be written whole fails, naming the file.
int failedOutput(int rc, const std::string& line) {
    std::fprintf(stderr, "quorvel: %s\n", line.c_str());
    return rc != 0 ? rc : 1;
}

int runGame(const CommandLine& cl, RunPlan& plan, ReplaySession& replay) {
    // Answers the game's messages to the Java side for as long as the game runs.
    JavaSideStandIn javaSide(plan.java);
    if (!javaSide.eventsError().empty()) return refuse(javaSide.eventsError());
    int rc = playGame(cl, plan, replay, javaSide);
    if (!javaSide.finishEvents().empty()) rc = failedOutput(rc, javaSide.finishEvents());
    return rc;
}

// The log file's last lines are in it, or the run says it could not write them.
int closeLog(int rc, const CommandLine& cl, FILE* file) {
    if (!file) return rc;
    const bool whole = !std::ferror(file);
    if (std::fclose(file) == 0 && whole) return rc;
    return failedOutput(rc, "--log " + printablePath(cl.logFile) + " could not be written whole");
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine cl;
    std::string error;
    if (!cl.parse(argc, argv, error)) return refuse(error);
    if (cl.help) {
        std::fputs(CommandLine::usage().c_str(), stdout);
        return 0;
    }
    if (cl.version) {
        std::printf("%s\n", CommandLine::versionText());
        return 0;
    }
    ReplaySession replay;
    RunPlan plan;
    const int planExit = planRun(cl, plan, replay);
    if (planExit >= 0) return planExit;

    // The whole engine for the run; it takes the scenes down at the end. The store is the trial
    // store's to open and close.
    Context::Options engineOptions;
    engineOptions.searchPaths = {plan.resources};
    Context engine(std::move(engineOptions));
    TrialStore store;
    if (!store.open(cl, error)) return refuse(error);
    // Why this run saves nothing, over the game's first seconds (the log has said it too).
    std::unique_ptr<ScreenNotice> notice;
    if (!store.notice().empty()) notice = std::make_unique<ScreenNotice>(store.notice());
    // The bots are deterministic: without a seed they take seed 1.
    if (cl.seed < 0 && (cl.autoplay || cl.monkey >= 0)) cl.seed = 1;
    if (cl.seed >= 0) {
        Random::seed(cl.seed);
        Random::lockSeed(true);
    }
    if (!replay.begin(cl, plan.resources, error)) {
        store.close();
        return refuse(error);
    }
    const int rc = runGame(cl, plan, replay);
    // Every write is already committed; closing ends the store cleanly (and drops a scratch copy).
    store.close();
    Log::setSink(nullptr);
    return closeLog(replay.exitCode(rc), cl, plan.logFile);
}
