// Groups of settings writes: reads inside see the group, commit writes it whole, a scope left
// without commit leaves nothing, and a group opened inside another joins it.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/io/SettingsStore.h"
#include "engine/io/StoreTransaction.h"
#include "support/GameFixture.h"

using namespace engine;

namespace {

// The tests write through one process-wide store, which StoreTransaction also reaches without
// being handed it, so anything left open by one test would leak into the next. The fixture
// therefore gives each test its own file with gold_num at 3000. Reads on the open store show what
// the program sees, and reads after a close and open show what was really saved.
SettingsStore& store() { return SettingsStore::instance(); }

class StoreTransactionTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setSink([](const std::string&) {});
        // A store left open elsewhere in the process must be let go before it is pointed at this
        // test's file.
        store().close();
        path_ = dir_.file("settings.sqlite");
        ASSERT_TRUE(store().open(path_));
        store().setIntegerForKey("gold_num", 3000);
    }
    void TearDown() override {
        store().close();
        Log::setSink(nullptr);
    }
    // Opening the same path again means that later reads have to come from the file and not from
    // values held in memory.
    void reopen() {
        store().close();
        ASSERT_TRUE(store().open(path_));
    }
    // Destroyed only after TearDown has closed the store, so the file is no longer open when its
    // directory object goes.
    testing_support::TempDir dir_;
    std::string path_;
};

TEST_F(StoreTransactionTest, ACommittedGroupIsSavedWhole) {
    {
        StoreTransaction spin;
        store().setIntegerForKey("gold_num", 1000);
        store().setBoolForKey("spin_pending", true);
        EXPECT_EQ(store().getIntegerForKey("gold_num", 0), 1000) << "reads inside the group see it";
        EXPECT_TRUE(spin.commit());
        EXPECT_FALSE(spin.commit()) << "a group commits once";
    }
    reopen();
    EXPECT_EQ(store().getIntegerForKey("gold_num", 0), 1000);
    EXPECT_TRUE(store().getBoolForKey("spin_pending", false));
}

TEST_F(StoreTransactionTest, AGroupLeftWithoutCommitLeavesNothing) {
    {
        StoreTransaction spin;
        store().setIntegerForKey("gold_num", 1000);
        store().setBoolForKey("spin_pending", true);
        // A second write to the same key: giving up must go back to 3000, the value before the
        // group, not to the 1000 written in between.
        store().setIntegerForKey("gold_num", 500);
    }
    // Checked before the reopen as well, because the values in memory have to be undone along with
    // the file.
    EXPECT_EQ(store().getIntegerForKey("gold_num", 0), 3000);
    EXPECT_FALSE(store().hasKey("spin_pending"));
    reopen();
    EXPECT_EQ(store().getIntegerForKey("gold_num", 0), 3000);
    EXPECT_FALSE(store().hasKey("spin_pending"));
}

TEST_F(StoreTransactionTest, AnInnerGroupJoinsTheOuterOne) {
    {
        StoreTransaction day;
        {
            StoreTransaction prize;
            store().setIntegerForKey("gold_num", 4000);
            store().setIntegerForKey("record_id", 1);
            // True here only means the inner group joined; its writes still hang on the outer one,
            // which ends without commit and takes them along.
            EXPECT_TRUE(prize.commit());
        }
        store().setStringForKey("reward_time", "2026-3-7");
        // Nothing is in the file before the outer group commits.
        SettingsStore::instance().flush();
    }
    reopen();
    EXPECT_EQ(store().getIntegerForKey("gold_num", 0), 3000);
    EXPECT_FALSE(store().hasKey("record_id"));
    EXPECT_FALSE(store().hasKey("reward_time"));

    {
        StoreTransaction day;
        {
            StoreTransaction prize;
            store().setIntegerForKey("record_id", 1);
            // An inner group given up spoils the outer one.
        }
        store().setStringForKey("reward_time", "2026-3-7");
        // The refusal also drops reward_time, although it was written after the inner group had
        // ended.
        EXPECT_FALSE(day.commit());
    }
    EXPECT_FALSE(store().hasKey("record_id"));
    EXPECT_FALSE(store().hasKey("reward_time"));
}

TEST_F(StoreTransactionTest, EveryCommitToTheFileIsAnnouncedOnceAGroupOnce) {
    int commits = 0;
    store().setAfterCommit([&commits] { ++commits; });
    store().setIntegerForKey("gold_num", 1000);
    EXPECT_EQ(commits, 1) << "a set outside a group is one commit";
    {
        StoreTransaction spin;
        store().setIntegerForKey("gold_num", 500);
        store().setBoolForKey("spin_pending", true);
        EXPECT_EQ(commits, 1) << "nothing reaches the file inside the group";
        EXPECT_TRUE(spin.commit());
    }
    EXPECT_EQ(commits, 2) << "the group is one commit";
    {
        StoreTransaction dropped;
        store().setIntegerForKey("gold_num", 1);
    }
    EXPECT_EQ(commits, 2) << "a group given up commits nothing";
    store().close();
    store().setIntegerForKey("gold_num", 7);  // a closed store keeps values in memory only
    EXPECT_EQ(commits, 2);
    // The callback holds a reference to the local counter and the store outlives this test, so it
    // must be removed before returning.
    store().setAfterCommit(nullptr);
}

}  // namespace
