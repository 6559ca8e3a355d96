#include "engine/io/SettingsStore.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace engine {

namespace {
// Values kept when no file could be opened, so the game still runs (and says so in the log).
std::map<std::string, std::pair<std::string, std::string>>& memoryRows() {
    static std::map<std::string, std::pair<std::string, std::string>> rows;
    return rows;
}

bool fileExists(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::fclose(f);
    return true;
}
// True for an empty file or one that starts as every SQLite database does. Anything else is
// set aside before SQLite sees it: SQLite deletes the journal beside a file it cannot read.
bool mayBeStore(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return true;
    static const char kHeader[16] = "SQLite format 3";  // with its terminating zero
    char head[16] = {};
    const std::size_t got = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    return got == 0 || (got == sizeof head && std::memcmp(head, kHeader, sizeof head) == 0);
}
}  // namespace

SettingsStore::~SettingsStore() { close(); }

std::string SettingsStore::defaultPath() { return FileUtils::userDataFolder() + "/settings.sqlite"; }

bool SettingsStore::openFile(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        close();
        return false;
    }
    sqlite3_busy_timeout(db_, 2000);
    const char* schema =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=FULL;"
        "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, type TEXT NOT NULL, value TEXT NOT NULL);";
    char* error = nullptr;
    if (sqlite3_exec(db_, schema, nullptr, nullptr, &error) != SQLITE_OK) {
        sqlite3_free(error);
        close();
        return false;
    }
    // A quick read proves the file really is a store (a damaged file can pass the open).
    if (sqlite3_exec(db_, "SELECT count(*) FROM settings;", nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, "SELECT type, value FROM settings WHERE key = ?1;", -1, &select_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, "INSERT INTO settings (key, type, value) VALUES (?1, ?2, ?3) "
                                "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value;",
                           -1, &upsert_, nullptr) != SQLITE_OK) {
        close();
        return false;
    }
    return true;
}

bool SettingsStore::open(const std::string& path) {
    close();
    path_ = path;
    std::string folder = path.substr(0, path.find_last_of('/'));
    if (path.find('/') != std::string::npos && !folder.empty()) FileUtils::makeDirectories(folder);
    if (mayBeStore(path) && openFile(path)) return true;

    if (fileExists(path)) {
        std::string aside;
        for (int n = 1; n < 1000; ++n) {
            aside = path + ".damaged-" + std::to_string(n);
            if (!fileExists(aside)) break;
        }
        if (std::rename(path.c_str(), aside.c_str()) == 0) {
            // The journal may hold the last writes: it goes aside with its file, never away.
            for (const char* sidecar : {"-wal", "-shm"})
                if (fileExists(path + sidecar)) std::rename((path + sidecar).c_str(), (aside + sidecar).c_str());
            log("SettingsStore: %s could not be read as a settings store; kept it as %s and started with defaults",
                path.c_str(), aside.c_str());
            if (openFile(path)) return true;
        }
    }
    log("SettingsStore: cannot open %s; settings are kept in memory for this run only", path.c_str());
    return false;
}

void SettingsStore::close() {
    if (select_) sqlite3_finalize(select_);
    if (upsert_) sqlite3_finalize(upsert_);
    select_ = upsert_ = nullptr;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    memoryRows().clear();
}

bool SettingsStore::read(const std::string& key, const char* type, std::string& value) const {
    if (!db_) {
        auto it = memoryRows().find(key);
        if (it == memoryRows().end() || it->second.first != type) return false;
        value = it->second.second;
        return true;
    }
    sqlite3_reset(select_);
    sqlite3_bind_text(select_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    bool found = false;
    if (sqlite3_step(select_) == SQLITE_ROW) {
        const char* storedType = reinterpret_cast<const char*>(sqlite3_column_text(select_, 0));
        const unsigned char* text = sqlite3_column_text(select_, 1);
        int bytes = sqlite3_column_bytes(select_, 1);
        if (storedType && std::string(storedType) == type) {
            value.assign(text ? reinterpret_cast<const char*>(text) : "", static_cast<size_t>(bytes));
            found = true;
        }
    }
    sqlite3_reset(select_);
    return found;
}

void SettingsStore::write(const std::string& key, const char* type, const std::string& value) {
    if (!db_) {
        memoryRows()[key] = {type, value};
        return;
    }
    sqlite3_reset(upsert_);
    sqlite3_bind_text(upsert_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(upsert_, 2, type, -1, SQLITE_STATIC);
    sqlite3_bind_text(upsert_, 3, value.c_str(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(upsert_) != SQLITE_DONE)
        log("SettingsStore: writing %s failed: %s", key.c_str(), sqlite3_errmsg(db_));
    sqlite3_reset(upsert_);
}

int SettingsStore::getIntegerForKey(const std::string& key, int defaultValue) const {
    std::string v;
    return read(key, "int", v) ? static_cast<int>(std::strtol(v.c_str(), nullptr, 10)) : defaultValue;
}

bool SettingsStore::getBoolForKey(const std::string& key, bool defaultValue) const {
    std::string v;
    return read(key, "bool", v) ? v == "1" : defaultValue;
}

float SettingsStore::getFloatForKey(const std::string& key, float defaultValue) const {
    std::string v;
    return read(key, "float", v) ? std::strtof(v.c_str(), nullptr) : defaultValue;
}

std::string SettingsStore::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    std::string v;
    return read(key, "string", v) ? v : defaultValue;
}

void SettingsStore::setIntegerForKey(const std::string& key, int value) { write(key, "int", std::to_string(value)); }
void SettingsStore::setBoolForKey(const std::string& key, bool value) { write(key, "bool", value ? "1" : "0"); }

void SettingsStore::setFloatForKey(const std::string& key, float value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(value));
    write(key, "float", buf);
}

void SettingsStore::setStringForKey(const std::string& key, const std::string& value) { write(key, "string", value); }

bool SettingsStore::hasKey(const std::string& key) const {
    for (const char* t : {"int", "bool", "float", "string"}) {
        std::string v;
        if (read(key, t, v)) return true;
    }
    return false;
}

}  // namespace engine
