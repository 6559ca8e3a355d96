// engine/io/SettingsStore.h -- the key-value settings store the game keeps its state in.
#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Typed get/set by key, backed by one SQLite file, one row per key. A key stored with another
// type reads as the caller's default.
//
// Every set is committed before it returns whenever the file can be written. When it cannot
// (another program holds a lock, the disk is full, the file or its folder is read-only), the
// change is kept in memory, reads see it, and it is committed later, in order: at a later set, at
// a read a second or more after the last try, at flush() and at close(). Writes that belong
// together go in one StoreTransaction: one commit for the group, nothing of it on failure.
//
// open() waits (up to 30 s) for a file another program keeps locked. A file that still cannot be
// read is left alone: the run starts from defaults, and what it changes is dropped as soon as the
// file can be read, since it was worked out without the player's progress.
//
// Only a file that is really not a store (it does not start as one, or fails SQLite's quick check)
// is ever moved aside, to PATH.damaged-N with its journal. A path that exists but is not a
// regular file is never touched.
class SettingsStore {
public:
    // The current engine context's (engine/Context.h).
    static SettingsStore& instance();

    // Opens (or creates) the store file and reads it. Returns false when the path was refused or
    // no store could be made; the store then keeps values in memory for this run. A store that
    // is only readable, or busy, still opens (true): its changes wait in memory.
    bool open(const std::string& path);
    // Commits what is pending (waiting up to the busy timeout), says on the log what could not
    // be saved, and closes the file.
    void close();
    bool isOpen() const { return db_ != nullptr; }
    const std::string& path() const { return path_; }
    // The default location: the user's data folder, "settings.sqlite".
    static std::string defaultPath();
    // The store file as an SQLite URI that reads it as it is on disk, without its journal's
    // shared memory: for a file in a folder this process cannot write.
    static std::string unchangingUri(const std::string& path);

    // False, with a one-line reason, for a path that exists and is not a regular file (a folder,
    // a device, a link to nothing): such a path is never used, moved or replaced.
    static bool checkPath(const std::string& path, std::string& problem);

    int getIntegerForKey(const std::string& key, int defaultValue) const;
    bool getBoolForKey(const std::string& key, bool defaultValue) const;
    float getFloatForKey(const std::string& key, float defaultValue) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue) const;

    void setIntegerForKey(const std::string& key, int value);
    void setBoolForKey(const std::string& key, bool value);
    void setFloatForKey(const std::string& key, float value);
    void setStringForKey(const std::string& key, const std::string& value);

    bool hasKey(const std::string& key) const;

    // One stored value as the store keeps it: the type is "int", "bool", "float" or "string"
    // and the value its text form.
    struct Entry {
        std::string key, type, value;
    };
    // Every stored value, by key (for snapshots of the whole store, as replays take).
    std::vector<Entry> entries() const;
    // Stores a value in its text form; false (nothing written) for an unknown type.
    bool setEntry(const Entry& entry);
    // Tries now to commit what waits in memory; true when nothing waits any more.
    bool flush();
    // Changes made but not yet in the file (a group counts as one).
    std::size_t pendingChanges() const { return pending_.size(); }
    bool hasPendingChanges() const { return !pending_.empty(); }
    // The file could only be opened for reading: changes of this run cannot be saved there.
    bool isReadOnly() const { return readOnly_; }

    // ---- groups (StoreTransaction is the way to use these) ------------------------------------
    void beginGroup();
    // Ends the outermost group: its writes go to the file in one commit. True when committed.
    bool commitGroup();
    // Drops the group's writes: reads see the values from before it began.
    void rollbackGroup();
    bool inGroup() const { return groupDepth_ > 0; }

    // ---- seams for tests --------------------------------------------------------------------------
    // Called after every set has been handled (committed, or kept pending, or held in a group).
    void setAfterEachSet(std::function<void(const std::string& key)> hook) { afterEachSet_ = std::move(hook); }
    // Called after every commit to the file (a group counts as one): a platform whose files live
    // in memory until copied to lasting storage (the browser) starts that copy from here.
    void setAfterCommit(std::function<void()> hook) { afterCommit_ = std::move(hook); }
    // How long open() waits for a store that another program keeps locked (default 30 s).
    void setOpenWaitSeconds(double seconds) { openWaitSeconds_ = seconds; }

    ~SettingsStore();

private:
    SettingsStore() = default;
    friend class Context;
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    struct Row {
        std::string type;
        std::string value;
    };
    struct Change {
        std::string key;
        std::string type;
        std::string value;
    };
    using Rows = std::map<std::string, Row>;
    using Group = std::vector<Change>;
    // How a step of talking to the file went.
    enum class Outcome { Ok, Busy, Io, ReadOnly, Damaged };

    static Outcome classify(int code);
    Outcome connect(int flags, bool exclusive, bool immutable, int busyMs);
    Outcome readAll(Rows& rows, bool check, std::string& why);
    // waitSeconds: how long to keep trying while another program holds a lock; busyMs: how long
    // each try waits for it.
    Outcome openAndRead(std::string& why, double waitSeconds, int busyMs);
    bool reload(int busyMs);
    void disconnect();
    bool moveAside(const std::string& why);
    void startMemoryOnly(const char* reason);

    bool read(const std::string& key, const char* type, std::string& value) const;
    void write(const std::string& key, const char* type, const std::string& value);
    void poll() const;
    bool tryFlush(bool waitForLock);
    Outcome commit(const Group& group);
    bool ensureWritableSchema();
    void reportTrouble(Outcome outcome, const char* detail);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    std::string path_;

    Rows rows_;                  // what reads see: the file's rows with this run's changes on top
    bool loaded_ = true;         // rows_ holds what the file held (false while it could not be read)
    std::deque<Group> pending_;  // changes not yet in the file, oldest first
    Group group_;                // the open group's writes
    std::vector<std::pair<std::string, std::pair<bool, Row>>> undo_;  // key, had a row, the row
    int groupDepth_ = 0;
    bool groupFailed_ = false;

    bool memoryOnly_ = true;  // no file (none opened yet, or closed): values live in memory only
    bool readOnly_ = false;
    bool walReady_ = false;
    bool schemaReady_ = false;
    bool troubled_ = false;  // the last try failed; later tries do not wait for locks
    Outcome lastTrouble_ = Outcome::Ok;
    std::chrono::steady_clock::time_point nextTry_{};
    double openWaitSeconds_ = 30.0;
    std::function<void(const std::string&)> afterEachSet_;
    std::function<void()> afterCommit_;
};

}  // namespace engine
