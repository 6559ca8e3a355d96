// The store under failing I/O and sudden death, over a scripted run of the game's grouped writes:
// earn gold (a purchase), win a level, spin the wheel (charge, then prize), collect the calendar.
// Each open, read, write, sync or lock of SQLite's file layer fails at its N-th call, for every N
// the run makes, once (a passing fault) or from then on (lasting trouble); then the store is
// opened again. And a child process is killed with SIGKILL at every set of every group, and
// before every write and sync of the file. Afterwards the file must hold exactly the state after
// some number of whole groups, at least every group the run was told is saved, and nothing may
// have been moved aside.
#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "dialogs/GameSuccessLayer.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/io/SettingsStore.h"
#include "engine/io/StoreTransaction.h"
#include "game/state/ScratchStore.h"
#include "meta/RewardLayer.h"
#include "meta/ShopLayer.h"
#include "meta/TurntableUtil.h"
#include "state/DataUtil.h"
#include "state/StoredState.h"
#include "support/FaultyVfs.h"
#include "support/GameFixture.h"

using engine::SettingsStore;
using testing_support::FaultyVfs;

namespace {

using Rows = std::map<std::string, std::string>;  // key -> type + ":" + value

SettingsStore& store() { return SettingsStore::instance(); }

// What the file holds, read past the store (and past any fault).
Rows fileRows(const std::string& path) {
    Rows rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM settings;", -1, &stmt, nullptr) == SQLITE_OK)
            while (sqlite3_step(stmt) == SQLITE_ROW)
                rows[reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))] =
                    std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1))) + ":" +
                    reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return rows;
}

bool anythingMovedAside(const std::string& path) { return access((path + ".damaged-1").c_str(), F_OK) == 0; }

// The groups of the scripted run, in order, each as the game writes it.
const std::vector<std::function<void()>>& scriptedGroups() {
    static const std::vector<std::function<void()>> groups = {
        [] { ShopLayer::creditPurchase(2); },  // earn gold
        [] {
            GameSuccessLayer::bookWin(4, 3, 9100, {2, 0, 1, 0, 0});
        },                                    // win a level
        [] { TurntableUtil::chargeSpin(); },  // spin: charge
        [] { TurntableUtil::bookPrize(6); },  // spin: prize
        [] {                                  // the calendar
            engine::StoreTransaction day;
            RewardLayer::bookDay(StoredState::get(StoreKeys::recordId));
            DataUtil::recordTime(StoreKeys::rewardTime);
            day.commit();
        },
    };
    return groups;
}
constexpr int kGroups = 5;

// A player's store before the run: gold for a paid spin, a life spent, a used free spin.
void seed(const std::string& path) {
    store().open(path);
    StoredState::set(StoreKeys::goldNum, 3000);
    StoredState::set(StoreKeys::lifeCount, 2);
    StoredState::set(StoreKeys::lockNum, 5);
    StoredState::set(StoreKeys::recordId, 3);
    DataUtil::recordTime(StoreKeys::spinTime);
    StoredState::set(StoreKeys::levelStar(4), 1);
    store().close();
}

// Runs the script on the store at path; returns how many groups were known to be in the file
// (no change waited in memory after them). report, when given, is called with that number.
int runScript(const std::string& path, const std::function<void(int)>& report = nullptr) {
    store().setOpenWaitSeconds(0.0);
    store().open(path);
    int saved = 0;
    for (int g = 0; g < kGroups; ++g) {
        scriptedGroups()[g]();
        if (!store().hasPendingChanges()) saved = g + 1;
        if (report) report(saved);
    }
    store().close();
    return saved;
}

// Which whole-group state the rows are: 0 (before the run) to kGroups, or -1 for none of them.
int stateOf(const Rows& rows, const std::vector<Rows>& states) {
    for (int j = static_cast<int>(states.size()) - 1; j >= 0; --j)
        if (rows == states[j]) return j;
    return -1;
}

class StoreFaultInjectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setSink([](const std::string& line) {
            if (std::getenv("STORE_FAULT_LOG")) std::printf("%s\n", line.c_str());
        });
        ScratchStore::setNow(2026, 3, 7, 9, 5, 0);
        store().close();
        // The state after each whole group, from a run without faults.
        testing_support::TempDir dir;
        const std::string path = dir.file("store.sqlite");
        seed(path);
        states_.push_back(fileRows(path));
        store().open(path);
        for (int g = 0; g < kGroups; ++g) {
            scriptedGroups()[g]();
            states_.push_back(fileRows(path));
        }
        store().close();
        for (int g = 1; g <= kGroups; ++g) ASSERT_NE(states_[g], states_[g - 1]) << "group " << g << " wrote nothing";
    }
    void TearDown() override {
        store().close();
        store().setOpenWaitSeconds(30.0);
        store().setAfterEachSet(nullptr);
        engine::Clock::useSystem();
        engine::Log::setSink(nullptr);
    }
    std::vector<Rows> states_;
};

