// The log: one line per entry whatever the text holds, and long entries kept whole.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"

namespace {

class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each entry arrives as one call and is stored with a line break after it, so a break that
        // got through from the text would show up as an extra line.
        engine::Log::setSink([this](const std::string& line) { written_ += line + "\n"; });
        engine::Log::startCapture();
    }
    void TearDown() override {
        engine::Log::stopCapture();
        // The sink holds a pointer to this fixture, so it has to be taken out before the fixture
        // is destroyed.
        engine::Log::setSink(nullptr);
    }
    std::string written_;
};

TEST_F(LogTest, ControlBytesInATextCannotForgeALineOrDriveTheTerminal) {
    const struct {
        // A std::string because one path holds a zero byte, at which a plain C string would end.
        // That case gives its length, 10, for the same reason.
        std::string path;
        const char* shown;
    } cases[] = {
        {"/tmp/a\nSettingsStore: forged.sqlite", "/tmp/a\\x0aSettingsStore: forged.sqlite"},
        {"/tmp/\x1b[2J\x1b[31mred", "/tmp/\\x1b[2J\\x1b[31mred"},
        {std::string("/tmp/nul\0x", 10), "/tmp/nul\\x00x"},
        {"/tmp/tab\there\r", "/tmp/tab\\x09here\\x0d"},
        {"/tmp/plain caf\xc3\xa9", "/tmp/plain caf\xc3\xa9"},  // text, not control: as it is
    };
    for (const auto& c : cases) {
        written_.clear();
        engine::Log::write("SettingsStore: " + c.path + " cannot be read");
        EXPECT_EQ(written_, "SettingsStore: " + std::string(c.shown) + " cannot be read\n");
    }
    written_.clear();
    engine::log("quorvel: %s is in use\n", "a\nb");
    EXPECT_EQ(written_, "quorvel: a\\x0ab is in use\n");  // the line break at the end only ends it
}

TEST_F(LogTest, AnEntryLongerThanAnyBufferKeepsItsEnd) {
    const std::string path = "/" + std::string(6000, 'p');
    engine::log("SettingsStore: %s is busy (another program holds a lock on it)", path.c_str());
    // Cuts off the line break that the test's own sink adds.
    const std::string line = written_.substr(0, written_.size() - 1);
    // The expected length is the message without its path plus the path's 6001 characters, so text
    // lost at any point would show, not only at the end.
    EXPECT_EQ(line.size(),
              std::string("SettingsStore:  is busy (another program holds a lock on it)").size() + path.size());
    EXPECT_NE(line.find("is busy (another program holds a lock on it)"), std::string::npos);
}

}  // namespace
