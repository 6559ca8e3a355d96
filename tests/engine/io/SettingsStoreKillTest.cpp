// A set that has returned survives the process being killed at any moment afterwards. A child
// process writes values one after another and reports each finished set through a pipe; the
// parent kills it with SIGKILL at a random moment, reopens the store and looks for every value
// the child reported.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>
#include <vector>

#include "engine/io/SettingsStore.h"
#include "support/GameFixture.h"

using namespace engine;

namespace {

constexpr int kValues = 400;

std::string keyFor(int i) { return "key-" + std::to_string(i); }

// Each value has its own type, so every kind of set is covered.
void writeValue(SettingsStore& s, int i) {
    switch (i % 4) {
        case 0:
            s.setIntegerForKey(keyFor(i), i * 7);
            break;
        case 1:
            s.setBoolForKey(keyFor(i), (i / 4) % 2 == 0);
            break;
        case 2:
            s.setFloatForKey(keyFor(i), static_cast<float>(i) + 0.25f);
            break;
        default:
            s.setStringForKey(keyFor(i), "value '" + std::to_string(i) + "'");
            break;
    }
}

bool valueIsThere(const SettingsStore& s, int i) {
    switch (i % 4) {
        case 0:
            return s.getIntegerForKey(keyFor(i), -1) == i * 7;
        case 1: {
            const bool expected = (i / 4) % 2 == 0;
            return s.getBoolForKey(keyFor(i), !expected) == expected;
        }
        case 2:
            return s.getFloatForKey(keyFor(i), -1.0f) == static_cast<float>(i) + 0.25f;
        default:
            return s.getStringForKey(keyFor(i), "") == "value '" + std::to_string(i) + "'";
    }
}

[[noreturn]] void childWrites(const std::string& path, int reportFd) {
    SettingsStore& s = SettingsStore::instance();
    if (!s.open(path)) _exit(3);
    for (int i = 0; i < kValues; ++i) {
        writeValue(s, i);
        if (write(reportFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(4);
    }
    _exit(0);  // no destructors, no flush: as abrupt as it gets short of the kill
}

bool readReport(int fd, int& value) {
    std::size_t got = 0;
    char* out = reinterpret_cast<char*>(&value);
    while (got < sizeof value) {
        ssize_t n = read(fd, out + got, sizeof value - got);
        if (n <= 0) return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

TEST(SettingsStoreKillTest, EveryReportedSetSurvivesSigkill) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 rng(seed);
    SettingsStore::instance().close();  // no open connection may cross the fork

    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        testing_support::TempDir dir;
        const std::string path = dir.file("store.sqlite");
        const int killAfter = std::uniform_int_distribution<int>(1, kValues / 2)(rng);
        const int extraMicros = std::uniform_int_distribution<int>(0, 3000)(rng);

        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            childWrites(path, fds[1]);
        }
        close(fds[1]);

        int lastReported = -1, value = 0;
        while (lastReported + 1 < killAfter && readReport(fds[0], value)) lastReported = value;
        usleep(static_cast<useconds_t>(extraMicros));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Reports already in the pipe were written after their set returned: they count too.
        while (readReport(fds[0], value)) lastReported = value;
        close(fds[0]);
        ASSERT_GE(lastReported + 1, killAfter) << "the child died before reporting enough progress";
        if (WIFEXITED(status)) {
            ASSERT_EQ(WEXITSTATUS(status), 0) << "the child failed to write";
        }

        ASSERT_TRUE(SettingsStore::instance().open(path));
        int missing = 0;
        for (int i = 0; i <= lastReported; ++i)
            if (!valueIsThere(SettingsStore::instance(), i)) ++missing;
        EXPECT_EQ(missing, 0) << "of " << lastReported + 1 << " reported sets";
        SettingsStore::instance().close();
    }
}