TEST_F(StoreFaultInjectionTest, EveryFailingCallLeavesWholeGroupsAndEverySavedOne) {
    FaultyVfs vfs;
    long faults = 0, runs = 0, lost = 0;
    for (int k = 0; k < FaultyVfs::kKinds; ++k) {
        const auto kind = static_cast<FaultyVfs::Kind>(k);
        long callsInRun = 0;
        {
            testing_support::TempDir dir;
            seed(dir.file("store.sqlite"));
            vfs.resetCounts();
            runScript(dir.file("store.sqlite"));
            callsInRun = vfs.calls(kind);
        }
        ASSERT_GT(callsInRun, 0) << FaultyVfs::name(kind);
        std::printf("[ fault injection ] %s: %ld calls in the run, each failed once and from then on\n",
                    FaultyVfs::name(kind), callsInRun);
        for (bool persistent : {false, true}) {
            for (long n = 1; n <= callsInRun; ++n) {
                SCOPED_TRACE(testing::Message()
                             << FaultyVfs::name(kind) << " call " << n << (persistent ? " and after" : " once"));
                testing_support::TempDir dir;
                const std::string path = dir.file("store.sqlite");
                vfs.healthy();
                seed(path);
                const long before = vfs.faultsInjected();
                vfs.failAt(kind, n, persistent);
                const int saved = runScript(path);
                vfs.healthy();
                faults += vfs.faultsInjected() - before;
                ++runs;

                const int state = stateOf(fileRows(path), states_);
                EXPECT_GE(state, 0) << "the file holds part of a group";
                EXPECT_GE(state, saved) << "a group reported saved is missing";
                if (state >= 0 && state < saved) lost += saved - state;
                if (!persistent) {
                    EXPECT_EQ(state, kGroups) << "a passing fault lost changes kept in memory";
                }
                EXPECT_FALSE(anythingMovedAside(path)) << "a healthy store was moved aside";
            }
        }
    }
    std::printf("[ fault injection ] %ld runs, %ld faults injected, %ld saved groups lost\n", runs, faults, lost);
    EXPECT_EQ(lost, 0);
}

// A child plays the script and is killed: right after each set inside a group (before the group
// commits), and just before each write and each sync of the file. The parent reopens the file.
TEST_F(StoreFaultInjectionTest, KilledAtAnyWriteAGroupIsThereWholeOrNotAtAll) {
    // Which group each set of the run belongs to.
    std::vector<int> groupOfSet;
    long writes = 0, syncs = 0;
    {
        FaultyVfs vfs;
        testing_support::TempDir dir;
        seed(dir.file("store.sqlite"));
        int group = 0;
        store().setAfterEachSet([&](const std::string&) { groupOfSet.push_back(group); });
        store().setOpenWaitSeconds(0.0);
        vfs.resetCounts();
        store().open(dir.file("store.sqlite"));
        for (group = 0; group < kGroups; ++group) scriptedGroups()[group]();
        store().close();
        store().setAfterEachSet(nullptr);
        writes = vfs.calls(FaultyVfs::kWrite);
        syncs = vfs.calls(FaultyVfs::kSync);
    }
    ASSERT_FALSE(groupOfSet.empty());

    struct Kill {
        int set;               // kill after this set (0-based), or -1
        FaultyVfs::Kind kind;  // else before this call of the file layer
        long call;
    };
    std::vector<Kill> kills;
    for (int s = 0; s < static_cast<int>(groupOfSet.size()); ++s) kills.push_back({s, FaultyVfs::kWrite, 0});
    for (long n = 1; n <= writes; ++n) kills.push_back({-1, FaultyVfs::kWrite, n});
    for (long n = 1; n <= syncs; ++n) kills.push_back({-1, FaultyVfs::kSync, n});

    long lost = 0;
    for (const Kill& kill : kills) {
        SCOPED_TRACE(kill.set >= 0 ? testing::Message() << "after set " << kill.set
                                   : testing::Message() << "before " << FaultyVfs::name(kill.kind) << " " << kill.call);
        testing_support::TempDir dir;
        const std::string path = dir.file("store.sqlite");
        seed(path);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            FaultyVfs vfs;
            int sets = 0;
            if (kill.set >= 0) {
                store().setAfterEachSet([&](const std::string&) {
                    if (sets++ == kill.set) ::kill(getpid(), SIGKILL);
                });
            } else {
                vfs.killAt(kill.kind, kill.call);
            }
            runScript(path, [&](int saved) {
                if (write(fds[1], &saved, sizeof saved) != static_cast<ssize_t>(sizeof saved)) _exit(4);
            });
            _exit(0);
        }
        close(fds[1]);
        int saved = 0, value = 0;
        while (read(fds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) saved = value;
        close(fds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);

        const int state = stateOf(fileRows(path), states_);
        EXPECT_GE(state, 0) << "the file holds part of a group";
        EXPECT_GE(state, saved) << "a group reported saved is missing";
        if (state >= 0 && state < saved) lost += saved - state;
        if (kill.set >= 0) {
            EXPECT_TRUE(WIFSIGNALED(status));
            EXPECT_EQ(state, groupOfSet[static_cast<std::size_t>(kill.set)]) << "the group cut short left a trace";
        }
        EXPECT_FALSE(anythingMovedAside(path));
    }
    std::printf("[ kill ] %zu kills (%zu after a set, %ld before a write, %ld before a sync), %ld saved groups lost\n",
                kills.size(), groupOfSet.size(), writes, syncs, lost);
    EXPECT_EQ(lost, 0);
}

}  // namespace
