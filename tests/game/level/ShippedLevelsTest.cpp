// The level data in Resources/, read through the game's own readers.
#include <gtest/gtest.h>

#include <vector>

#include "engine/io/FileUtils.h"
#include "level/DensePath.h"
#include "level/LevelInfo.h"
#include "level/LevelTables.h"
#include "level/MapUtils.h"
#include "level/XmlUtil.h"

namespace {

// Points the shared FileUtils instance at the Resources folder of the source tree and puts the
// earlier search paths back afterwards. Without the restore, later tests in the same process would
// keep looking for their files there.
class ShippedLevels : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = engine::FileUtils::instance().searchPaths();
        engine::FileUtils::instance().setSearchPaths({std::string(QUORVEL_SOURCE_DIR) + "/Resources/"});
    }
    void TearDown() override { engine::FileUtils::instance().setSearchPaths(saved_); }

private:
    std::vector<std::string> saved_;
};

TEST_F(ShippedLevels, EveryLevelHasItsGoalsAndABuildablePath) {
    for (int index = 0; index < LevelTables::kLevelCount; ++index) {
        std::string info;
        // The tables count levels from 0 and the XML from 1, so index 0 is read as level 1.
        XmlUtil::LevelInfoStr(index + 1, info);
        ASSERT_TRUE(LevelInfo::isComplete(info)) << "level " << index + 1 << ": \"" << info << "\"";
        EXPECT_EQ(LevelInfo::field(info, LevelInfo::kLevelNumber), index + 1);
        EXPECT_EQ(LevelInfo::fields(info).size(), static_cast<size_t>(LevelInfo::kFieldCount)) << index + 1;

        std::vector<engine::Vec2> raw, shooters;
        ASSERT_TRUE(MapUtils::loadPointWithMap(raw, LevelTables::mapFile(index))) << index + 1;
        ASSERT_TRUE(MapUtils::getShooterPosition(shooters, LevelTables::mapFile(index))) << index + 1;
        const int breakSegment = LevelTables::pathBreakSegment(index);
        const DensePath path = DensePath::build(raw, breakSegment);
        const int balls = LevelInfo::field(info, LevelInfo::kRollinNum) + LevelInfo::field(info, LevelInfo::kTotalNum);
        // With 20 balls the left side is 2280, so the path needs at least 3040 entries (3040 * 3 /
        // 4 = 2280).
        EXPECT_LE(balls * 114, path.size() * 3 / 4) << "level " << index + 1 << " path too short";
        if (breakSegment == LevelTables::kNoPathBreak) {
            EXPECT_EQ(path.breakIndex, -1) << index + 1;
        } else {
            // A break needs 30 entries before it and some left beyond the 30 after it: on a path
            // of 1000 entries, breakIndex may run from 30 to 969.
            EXPECT_GE(path.breakIndex, 30) << index + 1;
            EXPECT_LT(path.breakIndex + 30, path.size()) << index + 1;
        }
    }
}

}  // namespace
