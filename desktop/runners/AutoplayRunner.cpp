/*
 * Lets the bot play one level or all of them and turns what happened into JSON lines, an exit code
 * and one failure text. Invariant violations, levels that hit the cap or cannot start, and store
 * problems each set the exit code to 1 and add to that text, which the active recorder gets at the
 * end. A level that is merely lost is no failure.
 */
#include "AutoplayRunner.h"

#include <cstdio>

#include <string>

#include "desktop/bot/BotLevelRun.h"
#include "desktop/bot/BotStoreAudit.h"
#include "desktop/commandline/PrintableText.h"
#include "desktop/replay/ReplayRecorder.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/scene/Director.h"
#include "level/LevelTables.h"

using namespace engine;

namespace {
constexpr int kRandomOneIn = 30;  // a random action in about one frame in thirty
}  // namespace

int AutoplayRunner::run(const Options& options) {
    Director& director = Director::instance();
    // Nobody looks at the bot's frames: unless asked, the scene is not walked for drawing at all,
    // which leaves the game's own work (the draw walk was a seventh of a frame).
    HeadlessRenderer headless;
    director.setRenderer(options.draw ? &headless : nullptr);
    BotLevelRun::finishLoading();
    int rc = 0;
    std::string failure;
    int won = 0, played = 0, stars = 0;
    long frames = 0, score = 0;
    // A single level is a range of one, so both cases share the loop.
    const int first = options.all ? 1 : options.level;
    const int last = options.all ? LevelTables::kLevelCount : options.level;
    for (int level = first; level <= last; ++level) {
        // Only the checked run is given the odds of a random action.
        const BotLevelResult r =
            options.invariants
                ? BotLevelRun::playChecked(level, options.seed, kRandomOneIn, BotLevelRun::kFrameCap, options.skill)
                : BotLevelRun::play(level, options.seed, BotLevelRun::kFrameCap, options.skill);
        std::printf("%s\n", r.json().c_str());
        if (r.violations > 0) {
            std::fprintf(stderr, "level %d: %ld invariant violations; the first: %s\n", level, r.violations,
                         r.firstViolation.c_str());
            // The loop goes on after a failure, so later levels are still played and reported.
            rc = 1;
            // A failure like any other: the run's replay is kept, and says so at its end.
            failure += (failure.empty() ? "" : "; ") + std::string("invariants: level ") + std::to_string(level) +
                       ": " + std::to_string(r.violations) + " violation(s); the first: " + r.firstViolation;
        }
        // Output to a pipe is buffered, so without this a reader would not see each level's line
        // as it finishes.
        std::fflush(stdout);
        ++played;
        won += r.result == "win";
        stars += r.stars;
        frames += r.frames;
        score += r.score;
        if (r.result == "cap" || r.result == "unplayable") {
            rc = 1;
            // A level can fail both ways and then adds two parts, as in "invariants: level 3: 2
            // violation(s); the first: ...; level 3 hit the frame cap".
            failure += (failure.empty() ? "" : "; ") + std::string("level ") + std::to_string(level) +
                       (r.result == "cap" ? " hit the frame cap" : " could not start: its goals cannot be read");
        }
    }
    std::string problems;
    // Looked at once after the last level, so it judges the store as the whole run left it.
    for (const std::string& p : BotStoreAudit::problems()) problems += (problems.empty() ? "" : " ") + p;
    if (!problems.empty()) {
        rc = 1;
        failure += (failure.empty() ? "" : "; ") + std::string("store: ") + problems;
        std::fprintf(stderr, "quorvel: the store is out of range after the bot played: %s\n", problems.c_str());
    }
    if (ReplayRecorder* recorder = ReplayRecorder::active()) {
        // Has to follow the store audit, or the recorder would not hear of its problems. An empty
        // `failure` means the run passed, and an empty path back means there is no replay file to
        // name.
        const std::string replay = recorder->finish(failure);
        if (!replay.empty())
            std::fprintf(stderr, "quorvel: the replay of this run is in %s\n", printablePath(replay).c_str());
    }
    if (options.all)
        std::printf(
            "{\"summary\":true,\"seed\":%ld,\"played\":%d,\"won\":%d,\"stars\":%d,\"score\":%ld,\"frames\":%ld}\n",
            options.seed, played, won, stars, score, frames);
    // `headless` is a local, so the director must let go of it before this method returns.
    director.setRenderer(nullptr);
    director.reset();
    return rc;
}
