#include "TrialStore.h"

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>

#include "CommandLine.h"
#include "PrintableText.h"
#include "StorePath.h"
#include "engine/base/Log.h"
#include "engine/io/SettingsStore.h"
#include "state/StoreKeys.h"

namespace fs = std::filesystem;
using engine::SettingsStore;

namespace {

constexpr const char* kMemoryStore = ":memory:";
constexpr const char* kSaveUnusable = "Progress is not saved:\nthe save cannot be written";

// Copies a settings store through SQLite itself, so that the copy is whole even while another
// copy of the game is writing to it (its journal is read too). `unchanging`: read the file as it
// is, for one in a folder this process cannot write (its journal's index cannot be made there).
bool copyStore(const std::string& from, const std::string& to, bool unchanging, std::string& error) {
    sqlite3* source = nullptr;
    sqlite3* target = nullptr;
    const std::string name = unchanging ? SettingsStore::unchangingUri(from) : from;
    const int flags = SQLITE_OPEN_READONLY | (unchanging ? SQLITE_OPEN_URI : 0);
    bool ok = sqlite3_open_v2(name.c_str(), &source, flags, nullptr) == SQLITE_OK &&
              sqlite3_open_v2(to.c_str(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
    if (ok) {
        sqlite3_busy_timeout(source, 2000);
        sqlite3_backup* backup = sqlite3_backup_init(target, "main", source, "main");
        ok = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
        if (backup) sqlite3_backup_finish(backup);
    }
    if (!ok) error = sqlite3_errmsg(target ? target : source);
    sqlite3_close(source);
    sqlite3_close(target);
    return ok;
}

}  // namespace

TrialStore::~TrialStore() { close(); }

std::string TrialStore::playerSavePath() { return SettingsStore::defaultPath(); }

bool TrialStore::makeScratchCopy(const std::string& save, std::string& scratchPath, std::string& error) {
    std::error_code ec;
    const fs::path temp = fs::temp_directory_path(ec);
    std::string folder = ((ec ? fs::path("/tmp") : temp) / "quorvel-trial-XXXXXX").string();
    if (!::mkdtemp(folder.data())) {
        error = "cannot make a scratch folder for the trial store in " + printableText(temp.string());
        return false;
    }
    scratchFolder_ = folder;
    scratchPath = folder + "/settings.sqlite";
    if (fs::is_regular_file(save, ec)) {
        std::string why;
        if (!copyStore(save, scratchPath, false, why) && !copyStore(save, scratchPath, true, why)) {
            // A save that cannot be read is left where it is for the real run to deal with.
            fs::remove(scratchPath, ec);
            engine::log("quorvel: the player's save %s could not be copied (%s); the scratch store starts empty",
                        printablePath(save).c_str(), why.c_str());
        }
    }
    return true;
}

bool TrialStore::open(const CommandLine& cl, std::string& error) {
    SettingsStore& store = SettingsStore::instance();
    if (cl.storePath == kMemoryStore) {  // a replay's: nothing on disk
        store.open(cl.storePath);
        return true;
    }
    if (!cl.storePath.empty()) return openOwn(cl.storePath, true, error);
    const std::string save = playerSavePath();
    const bool trialByOptions = !cl.scene.empty() || cl.autoplay || cl.monkey >= 0 || !cl.fbUser.empty();
    if (!trialByOptions && cl.level == 0) return openOwn(save, false, error);
    std::string scratch;
    if (!makeScratchCopy(save, scratch, error)) return false;
    store.open(scratch);
    if (!trialByOptions) {
        // --level alone: the player's own save when the level is already open to the player.
        const int progress = store.getIntegerForKey(StoreKeys::lockNum.name, StoreKeys::lockNum.defaultValue);
        if (cl.level - 1 <= progress) {
            close();
            return openOwn(save, false, error);
        }
    }
    engine::log(
        "quorvel: this run plays on a scratch copy of the player's save (%s), removed at exit; "
        "give --store FILE to keep what it does",
        printablePath(scratch).c_str());
    return true;
}

bool TrialStore::openOwn(const std::string& path, bool given, std::string& error) {
    SettingsStore& store = SettingsStore::instance();
    const std::string shown = printablePath(path);
    const std::string why = StorePath::whyUnusable(path);
    if (!why.empty()) {
        if (given) {
            error = "--store " + shown + " " + why + "; give a file the game can write";
            return false;
        }
        // The player's own save: the game still starts, on what the save holds when it can be
        // read (else on defaults), and says why nothing is saved.
        return playOnCopy(path, "the player's save " + shown + " " + why, kSaveUnusable, error);
    }
    const StoreLock::Outcome lock = lock_.take(path);
    if (lock == StoreLock::Outcome::Taken) return openBesideOwner(path, error);
    if (lock == StoreLock::Outcome::Unlocked)
        engine::log("quorvel: no lock can be taken beside %s; another copy of the game could use it at the same time",
                    shown.c_str());
    if (store.open(path) && !store.isReadOnly()) return true;
    store.close();
    lock_.release();
    if (given) {
        error = "--store " + shown + " cannot be opened as a settings store for writing (the log says why)";
        return false;
    }
    return playOnCopy(path, "the player's save " + shown + " cannot be opened for writing", kSaveUnusable, error);
}

bool TrialStore::openBesideOwner(const std::string& path, std::string& error) {
    const long owner = lock_.holderPid();
    const std::string who =
        "another copy of the game" + (owner > 0 ? " (process " + std::to_string(owner) + ")" : std::string());
    return playOnCopy(path, printablePath(path) + " is in use by " + who,
                      "Progress is not saved:\nanother copy of the game has this save open", error);
}

bool TrialStore::playOnCopy(const std::string& path, const std::string& why, const char* screenText,
                            std::string& error) {
    std::string scratch;
    if (!makeScratchCopy(path, scratch, error)) return false;
    engine::log("quorvel: %s; this copy plays on a copy of it and saves nothing", why.c_str());
    notice_ = screenText;
    SettingsStore::instance().open(scratch);
    return true;
}

void TrialStore::close() {
    SettingsStore::instance().close();
    lock_.release();
    if (scratchFolder_.empty()) return;
    std::error_code ec;
    fs::remove_all(scratchFolder_, ec);
    scratchFolder_.clear();
}
