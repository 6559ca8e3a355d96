/*
 * Ties recording and replaying to one run of the program. prepare() checks the options and, for a
 * replay, rewrites the command line to the recorded start. begin() then applies that start or
 * makes a recorder, attach() makes the player, endOfRun() closes whichever exists, and exitCode()
 * turns the outcome into the program's code. They must run in this order, as later steps read the
 * flags, the store path and the end fingerprint set by earlier ones. A replaying session makes no
 * recorder.
 */
#include "ReplaySession.h"

#include <cstdio>

#include "GameFingerprint.h"
#include "ReplayCrashGuard.h"
#include "ReplayPlayer.h"
#include "ReplayRecorder.h"
#include "ReplaySetup.h"
#include "desktop/bot/BotStoreAudit.h"
#include "desktop/commandline/CommandLine.h"
#include "desktop/commandline/PrintableText.h"
#include "desktop/runners/SceneLauncher.h"
#include "engine/io/SettingsStore.h"

namespace {

// The in-memory store a replay runs on: the player's own store is never touched.
constexpr const char* kReplayStore = ":memory:";

// Problems are joined by spaces: "a" and "b" give "store: a b", and none gives "".
std::string auditFailure() {
    std::string problems;
    for (const std::string& p : BotStoreAudit::problems()) problems += (problems.empty() ? "" : " ") + p;
    return problems.empty() ? problems : "store: " + problems;
}

// Autoplay and monkey are tested before headless, so a headless monkey run is named "monkey". The
// name also goes into the file name of an OnFailure replay.
const char* runnerOf(const CommandLine& cl) {
    if (cl.autoplay) return "autoplay";
    if (cl.monkey >= 0) return "monkey";
    return cl.headless ? "headless" : "window";
}

}  // namespace

ReplaySession::ReplaySession() = default;
ReplaySession::~ReplaySession() {
    // The player refers to replay_, so it goes while that member still exists.
    player_.reset();
    recorder_.reset();
}

// Returns -1 when the run may go on, else the code to exit with: 2 for refused options or an
// unusable replay, kOtherOrigin for a failed origin test under --check.
int ReplaySession::prepare(CommandLine& cl, const std::string& resources) {
    auto refuse = [](const std::string& why) {
        std::fprintf(stderr, "quorvel: %s\n", why.c_str());
        return 2;
    };
    if (cl.check && cl.replay.empty()) return refuse("--check goes with --replay FILE");
    if (cl.speed != 1.0 && cl.replay.empty()) return refuse("--speed goes with --replay FILE");
    if (!cl.record.empty()) {
        // Refused before the run starts, since a recording past the limit would get no end; a
        // count equal to the limit passes.
        for (const auto& [option, frames] :
             {std::make_pair("--frames", cl.frames), std::make_pair("--monkey", cl.monkey)})
            if (frames > ReplayFile::kMaxFrame)
                return refuse(std::string("--record holds at most ") + std::to_string(ReplayFile::kMaxFrame) +
                              " frames (a day at 60 frames a second); " + option + " asks for " +
                              std::to_string(frames));
    }
    if (cl.replay.empty()) return -1;
    // Each of these would change the start or add input, and the run would part from the
    // recording.
    if (!cl.record.empty() || !cl.script.empty() || cl.autoplay || cl.monkey >= 0 || !cl.scene.empty() ||
        cl.level > 0 || cl.seed >= 0 || !cl.storePath.empty() || !cl.fbUser.empty())
        return refuse(
            "--replay brings its own start and input: it takes no --record, --script, --autoplay, "
            "--monkey, --scene, --level, --seed, --store or --fb-user");
    std::string error;
    if (!replay_.load(cl.replay, error)) return refuse(error);
    const std::string shown = printablePath(cl.replay);
    SceneLauncher::Options start;
    start.scene = replay_.scene;
    start.level = replay_.level;
    // The recorded scene and level are tested like options given by hand, but the message points
    // to the replay's own start line.
    if (!SceneLauncher::validate(start, error))
        return refuse(shown + ":" + std::to_string(replay_.startLine) + ": " + error);
    const std::string origin = ReplaySetup::originProblem(replay_, resources);
    if (!origin.empty()) {
        std::fprintf(stderr, "quorvel: %s: %s\n", shown.c_str(), origin.c_str());
        // Without --check the difference is only reported and the replay plays on; with it,
        // comparing the end states would prove nothing.
        if (cl.check) return kOtherOrigin;
    }
    // Set only once the replay has loaded and passed the tests above; begin(), attach() and
    // exitCode() branch on it.
    replaying_ = true;
    check_ = cl.check;
    // From here the options describe the recorded start, so code that reads them sets up the same
    // store, scene and frame size.
    cl.storePath = kReplayStore;
    cl.scene = replay_.scene;
    cl.level = replay_.level;
    cl.seed = -1;  // ReplaySetup::apply locks the recorded one
    cl.windowWidth = replay_.frameWidth;
    cl.windowHeight = replay_.frameHeight;
    cl.purchases = "none";  // the Java side's answers are the recorded ones
    return -1;
}

