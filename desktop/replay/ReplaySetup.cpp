/*
 * Captures what a run starts from in a ReplayFile and puts the same state back before a replay.
 * header() and apply() are two halves of one contract: a value written by the first has to be
 * restored by the second or by its caller, or the replay drifts from the recording. Both work on
 * process-wide state: header() fixes the time zone, while apply() also sets the clock, the random
 * seed and the settings store.
 */
#include "ReplaySetup.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "ProgramVersion.h"
#include "ResourceFingerprint.h"
#include "desktop/commandline/PrintableText.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/io/SettingsStore.h"

using namespace engine;

namespace {

// The zone's offset now as a POSIX TZ text (whose sign is west of Greenwich), e.g. "QRV-01:00:00".
std::string fixedZoneNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    long east = local.tm_gmtoff;
    // The sign is taken before `east` is made positive. Five and a half hours west is -19800
    // seconds: '+', then 19800 / 3600 = 5 and 330 % 60 = 30, so "QRV+05:30:00".
    const char sign = east >= 0 ? '-' : '+';
    if (east < 0) east = -east;
    char buf[32];
    std::snprintf(buf, sizeof buf, "QRV%c%02ld:%02ld:%02ld", sign, east / 3600, east / 60 % 60, east % 60);
    return buf;
}

void useZone(const std::string& zone) {
    // The last argument overwrites a TZ already set, and tzset() makes the C library read the new
    // one.
    setenv("TZ", zone.c_str(), 1);
    tzset();
}

}  // namespace

std::string ReplaySetup::programVersion() { return QUORVEL_PROGRAM_VERSION; }

ReplayFile ReplaySetup::header(const Start& start) {
    ReplayFile r;
    r.program = programVersion();
    const ResourceFingerprint resources = ResourceFingerprint::of(start.resources);
    r.resources = resources.hash;
    r.resourceFiles = resources.files;
    r.runner = start.runner;
    r.seedLocked = start.seed >= 0;
    // An unlocked seed is stored as 0, which apply() never uses because it looks at seedLocked
    // first.
    r.seed = start.seed >= 0 ? start.seed : 0;
    r.clockStartMicros = Clock::nowMicros();
    r.clockRate = start.clockRate;
    r.timezone = fixedZoneNow();
    // A bare offset has no daylight saving rule, so local time keeps this offset even if the run
    // crosses a clock change.
    useZone(r.timezone);
    r.frameWidth = start.frameWidth;
    r.frameHeight = start.frameHeight;
    r.scene = start.scene;
    r.level = start.level;
    r.forcedFailure = failureForced();
    r.invariants = start.invariants;
    for (const auto& e : SettingsStore::instance().entries()) r.store.push_back({e.type, e.key, e.value});
    return r;
}

bool ReplaySetup::apply(const ReplayFile& replay, std::string& error) {
    useZone(replay.timezone);
    if (replay.seedLocked) {
        Random::seed(replay.seed);
        Random::lockSeed(true);
    }
    Clock::setFixedMicros(replay.clockStartMicros);
    if (replay.forcedFailure) setenv("QUORVEL_FORCE_CHECK_FAILURE", "1", 1);
    for (const StoreValue& v : replay.store) {
        // Stops at the first refused value; the zone, seed, clock and earlier entries stay set, so
        // a caller that gets false should not start the game.
        if (!SettingsStore::instance().setEntry({v.key, v.type, v.value})) {
            error = "the store cannot take the value of " + v.key;
            return false;
        }
    }
    return true;
}

std::string ReplaySetup::originProblem(const ReplayFile& replay, const std::string& resources) {
    if (replay.program != programVersion())
        return "this replay was made by another version of the program (" + replay.program + "; this is " +
               programVersion() + "): it would not play the same";
    // Reached only when the versions match, so a replay from another version costs no walk over
    // the resources.
    const ResourceFingerprint here = ResourceFingerprint::of(resources);
    if (replay.resources != here.hash || replay.resourceFiles != here.files)
        return "this replay was made on other resources (" + replay.resources + ", " +
               std::to_string(replay.resourceFiles) + " files; " + printablePath(resources) + " is " + here.hash +
               ", " + std::to_string(here.files) + " files): it would not play the same";
    return std::string();
}

std::string ReplaySetup::replayFolder(const std::string& storePath) {
    // "data/store.db" gives "data/replays", and a bare "store.db" gives "./replays".
    const std::size_t slash = storePath.find_last_of('/');
    return (slash == std::string::npos ? std::string(".") : storePath.substr(0, slash)) + "/replays";
}

bool ReplaySetup::failureForced() {
    const char* forced = std::getenv("QUORVEL_FORCE_CHECK_FAILURE");
    // Unset, empty or a word such as "true" all count as not forced.
    return forced && std::string(forced) == "1";
}
