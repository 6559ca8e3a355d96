#include "TrialStore.h"

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>

#include "CommandLine.h"
#include "PrintableText.h"
#include "engine/base/Log.h"
#include "engine/io/SettingsStore.h"
#include "state/StoreKeys.h"

namespace fs = std::filesystem;
using engine::SettingsStore;

namespace {

// Copies a settings store through SQLite itself, so that the copy is whole even while another
// copy of the game is writing to it (its journal is read too).
bool copyStore(const std::string& from, const std::string& to, std::string& error) {
    sqlite3* source = nullptr;
    sqlite3* target = nullptr;
    bool ok = sqlite3_open_v2(from.c_str(), &source, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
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
        if (!copyStore(save, scratchPath, why)) {
            // A save that cannot be read is left where it is for the real run to deal with.
            fs::remove(scratchPath, ec);
            engine::log("quorvel: the player's save %s could not be copied (%s); the scratch store starts empty",
                        save.c_str(), why.c_str());
        }
    }
    return true;
}

bool TrialStore::open(const CommandLine& cl, std::string& error) {
    std::error_code ec;
    SettingsStore& store = SettingsStore::instance();
    if (!cl.storePath.empty()) {
        if (fs::is_directory(cl.storePath, ec)) {
            error = "--store " + printableText(cl.storePath) + " is a folder; give the store's file name";
            return false;
        }
        store.open(cl.storePath);
        return true;
    }
    const std::string save = playerSavePath();
    const bool trialByOptions = !cl.scene.empty() || cl.autoplay || cl.monkey >= 0 || !cl.fbUser.empty();
    if (!trialByOptions && cl.level == 0) {
        store.open(save);
        return true;
    }
    std::string scratch;
    if (!makeScratchCopy(save, scratch, error)) return false;
    store.open(scratch);
    if (!trialByOptions) {
        // --level alone: the player's own save when the level is already open to the player.
        const int progress = store.getIntegerForKey(StoreKeys::lockNum.name, StoreKeys::lockNum.defaultValue);
        if (cl.level - 1 <= progress) {
            close();
            store.open(save);
            return true;
        }
    }
    engine::log(
        "quorvel: this run plays on a scratch copy of the player's save (%s), removed at exit; "
        "give --store FILE to keep what it does",
        scratch.c_str());
    return true;
}

void TrialStore::close() {
    SettingsStore::instance().close();
    if (scratchFolder_.empty()) return;
    std::error_code ec;
    fs::remove_all(scratchFolder_, ec);
    scratchFolder_.clear();
}