bool ReplaySession::begin(const CommandLine& cl, const std::string& resources, std::string& error) {
    window_ = !cl.headless && cl.monkey < 0 && !cl.autoplay;
    // Kept for later too: the folder for replays is derived from it.
    storePath_ = cl.storePath.empty() ? engine::SettingsStore::defaultPath() : cl.storePath;
    if (replaying_) return ReplaySetup::apply(replay_, error);

    ReplaySetup::Start start;
    start.runner = runnerOf(cl);
    start.resources = resources;
    start.seed = cl.seed;
    // Rate 0 also turns off ReplayRecorder::catchUpClock().
    start.clockRate = window_ ? 60 : 0;  // a fast headless run sees hardly any time pass, as on a wall clock
    start.frameWidth = cl.windowWidth;
    start.frameHeight = cl.windowHeight;
    start.scene = cl.scene;
    // Autoplay's level entries are recorded as events of their own, so the start names no level.
    start.level = cl.autoplay ? 0 : cl.level;
    start.invariants = cl.invariants;
    const std::string folder = ReplaySetup::replayFolder(storePath_);
    // --record wins over the runner: a window or monkey run given it is also kept as a File.
    if (!cl.record.empty()) {
        recorder_ = std::make_unique<ReplayRecorder>(ReplaySetup::header(start), ReplayRecorder::Keep::File, cl.record);
    } else if (window_) {
        recorder_ = std::make_unique<ReplayRecorder>(ReplaySetup::header(start), ReplayRecorder::Keep::Ring,
                                                     ReplayRecorder::freshPath(folder, "window-crash"));
    } else if (cl.monkey >= 0 || cl.autoplay) {
        recorder_ = std::make_unique<ReplayRecorder>(ReplaySetup::header(start), ReplayRecorder::Keep::OnFailure,
                                                     ReplayRecorder::freshPath(folder, start.runner));
    }
    // A plain headless run without --record is not recorded, which is no error.
    if (!recorder_) return true;
    if (!recorder_->ok()) {
        error = recorder_->error();
        return false;
    }
    // Installed only when a recorder has opened properly, as the guard is there for its replay.
    ReplayCrashGuard::install();
    return true;
}

// Call after begin(): the player hooks into the frame loop at once and takes its clock from the
// current frame count, so the start must be in place. Without a replay it does nothing.
void ReplaySession::attach(AppLifecycle& lifecycle, JavaSideStandIn& javaSide, long stopFrame) {
    if (replaying_) player_ = std::make_unique<ReplayPlayer>(replay_, lifecycle, javaSide, stopFrame);
}

long long ReplaySession::replayFrames() const { return player_ ? player_->framesToStep() : 0; }

