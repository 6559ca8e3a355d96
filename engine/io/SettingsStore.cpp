#include "engine/io/SettingsStore.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <utility>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace engine {

namespace {

constexpr int kBusyTimeoutMs = 2000;
constexpr auto kRetryInterval = std::chrono::seconds(1);
constexpr const char* kMemoryPath = ":memory:";
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, type TEXT NOT NULL, value TEXT NOT NULL);";

using SteadyClock = std::chrono::steady_clock;

bool fileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

long long fileSize(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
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

// A file name as an SQLite URI path: the characters a URI gives a meaning to are escaped.
std::string uriFor(const std::string& path, const char* query) {
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (c == '%' || c == '?' || c == '#' || c < 0x20) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            uri += hex;
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri + query;
}

std::string columnText(sqlite3_stmt* stmt, int column) {
    const unsigned char* text = sqlite3_column_text(stmt, column);
    const int bytes = sqlite3_column_bytes(stmt, column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(bytes)) : std::string();
}

}  // namespace

SettingsStore::~SettingsStore() { close(); }

std::string SettingsStore::unchangingUri(const std::string& path) { return uriFor(path, "?immutable=1"); }

std::string SettingsStore::defaultPath() { return FileUtils::userDataFolder() + "/settings.sqlite"; }

bool SettingsStore::checkPath(const std::string& path, std::string& problem) {
    if (path.empty()) {
        problem = "the store path is empty";
        return false;
    }
    if (path == kMemoryPath) return true;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        if (S_ISREG(st.st_mode)) return true;
        problem = path + (S_ISDIR(st.st_mode) ? " is a folder" : " is not a regular file") +
                  "; the store must be a file (it is created when absent)";
        return false;
    }
    if (::lstat(path.c_str(), &st) == 0) {
        problem = path + " is a link to nothing; the store must be a file (it is created when absent)";
        return false;
    }
    return true;  // absent: it is created
}

// ---- talking to the file ------------------------------------------------------------------------

SettingsStore::Outcome SettingsStore::classify(int code) {
    switch (code & 0xff) {
        case SQLITE_OK:
        case SQLITE_ROW:
        case SQLITE_DONE:
            return Outcome::Ok;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return Outcome::Busy;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return Outcome::Damaged;
        case SQLITE_READONLY:
        case SQLITE_PERM:
            return Outcome::ReadOnly;
        default:
            return Outcome::Io;
    }
}

void SettingsStore::disconnect() {
    if (upsert_) sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    walReady_ = schemaReady_ = false;
}

SettingsStore::Outcome SettingsStore::connect(int flags, bool exclusive, bool immutable, int busyMs) {
    disconnect();
    const std::string name = immutable ? uriFor(path_, "?immutable=1") : path_;
    const int rc = sqlite3_open_v2(name.c_str(), &db_, flags | (immutable ? SQLITE_OPEN_URI : 0), nullptr);
    if (rc != SQLITE_OK) {
        const Outcome o = classify(rc);
        disconnect();
        return o == Outcome::Ok ? Outcome::Io : o;
    }
    sqlite3_busy_timeout(db_, busyMs);
    // Without shared memory for the journal's index: a full disk or a folder that refuses the
    // index file still lets the store be read (only this process then uses it).
    if (exclusive) sqlite3_exec(db_, "PRAGMA locking_mode=EXCLUSIVE;", nullptr, nullptr, nullptr);
    return Outcome::Ok;
}

