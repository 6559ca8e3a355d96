// The settings store: typed values that survive a close and reopen, defaults for what is not
// there, text stored exactly as given, and a damaged file set aside rather than lost.
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "engine/io/SettingsStore.h"
#include "support/GameFixture.h"

using namespace engine;

namespace {
// Writes typed values through the one process-wide store and reads them back, both at once and
// after reopen(), which forces the answer to come from the file. The tests share that single
// instance and expect it to be open at storePath() when they begin. Those that plant a damaged
// file first close the store, overwrite the file on disk and open it again, then look at what was
// set aside, what was logged and whether the new store works. The order matters: overwriting the
// file under an open connection would test something else.
SettingsStore& store() { return SettingsStore::instance(); }

// Binary mode keeps each byte as it is, so a file set aside can be compared exactly. A file that
// cannot be opened reads as empty text, which then fails the comparison.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
bool exists(const std::string& path) { return std::ifstream(path).good(); }
}  // namespace

class SettingsStoreTest : public testing_support::GameFixture {
protected:
    void reopen() {
        store().close();
        // A failed ASSERT in a helper leaves only the helper: the calling test carries on, with
        // the failure recorded.
        ASSERT_TRUE(store().open(storePath()));
    }
};

TEST_F(SettingsStoreTest, EveryTypeSurvivesCloseAndReopen) {
    struct Case {
        const char* name;
        std::function<void()> write;
        std::function<void()> check;
    };
    // Each check passes a default that differs from the written value, so a lost value cannot look
    // like a stored one: false is read with default true, and empty text with "default". Floats
    // are compared for exact equality, so they must be stored without rounding; 1.17549435e-38f
    // printed with six decimals would come back as 0.
    const Case cases[] = {
        {"int", [] { store().setIntegerForKey("gold", 1500); },
         [] { EXPECT_EQ(store().getIntegerForKey("gold", -1), 1500); }},
        {"intLimits",
         [] {
             store().setIntegerForKey("min", INT_MIN);
             store().setIntegerForKey("max", INT_MAX);
         },
         [] {
             EXPECT_EQ(store().getIntegerForKey("min", 0), INT_MIN);
             EXPECT_EQ(store().getIntegerForKey("max", 0), INT_MAX);
         }},
        {"boolTrue", [] { store().setBoolForKey("soundable", true); },
         [] { EXPECT_TRUE(store().getBoolForKey("soundable", false)); }},
        {"boolFalse", [] { store().setBoolForKey("musicable", false); },
         [] { EXPECT_FALSE(store().getBoolForKey("musicable", true)); }},
        {"float", [] { store().setFloatForKey("volume", 0.1f); },
         [] { EXPECT_EQ(store().getFloatForKey("volume", -1.0f), 0.1f); }},
        {"floatTiny", [] { store().setFloatForKey("eps", 1.17549435e-38f); },
         [] { EXPECT_EQ(store().getFloatForKey("eps", -1.0f), 1.17549435e-38f); }},
        {"string", [] { store().setStringForKey("LifeTime", "2026-3-7-9-5-0"); },
         [] { EXPECT_EQ(store().getStringForKey("LifeTime", ""), "2026-3-7-9-5-0"); }},
        {"emptyString", [] { store().setStringForKey("loadMsg", ""); },
         [] { EXPECT_EQ(store().getStringForKey("loadMsg", "default"), ""); }},
        {"overwritten",
         [] {
             store().setIntegerForKey("locknum", 3);
             store().setIntegerForKey("locknum", 4);
         },
         [] { EXPECT_EQ(store().getIntegerForKey("locknum", 0), 4); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.write();
        // The first check reads the live store and the second, after reopen(), what reached the
        // disk, so a failure tells which half broke.
        c.check();
        reopen();
        c.check();
    }
}

TEST_F(SettingsStoreTest, AKeyNeverWrittenReadsTheCallersDefault) {
    EXPECT_EQ(store().getIntegerForKey("nothing", 42), 42);
    EXPECT_TRUE(store().getBoolForKey("nothing", true));
    EXPECT_FALSE(store().getBoolForKey("nothing", false));
    EXPECT_EQ(store().getFloatForKey("nothing", 2.5f), 2.5f);
    EXPECT_EQ(store().getStringForKey("nothing", "dflt"), "dflt");
    // The five reads above must not have stored their defaults under the key.
    EXPECT_FALSE(store().hasKey("nothing"));
}

// A value is returned only to a getter of its own type; nothing is converted. The text "12" does
// not read as 12, and the integer 7 does not read as true. A caller that changes a key's type
// therefore gets its default until it writes again.
TEST_F(SettingsStoreTest, AKeyStoredWithAnotherTypeReadsTheDefault) {
    store().setIntegerForKey("asInt", 7);
    store().setStringForKey("asString", "12");
    store().setBoolForKey("asBool", true);
    store().setFloatForKey("asFloat", 3.5f);
    reopen();
    EXPECT_EQ(store().getStringForKey("asInt", "d"), "d");
    EXPECT_FALSE(store().getBoolForKey("asInt", false));
    EXPECT_EQ(store().getFloatForKey("asInt", -1.0f), -1.0f);
    EXPECT_EQ(store().getIntegerForKey("asString", -1), -1);
    EXPECT_EQ(store().getIntegerForKey("asBool", -1), -1);
    EXPECT_EQ(store().getIntegerForKey("asFloat", -1), -1);
    EXPECT_EQ(store().getStringForKey("asFloat", "d"), "d");
    // Writing another type replaces the value.
    store().setStringForKey("asInt", "now text");
    EXPECT_EQ(store().getIntegerForKey("asInt", -1), -1);
    EXPECT_EQ(store().getStringForKey("asInt", ""), "now text");
}

TEST_F(SettingsStoreTest, KeysAndValuesAreStoredVerbatim) {
    const std::string texts[] = {
        "it's",
        "say \"hi\"",
        "x'); DROP TABLE settings; --",
        "' OR '1'='1",
        "%s %d %n",
        "line\nbreak\ttab",
        "\xc3\xa9t\xc3\xa9 \xe2\x98\x85",  // UTF-8
        "[{\"id\":\"1\",\"name\":\"A\"}]",
        std::string(5000, 'z'),
    };
    // Each text serves as both key and value, so quotes, SQL and format marks are tried in both
    // places. The integer goes under a key prefixed with "n:", because writing another type to the
    // same key would replace the text.
    for (const auto& t : texts) {
        store().setStringForKey(t, t);
        store().setIntegerForKey("n:" + t, static_cast<int>(t.size()));
    }
    reopen();
    for (const auto& t : texts) {
        // Cut to 40 characters so that the 5000-letter entry does not flood a failure message.
        SCOPED_TRACE(t.substr(0, 40));
        EXPECT_EQ(store().getStringForKey(t, "<missing>"), t);
        EXPECT_EQ(store().getIntegerForKey("n:" + t, -1), static_cast<int>(t.size()));
    }
    EXPECT_EQ(store().getStringForKey("settings", "<missing>"), "<missing>");
}

TEST_F(SettingsStoreTest, ADamagedFileIsMovedAsideLoggedAndTheStoreStartsEmpty) {
    store().setIntegerForKey("gold", 999);
    store().close();
    std::string garbage = "this is not a database\x01\x02\x03";
    garbage += std::string(4096, '\x7f');
    {
        // The inner block closes the stream, so all bytes are in the file before the store opens
        // it.
        std::ofstream out(storePath(), std::ios::binary | std::ios::trunc);
        out << garbage;
    }
    // These side files belong to the old database and could bring its pages into the recovery.
    // They may not exist, so the result of remove is ignored.
    std::remove((storePath() + "-wal").c_str());
    std::remove((storePath() + "-shm").c_str());

    // Damage does not make open() fail: it answers true because a fresh store is in place at the
    // same path. The old gold of 999 is gone from it, so the read below gives its default.
    EXPECT_TRUE(store().open(storePath()));
    const std::string aside = storePath() + ".damaged-1";
    EXPECT_EQ(readFile(aside), garbage) << "the damaged file must be kept as it was";
    EXPECT_TRUE(logContains(aside)) << "no log line names where the damaged file went";
    EXPECT_EQ(store().getIntegerForKey("gold", 0), 0);

    // The fresh store works and lasts.
    store().setIntegerForKey("gold", 5);
    reopen();
    EXPECT_EQ(store().getIntegerForKey("gold", 0), 5);

    // A second damaged file does not overwrite the first one set aside.
    store().close();
    {
        std::ofstream out(storePath(), std::ios::binary | std::ios::trunc);
        out << "second garbage" << std::string(2000, '\x01');
    }
    std::remove((storePath() + "-wal").c_str());
    std::remove((storePath() + "-shm").c_str());
    EXPECT_TRUE(store().open(storePath()));
    EXPECT_EQ(readFile(aside), garbage);
    // The number goes up while the name is taken: .damaged-1 still holds the first garbage, so the
    // second file becomes .damaged-2.
    EXPECT_TRUE(exists(storePath() + ".damaged-2"));
}

TEST_F(SettingsStoreTest, ADamagedFileKeepsItsJournalBesideIt) {
    store().setIntegerForKey("gold", 999);
    store().close();
    {
        std::ofstream out(storePath(), std::ios::binary | std::ios::trunc);
        out << std::string(8192, '\x55');
    }
    {
        std::ofstream wal(storePath() + "-wal", std::ios::binary | std::ios::trunc);
        wal << "journal bytes";
    }
    EXPECT_TRUE(store().open(storePath()));
    // The suffix follows the new name, ".damaged-1" plus "-wal", because SQLite finds a journal by
    // adding "-wal" to the database's name. Kept as a pair, the two files can still be examined
    // together.
    EXPECT_EQ(readFile(storePath() + ".damaged-1-wal"), "journal bytes") << "the journal was thrown away";
}

TEST_F(SettingsStoreTest, AStoreThatCannotBeCreatedStillRunsInMemory) {
    store().close();
    // A plain file stands where the path needs a folder, so the database cannot be created
    // whatever rights the user running the test has.
    const std::string impossible = tempDir() + "/file-not-folder";
    {
        std::ofstream out(impossible);
        out << "x";
    }
    // Here false means that nothing will be kept on disk, not that the store is unusable: sets and
    // gets still work, with the same strict types.
    EXPECT_FALSE(store().open(impossible + "/store.sqlite"));
    EXPECT_TRUE(logContains("in memory"));
    store().setIntegerForKey("gold", 3);
    EXPECT_EQ(store().getIntegerForKey("gold", 0), 3);
    EXPECT_EQ(store().getStringForKey("gold", "d"), "d");
}