void ReplaySession::endOfRun() {
    if (player_) {
        // The last inputs must go in before the fingerprint is taken, because the recording took
        // its own after them.
        player_->applyRemaining();
        endFingerprint_ = GameFingerprint::now();
        endFailure_ = auditFailure();
        const std::string broken = player_->invariantFailure();
        // Both kinds of failure are kept, parted by "; ", as in "store: a; invariants: 2
        // violation(s); the first: b".
        if (!broken.empty()) endFailure_ += (endFailure_.empty() ? "" : "; ") + broken;
        // The fingerprint goes to standard output and messages go to standard error, so a caller
        // can read it alone.
        std::printf("%s\n", endFingerprint_.c_str());
        std::fflush(stdout);
        return;
    }
    if (!recorder_) return;
    const std::string failure = auditFailure();
    if (recorder_->keep() == ReplayRecorder::Keep::Ring) {
        // A window run that passes its audit leaves no file behind.
        if (failure.empty()) return;
        std::fprintf(stderr, "quorvel: a check failed at the end of the run: %s\n", failure.c_str());
        std::string error;
        const std::string path = recorder_->dump(ReplaySetup::replayFolder(storePath_), failure, error);
        if (path.empty())
            std::fprintf(stderr, "quorvel: no replay kept: %s\n", error.c_str());
        else
            std::fprintf(stderr, "quorvel: the replay of this run is in %s\n", printablePath(path).c_str());
        return;
    }
    // An empty path is no error by itself: an OnFailure recording of a run that passed has just
    // been removed.
    const std::string path = recorder_->finish(failure);
    if (!path.empty()) std::fprintf(stderr, "quorvel: the replay of this run is in %s\n", printablePath(path).c_str());
}

// Returns a line to show the player, whether the save worked or not. The dump carries no failure,
// and recording goes on, so it can be called repeatedly.
std::string ReplaySession::saveFromWindow() {
    if (!recorder_) return "no replay is being recorded";
    if (recorder_->keep() != ReplayRecorder::Keep::Ring) return "the replay is being written to " + recorder_->path();
    std::string error;
    const std::string path = recorder_->dump(ReplaySetup::replayFolder(storePath_), std::string(), error);
    if (path.empty()) {
        std::fprintf(stderr, "quorvel: no replay saved: %s\n", error.c_str());
        return "no replay saved: " + error;
    }
    std::fprintf(stderr, "quorvel: the replay of this run so far is in %s\n", printablePath(path).c_str());
    return "replay saved to " + printablePath(path);
}

int ReplaySession::exitCode(int runnerCode) const {
    // The replay asked for with --record could not be written whole: the run fails.
    if (recorder_ && recorder_->keep() == ReplayRecorder::Keep::File && !recorder_->ok()) {
        std::fprintf(stderr, "quorvel: %s\n", recorder_->error().c_str());
        // The runner's own failure code is kept; 1 is used only when it had none.
        return runnerCode != 0 ? runnerCode : 1;
    }
    // A runner that failed has the last word, before any comparison.
    if (!replaying_ || runnerCode != 0) return runnerCode;
    // Without --check a replay that played through exits with 0, even if its end differs.
    if (!check_) return 0;
    if (!replay_.ended && !replay_.crashed) {
        std::fprintf(stderr, "quorvel: the replay has no end (was it cut short?): there is nothing to compare with\n");
        return kDiffers;
    }
    // The recording crashed, yet this point was reached, so the replay did not do the same.
    if (!replay_.ended) {
        std::fprintf(
            stderr, "quorvel: the recording died in frame %lld (%s); the replay did not\n", replay_.crashFrame,
            replay_.crashSignal ? ("signal " + std::to_string(replay_.crashSignal)).c_str() : "a sanitizer report");
        return kDiffers;
    }
    // Compared before the failures: "fails again" means something only if both runs ended in the
    // same state.
    if (endFingerprint_ != replay_.fingerprint) {
        std::fprintf(stderr,
                     "quorvel: the replay ends in another state than the recording:\n  recorded %s\n  replayed %s\n",
                     replay_.fingerprint.c_str(), endFingerprint_.c_str());
        return kDiffers;
    }
    // Either side's failure is enough. The replay's own text is shown first, and the recorded one
    // when only the recording failed, as with a leak found in finish().
    if (!replay_.failure.empty() || !endFailure_.empty()) {
        std::fprintf(stderr, "quorvel: the replay ends as recorded, and fails%s: %s\n",
                     replay_.failure.empty() ? "" : " again",
                     printableText(endFailure_.empty() ? replay_.failure : endFailure_, 400).c_str());
        return kFailedAgain;
    }
    std::fprintf(stderr, "quorvel: the replay ends as recorded\n");
    return 0;
}
