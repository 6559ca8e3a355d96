// The level data in Resources/, read through the game's own readers.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include <tinyxml2.h>

#include "engine/io/FileUtils.h"
#include "level/DensePath.h"
#include "level/LevelInfo.h"
#include "level/LevelTables.h"
#include "level/MapUtils.h"
#include "level/XmlUtil.h"

namespace {

// The search paths belong to one instance shared by the whole process. They are pointed at the
// source tree's Resources folder for each test and put back afterwards, otherwise later tests
// would read their files from there.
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
        // Level numbers in target.xml start at 1, while the tables count from 0, hence index + 1
        // here and the plain index below.
        XmlUtil::LevelInfoStr(index + 1, info);
        const LevelInfo level = LevelInfo::parse(info);
        ASSERT_TRUE(level.isComplete()) << "level " << index + 1 << ": \"" << info << "\"";
        EXPECT_EQ(level.levelNumber, index + 1);
        // An exact match also catches a level listed twice, since the reader would append both
        // records and double the field count.
        EXPECT_EQ(level.fieldCount, LevelInfo::kFieldCount) << index + 1;

        std::vector<engine::Vec2> raw, shooters;
        ASSERT_TRUE(MapUtils::loadPointWithMap(raw, LevelTables::mapFile(index))) << index + 1;
        ASSERT_TRUE(MapUtils::getShooterPosition(shooters, LevelTables::mapFile(index))) << index + 1;
        const int breakSegment = LevelTables::pathBreakSegment(index);
        const DensePath path = DensePath::build(raw, breakSegment);
        const int balls = level.rollinNum + level.totalNum;
        // Each ball is counted as 114 path points, and all of a level's balls together may fill at
        // most three quarters of the path. With 24 balls that is 2736 points, so the path needs at
        // least 3648.
        EXPECT_LE(balls * 114, path.size() * 3 / 4) << "level " << index + 1 << " path too short";
        if (breakSegment == LevelTables::kNoPathBreak) {
            EXPECT_EQ(path.breakIndex, -1) << index + 1;
        } else {
            // A break needs at least 30 points before it and more than 30 from it to the end. An
            // index of -1, meaning that the break segment was never reached, fails here too.
            EXPECT_GE(path.breakIndex, 30) << index + 1;
            EXPECT_LT(path.breakIndex + 30, path.size()) << index + 1;
        }
    }
}

// The level facts kept in code come from the generator that wrote the data; both must agree,
// and nothing in the data may lie beyond the level count.
TEST_F(ShippedLevels, TablesAgreeWithTheData) {
    std::set<std::string> maps;
    for (int index = 0; index < LevelTables::kLevelCount; ++index) {
        const std::string file = LevelTables::mapFile(index);
        EXPECT_TRUE(maps.insert(file).second) << file << " serves two levels";
        tinyxml2::XMLDocument doc;
        ASSERT_EQ(doc.LoadFile((std::string(QUORVEL_SOURCE_DIR) + "/Resources/" + file).c_str()), tinyxml2::XML_SUCCESS)
            << file;
        // Stays at this value when the map has no pathBreak property or no properties element at
        // all, so such a map agrees only with a level whose table entry has no break.
        int stored = LevelTables::kNoPathBreak;
        const tinyxml2::XMLElement* props = doc.RootElement()->FirstChildElement("properties");
        for (auto* p = props ? props->FirstChildElement("property") : nullptr; p; p = p->NextSiblingElement("property"))
            if (std::string(p->Attribute("name")) == "pathBreak") stored = p->IntAttribute("value");
        EXPECT_EQ(LevelTables::pathBreakSegment(index), stored) << file;
    }
    std::string beyond;
    XmlUtil::LevelInfoStr(LevelTables::kLevelCount + 1, beyond);
    EXPECT_EQ(beyond, "") << "target.xml has a level past the level count";
}

}  // namespace