SettingsStore::Outcome SettingsStore::readAll(Rows& rows, bool check, std::string& why) {
    sqlite3_stmt* stmt = nullptr;
    int rc = SQLITE_OK;
    if (check) {
        // Reads every page of the file: a damaged data page fails here, not at the first read.
        rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check;", -1, &stmt, nullptr);
        if (rc != SQLITE_OK) {
            why = sqlite3_errmsg(db_);
            return classify(rc);
        }
        rc = sqlite3_step(stmt);
        std::string verdict = rc == SQLITE_ROW ? columnText(stmt, 0) : std::string();
        const std::string error = sqlite3_errmsg(db_);
        sqlite3_finalize(stmt);
        stmt = nullptr;
        if (rc != SQLITE_ROW) {
            why = error;
            return classify(rc) == Outcome::Ok ? Outcome::Io : classify(rc);
        }
        if (verdict != "ok") {
            // One line on the log: the check's findings joined, the first few of them.
            std::string findings;
            for (char c : verdict) findings += c == '\n' ? std::string("; ") : std::string(1, c);
            if (findings.size() > 160) findings = findings.substr(0, 160) + "...";
            why = "failed its check (" + findings + ")";
            // A page the check could not read for an I/O reason ("error code=266") says nothing
            // about the file: only what it read and found wrong is damage.
            static const std::string kCode = "error code=";
            for (std::size_t at = verdict.find(kCode); at != std::string::npos; at = verdict.find(kCode, at + 1))
                if (classify(std::atoi(verdict.c_str() + at + kCode.size())) != Outcome::Damaged) return Outcome::Io;
            return Outcome::Damaged;
        }
    }
    rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM settings;", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        const std::string error = sqlite3_errmsg(db_);
        if ((rc & 0xff) == SQLITE_ERROR && error.find("no such table") != std::string::npos) {
            rows.clear();  // a new file: the table is made with the first commit
            schemaReady_ = false;
            return Outcome::Ok;
        }
        why = error;
        return classify(rc);
    }
    Rows found;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        found[columnText(stmt, 0)] = Row{columnText(stmt, 1), columnText(stmt, 2)};
    why = sqlite3_errmsg(db_);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return classify(rc) == Outcome::Ok ? Outcome::Io : classify(rc);
    rows = std::move(found);
    schemaReady_ = true;
    return Outcome::Ok;
}

