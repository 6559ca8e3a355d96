// engine/io/SettingsStore.h -- the key-value settings store the game keeps its state in.
#pragma once

#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Typed get/set by key, backed by one SQLite file, one row per key. Every set is written
// through before it returns (a committed transaction), so nothing is lost when the process dies
// right after. A key stored with another type reads as the caller's default.
class SettingsStore {
public:
    // The current engine context's (engine/Context.h).
    static SettingsStore& instance();

    // Opens (or creates) the store file. A file that cannot be read as a store is moved aside to
    // PATH.damaged-N and a fresh store is started. Returns false only when no store could be made;
    // the store then keeps values in memory for this run.
    bool open(const std::string& path);
    void close();
    bool isOpen() const { return db_ != nullptr; }
    const std::string& path() const { return path_; }
    // The default location: the user's data folder, "settings.sqlite".
    static std::string defaultPath();

    int getIntegerForKey(const std::string& key, int defaultValue) const;
    bool getBoolForKey(const std::string& key, bool defaultValue) const;
    float getFloatForKey(const std::string& key, float defaultValue) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue) const;

    void setIntegerForKey(const std::string& key, int value);
    void setBoolForKey(const std::string& key, bool value);
    void setFloatForKey(const std::string& key, float value);
    void setStringForKey(const std::string& key, const std::string& value);

    bool hasKey(const std::string& key) const;
    ~SettingsStore();

private:
    SettingsStore() = default;
    friend class Context;
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    bool openFile(const std::string& path);
    bool read(const std::string& key, const char* type, std::string& value) const;
    void write(const std::string& key, const char* type, const std::string& value);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    std::string path_;
};

}  // namespace engine