SettingsStore::Outcome SettingsStore::openAndRead(std::string& why, double waitSeconds, int busyMs) {
    const bool exists = fileExists(path_);
    const bool fileWritable = !exists || ::access(path_.c_str(), W_OK) == 0;
    const bool journalEmpty = fileSize(path_ + "-wal") <= 0;
    const bool folderWritable = ::access(folderOf(path_).c_str(), W_OK) == 0;
    struct Attempt {
        int flags;
        bool exclusive;
        bool immutable;
        bool writable;
    };
    const Attempt attempts[] = {
        {SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, false, false, true},
        {SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, true, false, true},
        {SQLITE_OPEN_READONLY, false, false, false},
        // A read-only folder with no journal: this way of reading takes no locks and does not
        // look at a journal, which a read-only folder cannot have gained since.
        {SQLITE_OPEN_READONLY, false, true, false},
    };
    Outcome last = Outcome::Io;
    for (const Attempt& a : attempts) {
        if (a.writable && !fileWritable) continue;
        // Reading without locks is only for a folder where no other program can be writing.
        if (a.immutable && (!exists || !journalEmpty || folderWritable)) continue;
        const auto deadline = SteadyClock::now() + std::chrono::duration_cast<SteadyClock::duration>(
                                                       std::chrono::duration<double>(waitSeconds));
        for (;;) {
            Outcome o = connect(a.flags, a.exclusive, a.immutable, busyMs);
            if (o == Outcome::Ok) {
                if (a.writable) {
                    sqlite3_exec(db_, "PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
                    walReady_ = false;
                }
                Rows rows;
                o = readAll(rows, true, why);
                if (o == Outcome::Ok) {
                    rows_ = std::move(rows);
                    loaded_ = true;
                    readOnly_ = !a.writable;
                    if (a.writable && ensureWritableSchema() && !schemaReady_ &&
                        sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr) == SQLITE_OK)
                        schemaReady_ = true;  // a new store has its table from the start
                    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
                    return Outcome::Ok;
                }
            } else {
                why = sqlite3_errstr(SQLITE_CANTOPEN);
            }
            // A damaged file goes aside as it is: closing must not fold its journal into it.
            if (o == Outcome::Damaged && db_) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            disconnect();
            last = o;
            if (o == Outcome::Damaged) return o;
            if (o != Outcome::Busy) break;
            reportTrouble(Outcome::Busy, why.c_str());
            if (SteadyClock::now() >= deadline) return Outcome::Busy;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    return last;
}

bool SettingsStore::ensureWritableSchema() {
    if (!db_ || readOnly_) return false;
    if (!walReady_) {
        // The journal mode is set outside any transaction; on a full disk it fails and is tried
        // again before the next commit.
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL;", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            walReady_ = columnText(stmt, 0) == "wal";
        sqlite3_finalize(stmt);
    }
    return walReady_;
}

bool SettingsStore::moveAside(const std::string& why) {
    std::string aside;
    for (int n = 1; n < 1000; ++n) {
        aside = path_ + ".damaged-" + std::to_string(n);
        if (!fileExists(aside) && !fileExists(aside + "-wal")) break;
    }
    if (std::rename(path_.c_str(), aside.c_str()) != 0) {
        log("SettingsStore: %s %s, but it cannot be moved aside (%s)", path_.c_str(), why.c_str(),
            std::strerror(errno));
        return false;
    }
    // The journal may hold the last writes: it goes aside with its file, never away.
    std::string journal;
    if (fileExists(path_ + "-wal") && std::rename((path_ + "-wal").c_str(), (aside + "-wal").c_str()) == 0)
        journal = aside + "-wal";
    if (fileExists(path_ + "-shm")) std::rename((path_ + "-shm").c_str(), (aside + "-shm").c_str());
    if (journal.empty())
        log("SettingsStore: %s %s; kept it as %s (it had no journal) and started with defaults", path_.c_str(),
            why.c_str(), aside.c_str());
    else
        log("SettingsStore: %s %s; kept it as %s and its journal as %s, and started with defaults", path_.c_str(),
            why.c_str(), aside.c_str(), journal.c_str());
    return true;
}

void SettingsStore::startMemoryOnly(const char* reason) {
    disconnect();
    memoryOnly_ = true;
    loaded_ = true;
    log("SettingsStore: %s %s; settings are kept in memory for this run only", path_.c_str(), reason);
}

bool SettingsStore::open(const std::string& path) {
    close();
    path_ = path;
    memoryOnly_ = loaded_ = false;
    std::string problem;
    if (!checkPath(path, problem)) {
        log("SettingsStore: %s; not using it: settings are kept in memory for this run only", problem.c_str());
        memoryOnly_ = loaded_ = true;
        return false;
    }
    if (path != kMemoryPath && !fileExists(path)) {
        const std::string folder = folderOf(path);
        if (!fileExists(folder) && !FileUtils::makeDirectories(folder)) {
            startMemoryOnly("cannot be created (its folder cannot be made)");
            return false;
        }
    }
    if (path != kMemoryPath && fileExists(path) && !mayBeStore(path)) {
        if (!moveAside("does not start as a settings store")) {
            startMemoryOnly("cannot be used");
            return false;
        }
    }

    std::string why;
    Outcome o = openAndRead(why, openWaitSeconds_, kBusyTimeoutMs);
    if (o == Outcome::Damaged) {
        if (!moveAside(why.rfind("failed", 0) == 0 ? why : "could not be read as a settings store (" + why + ")")) {
            startMemoryOnly("cannot be used");
            return false;
        }
        o = openAndRead(why, openWaitSeconds_, kBusyTimeoutMs);
    }
    switch (o) {
        case Outcome::Ok:
            if (lastTrouble_ == Outcome::Busy) log("SettingsStore: %s is free now and read as usual", path_.c_str());
            lastTrouble_ = Outcome::Ok;
            if (readOnly_) {
                log("SettingsStore: %s can only be read (the file or its folder is read-only); progress made in "
                    "this run cannot be saved there",
                    path_.c_str());
                lastTrouble_ = Outcome::ReadOnly;  // said once
            }
            return true;
        case Outcome::Busy:
        case Outcome::Io:
        case Outcome::ReadOnly:
            if (!fileExists(path_)) {
                startMemoryOnly("cannot be created");
                return false;
            }
            // Not damage: the file stays where it is, and is read as soon as it can be.
            reportTrouble(o, why.c_str());
            troubled_ = true;
            nextTry_ = SteadyClock::now() + kRetryInterval;
            return true;
        case Outcome::Damaged:
            break;
    }
    startMemoryOnly("cannot be read");
    return false;
}

void SettingsStore::close() {
    if (groupDepth_ > 0) {
        log("SettingsStore: a group of changes was still open at close; it is dropped");
        groupDepth_ = 1;
        rollbackGroup();
    }
    if (!memoryOnly_ && !pending_.empty() && !tryFlush(true))
        log("SettingsStore: %zu change(s) of this run could not be saved to %s", pending_.size(), path_.c_str());
    disconnect();
    rows_.clear();
    pending_.clear();
    group_.clear();
    undo_.clear();
    groupDepth_ = 0;
    groupFailed_ = readOnly_ = troubled_ = false;
    memoryOnly_ = loaded_ = true;  // until the next open, values live in memory only
    lastTrouble_ = Outcome::Ok;
    nextTry_ = {};
}

// ---- keeping changes until they are in the file -------------------------------------------------

void SettingsStore::reportTrouble(Outcome outcome, const char* detail) {
    if (outcome == lastTrouble_) return;  // said once per kind of trouble
    lastTrouble_ = outcome;
    switch (outcome) {
        case Outcome::Busy:
            log("SettingsStore: %s is busy (another program holds a lock on it); changes wait in memory and are "
                "saved when it is free",
                path_.c_str());
            break;
        case Outcome::ReadOnly:
            log("SettingsStore: %s cannot be written (the file or its folder is read-only); progress made in this "
                "run cannot be saved there",
                path_.c_str());
            break;
        case Outcome::Io:
        case Outcome::Damaged:
            log("SettingsStore: %s cannot be written or read now (%s); changes wait in memory and are tried again",
                path_.c_str(), detail ? detail : "");
            break;
        case Outcome::Ok:
            break;
    }
}

bool SettingsStore::reload(int busyMs) {
    std::string why;
    Rows before = std::move(rows_);
    const Outcome o = openAndRead(why, 0.0, busyMs);
    if (o != Outcome::Ok) {
        rows_ = std::move(before);
        return false;
    }
    // Whatever this run changed was worked out from defaults, not from the player's progress:
    // written now, it would overwrite that progress (gold earned on top of 0, say). It is dropped,
    // and the file's values are what the run sees from here on.
    std::size_t dropped = group_.size();
    for (const Group& g : pending_) dropped += g.size();
    pending_.clear();
    group_.clear();
    undo_.clear();
    groupFailed_ = groupDepth_ > 0;
    log("SettingsStore: %s can be read now; the %zu change(s) made while it could not be read are dropped so "
        "that they cannot overwrite the progress it holds",
        path_.c_str(), dropped);
    return true;
}

SettingsStore::Outcome SettingsStore::commit(const Group& group) {
    ensureWritableSchema();
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return classify(rc);
    if (!schemaReady_) rc = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK && !upsert_)
        rc = sqlite3_prepare_v2(db_,
                                "INSERT INTO settings (key, type, value) VALUES (?1, ?2, ?3) "
                                "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value;",
                                -1, &upsert_, nullptr);
    for (std::size_t i = 0; rc == SQLITE_OK && i < group.size(); ++i) {
        const Change& c = group[i];
        sqlite3_reset(upsert_);
        sqlite3_bind_text(upsert_, 1, c.key.data(), static_cast<int>(c.key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(upsert_, 2, c.type.data(), static_cast<int>(c.type.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(upsert_, 3, c.value.data(), static_cast<int>(c.value.size()), SQLITE_TRANSIENT);
        rc = sqlite3_step(upsert_);
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
        sqlite3_reset(upsert_);
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT;", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        const Outcome o = classify(rc);
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK;", nullptr, nullptr, nullptr);
        return o == Outcome::Ok ? Outcome::Io : o;
    }
    schemaReady_ = true;
    return Outcome::Ok;
}

bool SettingsStore::tryFlush(bool waitForLock) {
    if (memoryOnly_) return true;
    const int busyMs = waitForLock || !troubled_ ? kBusyTimeoutMs : 0;
    if (!loaded_ && !reload(busyMs)) {
        nextTry_ = SteadyClock::now() + kRetryInterval;
        return pending_.empty();
    }
    if (pending_.empty()) return true;
    if (!db_ || readOnly_) {
        // Read-only, or read by a way that cannot write: try a writable connection again.
        std::string why;
        const bool wasReadOnly = readOnly_;
        Rows keep = rows_;
        if (openAndRead(why, 0.0, busyMs) != Outcome::Ok || readOnly_) {
            rows_ = std::move(keep);
            readOnly_ = readOnly_ || wasReadOnly;
            troubled_ = true;
            reportTrouble(Outcome::ReadOnly, why.c_str());
            nextTry_ = SteadyClock::now() + kRetryInterval;
            return false;
        }
        rows_ = std::move(keep);  // this run's view, with the changes still to save
    }
    sqlite3_busy_timeout(db_, busyMs);
    while (!pending_.empty()) {
        const Outcome o = commit(pending_.front());
        if (o != Outcome::Ok) {
            troubled_ = true;
            reportTrouble(o, sqlite3_errmsg(db_));
            nextTry_ = SteadyClock::now() + kRetryInterval;
            sqlite3_busy_timeout(db_, kBusyTimeoutMs);
            return false;
        }
        pending_.pop_front();
        if (afterCommit_) afterCommit_();
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    if (troubled_) {
        log("SettingsStore: %s can be written again; the changes kept in memory are saved", path_.c_str());
        troubled_ = false;
        lastTrouble_ = Outcome::Ok;
    }
    return true;
}

bool SettingsStore::flush() { return tryFlush(false); }

void SettingsStore::poll() const {
    if (memoryOnly_ || (loaded_ && pending_.empty())) return;
    if (SteadyClock::now() < nextTry_) return;
    // Reads are how the game notices that a lock has cleared when it writes nothing for a while.
    const_cast<SettingsStore*>(this)->tryFlush(false);
}

// ---- groups ---------------------------------------------------------------------------------------

void SettingsStore::beginGroup() {
    if (groupDepth_++ == 0) {
        group_.clear();
        undo_.clear();
        groupFailed_ = false;
    }
}

bool SettingsStore::commitGroup() {
    if (groupDepth_ == 0) return false;
    if (--groupDepth_ > 0) return true;  // an inner group joins the outer one
    if (groupFailed_) {
        groupDepth_ = 1;
        rollbackGroup();
        return false;
    }
    undo_.clear();
    if (group_.empty()) return true;
    if (memoryOnly_) {
        group_.clear();
        return false;
    }
    pending_.push_back(std::move(group_));
    group_.clear();
    return tryFlush(false);
}

void SettingsStore::rollbackGroup() {
    if (groupDepth_ == 0) return;
    if (--groupDepth_ > 0) {
        groupFailed_ = true;  // the outer group cannot be whole any more
        return;
    }
    for (auto it = undo_.rbegin(); it != undo_.rend(); ++it) {
        if (it->second.first)
            rows_[it->first] = it->second.second;
        else
            rows_.erase(it->first);
    }
    undo_.clear();
    group_.clear();
    groupFailed_ = false;
}

// ---- reads and writes -----------------------------------------------------------------------------

bool SettingsStore::read(const std::string& key, const char* type, std::string& value) const {
    poll();
    auto it = rows_.find(key);
    if (it == rows_.end() || it->second.type != type) return false;
    value = it->second.value;
    return true;
}

void SettingsStore::write(const std::string& key, const char* type, const std::string& value) {
    if (groupDepth_ > 0) {
        auto it = rows_.find(key);
        undo_.emplace_back(key, it == rows_.end() ? std::make_pair(false, Row{}) : std::make_pair(true, it->second));
        rows_[key] = Row{type, value};
        group_.push_back(Change{key, type, value});
    } else {
        rows_[key] = Row{type, value};
        if (!memoryOnly_) {
            pending_.push_back(Group{Change{key, type, value}});
            if (!troubled_ || SteadyClock::now() >= nextTry_) tryFlush(false);
        }
    }
    if (afterEachSet_) afterEachSet_(key);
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
    // Nine significant digits bring a 32-bit float back exactly: 0.1f is stored as 0.100000001 and
    // parses to the same value.
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(value));
    write(key, "float", buf);
}

void SettingsStore::setStringForKey(const std::string& key, const std::string& value) { write(key, "string", value); }

std::vector<SettingsStore::Entry> SettingsStore::entries() const {
    poll();
    std::vector<Entry> out;
    out.reserve(rows_.size());
    for (const auto& [key, row] : rows_) out.push_back({key, row.type, row.value});
    return out;
}

bool SettingsStore::setEntry(const Entry& entry) {
    for (const char* t : {"int", "bool", "float", "string"}) {
        if (entry.type == t) {
            write(entry.key, t, entry.value);
            return true;
        }
    }
    return false;
}

bool SettingsStore::hasKey(const std::string& key) const {
    poll();
    return rows_.count(key) != 0;
}

}  // namespace engine
