/*
 * Checks the way from a tile map to a playable path: reading named objects from the map text,
 * turning each pair of raw points into evenly spaced steps, and joining the segments into one
 * dense path with a rotation for each point. Further tests check how the board is scaled and
 * placed on screens of different shapes. The map tests write small maps into a temporary data
 * folder and read the captured log to see why a map was refused. The screen tests change the
 * director shared by the whole process, so they must put its view and design size back.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/View.h"
#include "game/level/LevelDataFolder.h"
#include "level/DensePath.h"
#include "level/MapUtils.h"

using engine::Vec2;

namespace {

// A TMX text with the given objects (name, Tiled x, Tiled y) per group, on a 25 x 40 map of
// 32 px tiles (1280 px high).
struct TmxObject {
    std::string name;
    float x, y;
};
// Builds the map text with the objects in exactly the order given, so a test can shuffle them on
// purpose. The id runs on across groups, which keeps it unique within the map. Object y is written
// as Tiled stores it, counted down from the top edge.
std::string tmx(const std::vector<std::pair<std::string, std::vector<TmxObject>>>& groups) {
    std::string out =
        "<?xml version=\"1.0\"?>\n<map version=\"1.10\" orientation=\"orthogonal\" width=\"25\" height=\"40\" "
        "tilewidth=\"32\" tileheight=\"32\">\n";
    int id = 1;
    for (const auto& g : groups) {
        out += " <objectgroup name=\"" + g.first + "\">\n";
        for (const auto& o : g.second)
            out += "  <object id=\"" + std::to_string(id++) + "\" name=\"" + o.name + "\" x=\"" + std::to_string(o.x) +
                   "\" y=\"" + std::to_string(o.y) + "\"/>\n";
        out += " </objectgroup>\n";
    }
    return out + "</map>\n";
}

// On a map 1280 px high, y 640 is the middle, so it stays 640 when the reader turns the axis
// round.
const std::vector<TmxObject> kShooter = {{"shooter1", 400, 640}};

// Log capture runs for the whole of each test, so a refused map can be recognised by its message.
// Tests that loop over several bad maps must clear the capture before each one, or an earlier
// case's line could satisfy a later check.
class MapUtilsTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::startCapture(); }
    void TearDown() override { engine::Log::stopCapture(); }
    LevelDataFolder folder;
};

// ---- segment arithmetic -----------------------------------------------------------------------

TEST(MapUtilsSegments, StepsAreTwiceTheWholeDistance) {
    // The distance is cut to a whole number before it is doubled: 10.7 gives 10 and then 20, not
    // 21. A length below 1 therefore gives no steps at all, and (5,5) to (8,9) is a 3-4-5
    // triangle, so 5 gives 10.
    const struct {
        Vec2 a, b;
        int steps;
    } cases[] = {
        {{0, 0}, {10.7f, 0}, 20}, {{0, 0}, {0.9f, 0}, 0}, {{0, 0}, {1, 0}, 2},
        {{5, 5}, {8, 9}, 10},     {{0, 0}, {0, 0}, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(MapUtils::init(c.a, c.b), c.steps) << c.b.x << "," << c.b.y;
}

// Angles run clockwise from straight up, with y growing upwards. Left is expected as -90 and not
// as the equivalent 270, so code that compares or blends rotations has to allow for negative
// values.
TEST(MapUtilsSegments, RotationPerDirection) {
    const struct {
        const char* name;
        Vec2 b;
        float degrees;
    } cases[] = {{"up", {0, 10}, 0},
                 {"right", {10, 0}, 90},
                 {"down", {0, -10}, 180},
                 {"left", {-10, 0}, -90},
                 {"up-right", {10, 10}, 45}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(MapUtils::getPathRotation({0, 0}, c.b), c.degrees) << c.name;
}

// Step k of n lies at a + (b - a) * k / n. For (2,4) to (6,-4), step 1 of 4 moves x by 4/4 to 3
// and y by -8/4 to 2, so each coordinate keeps its own sign and size.
TEST(MapUtilsSegments, AnchorPointIsComputedPerCoordinate) {
    const Vec2 a(0, 0), b(10.7f, 0);
    EXPECT_FLOAT_EQ(MapUtils::getAchorPoint(a, b, 1, 20).x, 0.535f);
    EXPECT_FLOAT_EQ(MapUtils::getAchorPoint(a, b, 2, 20).x, 1.07f);
    // Compared exactly, unlike the steps before it: the last step must land on the end point
    // itself, so that rounding does not build up from one segment to the next.
    EXPECT_EQ(MapUtils::getAchorPoint(a, b, 20, 20).x, 10.7f);
    const Vec2 mid = MapUtils::getAchorPoint({2, 4}, {6, -4}, 1, 4);
    EXPECT_FLOAT_EQ(mid.x, 3.0f);
    EXPECT_FLOAT_EQ(mid.y, 2.0f);
}

// ---- dense path -------------------------------------------------------------------------------

TEST(DensePathBuild, OneSegment) {
    // Break value 99 matches no segment here. The start point is not part of the result: the first
    // stored point is step 1, at 10.7 / 20 = 0.535, and the last is the raw end point.
    const DensePath path = DensePath::build({{0, 0}, {10.7f, 0}}, 99);
    ASSERT_EQ(path.size(), 20);
    ASSERT_EQ(path.rotations.size(), 20u);
    EXPECT_FLOAT_EQ(path.points[0].x, 0.535f);
    EXPECT_FLOAT_EQ(path.points[1].x, 1.07f);
    EXPECT_EQ(path.points.back().x, 10.7f);
    for (float r : path.rotations) EXPECT_FLOAT_EQ(r, 90.0f);
    EXPECT_EQ(path.breakIndex, -1);
}

TEST(DensePathBuild, ShortSegmentAddsNothing) {
    // The first segment is 0.9 long and gives zero steps, so the path starts inside the second: 2
    // units long, 4 steps of 0.5. Its rotation of 90 must not appear either, since points and
    // rotations are matched by index.
    const DensePath path = DensePath::build({{0, 0}, {0.9f, 0}, {0.9f, 2}}, 99);
    ASSERT_EQ(path.size(), 4);
    EXPECT_FLOAT_EQ(path.points[0].y, 0.5f);
    for (float r : path.rotations) EXPECT_FLOAT_EQ(r, 0.0f);
}

TEST(DensePathBuild, BreakSegmentIsJumped) {
    // 0 -> 1: 4 steps, 1 -> 2 is the break, 2 -> 3: 4 steps.
    const DensePath path = DensePath::build({{0, 0}, {2, 0}, {100, 0}, {102, 0}}, 1);
    ASSERT_EQ(path.size(), 8);
    // Segments count from 0, so break value 1 means the stretch from raw point 1 to raw point 2.
    // breakIndex is the index of the first point after the jump: points 0 to 3 end at x 2, and
    // point 4 is already the first step beyond x 100, at 100.5.
    EXPECT_EQ(path.breakIndex, 4);
    EXPECT_FLOAT_EQ(path.points[3].x, 2.0f);
    EXPECT_FLOAT_EQ(path.points[4].x, 100.5f);
}

// A damaged map: a coordinate read as infinity or far off the board used to overflow the step
// count (undefined) and ask for gigabytes of points; such a path is refused like an empty one.
TEST(DensePathBuild, PointsFarOutsideTheBoardGiveAnEmptyPath) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The first three paths hold an infinite, a NaN and a hugely distant coordinate. The last is
    // finite throughout, but its seven segments add up to about 1.56 million units, which at two
    // steps a unit would be over 3.1 million points, and it must be refused as well.
    const std::vector<std::vector<Vec2>> damaged = {
        {{0, 0}, {inf, 0}},
        {{0, 0}, {10, nan}},
        {{0, 0}, {10, 10}, {0, -1e12f}},
        {{-90000, -90000},
         {90000, 90000},
         {-90000, 90000},
         {90000, -90000},
         {-90000, -90000},
         {90000, 90000},
         {-90000, 90000},
         {90000, -90000}},
    };
    for (size_t i = 0; i < damaged.size(); ++i) {
        const DensePath path = DensePath::build(damaged[i], 99);
        EXPECT_TRUE(path.empty()) << i;
        EXPECT_TRUE(path.rotations.empty()) << i;
    }
    // An ordinary path with a break still builds.
    EXPECT_EQ(DensePath::build({{0, 0}, {2, 0}, {100, 0}, {102, 0}}, 1).size(), 8);
}

TEST(DensePathBuild, BreakValueBeyondTheSegmentsNeverMatches) {
    // Two segments of 2 units give 4 steps each, so all 8 points are there and breakIndex stays at
    // -1, the value for a path without a jump.
    const DensePath path = DensePath::build({{0, 0}, {2, 0}, {4, 0}}, 99);
    EXPECT_EQ(path.size(), 8);
    EXPECT_EQ(path.breakIndex, -1);
}

TEST(DensePathBuild, FewerThanTwoPointsGiveAnEmptyPathAndALogLine) {
    engine::Log::startCapture();
    for (const std::vector<Vec2>& raw : {std::vector<Vec2>{}, std::vector<Vec2>{{3, 4}}}) {
        // Both inputs log the same line, so without this the second case would pass on the message
        // left by the first.
        engine::Log::clearCaptured();
        const DensePath path = DensePath::build(raw, 99);
        EXPECT_TRUE(path.empty());
        EXPECT_TRUE(path.rotations.empty());
        EXPECT_TRUE(engine::Log::contains("a path needs at least two raw points")) << raw.size();
    }
    engine::Log::stopCapture();
}

// ---- tile map reading ---------------------------------------------------------------------------

TEST_F(MapUtilsTest, ObjectsAreReadByNameNotFileOrder) {
    // The file order is 3, 1, 2, while the result must follow the names. Writing y as 1280 - 300
    // places the object 300 above the bottom edge, which is the value expected back.
    folder.write("Map/t.tmx", tmx({{"pathway", {{"3", 30, 1280 - 300}, {"1", 10, 1280 - 100}, {"2", 20, 1280 - 200}}},
                                   {"shooter", {{"shooter2", 500, 280}, {"shooter1", 400, 640}}}}));
    std::vector<Vec2> points, shooters;
    ASSERT_TRUE(MapUtils::loadPointWithMap(points, "Map/t.tmx"));
    ASSERT_TRUE(MapUtils::getShooterPosition(shooters, "Map/t.tmx"));
    ASSERT_EQ(points.size(), 3u);
    const float xs[] = {10, 20, 30}, ys[] = {100, 200, 300};
    for (int k = 0; k < 3; ++k) {
        EXPECT_FLOAT_EQ(points[k].x, xs[k]);
        EXPECT_FLOAT_EQ(points[k].y, ys[k]);  // y up from the bottom of the map
    }
    ASSERT_EQ(shooters.size(), 2u);
    EXPECT_FLOAT_EQ(shooters[0].x, 400);
    EXPECT_FLOAT_EQ(shooters[0].y, 640);
    EXPECT_FLOAT_EQ(shooters[1].y, 1000);
}

// Shooter bases at positions a level cannot stand on are refused as path points are: a clear log
// line, nothing appended, so the play scene does not build the level.
TEST_F(MapUtilsTest, ShooterBasesAtNonFinitePositionsAreRefused) {
    // "1e39" is an ordinary number in text but exceeds the largest float, about 3.4e38. "200000"
    // is finite and is refused for its distance alone.
    for (const char* bad : {"nan", "inf", "-inf", "1e39", "200000"}) {
        const std::string map =
            "<?xml version=\"1.0\"?>\n<map width=\"25\" height=\"40\" tilewidth=\"32\" tileheight=\"32\">\n"
            " <objectgroup name=\"pathway\"><object name=\"1\" x=\"10\" y=\"10\"/><object name=\"2\" x=\"90\" "
            "y=\"10\"/></objectgroup>\n"
            " <objectgroup name=\"shooter\"><object name=\"shooter1\" x=\"400\" y=\"640\"/>"
            "<object name=\"shooter2\" x=\"" +
            std::string(bad) + "\" y=\"300\"/></objectgroup>\n</map>\n";
        LevelDataFolder own;
        own.write("Map/t.tmx", map);
        engine::Log::clearCaptured();
        std::vector<Vec2> shooters;
        EXPECT_FALSE(MapUtils::getShooterPosition(shooters, "Map/t.tmx")) << bad;
        // shooter1 is valid and comes first, yet it must not be left in the list: the reader
        // appends either all the bases or none.
        EXPECT_TRUE(shooters.empty()) << bad;
        EXPECT_TRUE(engine::Log::contains("shooter base \"shooter2\"")) << bad;
        EXPECT_TRUE(engine::Log::contains("the level cannot be built")) << bad;
    }
}

TEST_F(MapUtilsTest, PointsAreAppended) {
    folder.write("Map/t.tmx", tmx({{"pathway", {{"1", 10, 10}, {"2", 20, 20}}}, {"shooter", kShooter}}));
    // The list starts with one point already in it, so 1 + 2 = 3 shows that the reader neither
    // clears nor overwrites what the caller holds.
    std::vector<Vec2> points = {{1, 1}};
    ASSERT_TRUE(MapUtils::loadPointWithMap(points, "Map/t.tmx"));
    EXPECT_EQ(points.size(), 3u);
}

TEST_F(MapUtilsTest, BadMapsReportAnErrorAndAppendNothing) {
    // The gap cases show that names must run from 1 without a hole: three objects named 1, 2 and 4
    // fail on "3", and a lone shooter2 fails on "shooter1". In the first of these, points 1 and 2
    // are good but must still not be appended.
    const struct {
        const char* name;
        std::string contents;  // empty: no file
        bool shooters;         // read the shooter group instead of the path
        const char* logged;
    } cases[] = {
        {"missing file", "", false, "cannot read Map/t.tmx"},
        {"unparsable", "<map width=\"25\"", false, "cannot read Map/t.tmx"},
        {"no pathway", tmx({{"shooter", kShooter}}), false, "no object group \"pathway\""},
        {"no shooter", tmx({{"pathway", {{"1", 1, 1}, {"2", 5, 5}}}}), true, "no object group \"shooter\""},
        {"empty pathway", tmx({{"pathway", {}}, {"shooter", kShooter}}), false, "\"pathway\" is empty"},
        {"gap in names", tmx({{"pathway", {{"1", 1, 1}, {"2", 5, 5}, {"4", 9, 9}}}, {"shooter", kShooter}}), false,
         "none named \"3\""},
        {"gap in shooters", tmx({{"pathway", {{"1", 1, 1}}}, {"shooter", {{"shooter2", 1, 1}}}}), true,
         "none named \"shooter1\""},
    };
    for (const auto& c : cases) {
        LevelDataFolder own;
        if (!c.contents.empty()) own.write("Map/t.tmx", c.contents);
        engine::Log::clearCaptured();
        std::vector<Vec2> points;
        const bool ok = c.shooters ? MapUtils::getShooterPosition(points, "Map/t.tmx")
                                   : MapUtils::loadPointWithMap(points, "Map/t.tmx");
        EXPECT_FALSE(ok) << c.name;
        EXPECT_TRUE(points.empty()) << c.name;
        EXPECT_TRUE(engine::Log::contains(c.logged)) << c.name;
    }
}

// ---- scale --------------------------------------------------------------------------------------

TEST(MapUtilsScale, CoverPolicyOnDifferentScreens) {
    // The scale is the smaller of the two screen-to-design ratios divided by the larger. 1080 x
    // 1920 gives 1.35 and 1.5, so 0.9; 900 x 1280 gives 1.125 and 1, so 800 / 900. A screen of the
    // design shape gives 1 at any size, as 1600 x 2560 shows.
    const struct {
        float width, height, scale;
    } cases[] = {
        {720, 1280, 0.9f}, {800, 1280, 1.0f}, {1600, 2560, 1.0f}, {1080, 1920, 0.9f}, {900, 1280, 800.0f / 900.0f}};
    engine::Director& director = engine::Director::instance();
    // Other tests share the director: put its view back afterwards.
    engine::RefPtr<engine::View> previous(director.getView());
    // Read before the loop changes it, because the last two steps of the test need the old size to
    // restore the shared director.
    const engine::Size previousDesign = director.getDesignResolutionSize();
    for (const auto& c : cases) {
        director.setView(engine::View::createWithFrameSize("t", engine::Size(c.width, c.height)));
        director.setDesignResolutionSize(800, 1280, engine::ResolutionPolicy::Cover);
        EXPECT_NEAR(MapUtils::getScale(), c.scale, 1e-5) << c.width << "x" << c.height;
    }
    director.setView(previous.get());
    director.setDesignResolutionSize(previousDesign.width, previousDesign.height, engine::ResolutionPolicy::Cover);
    engine::AutoreleasePool::instance().drain();  // no frame runs here to free the views
}

// Where the board's centre, the display's top edge and a scaled screen stand: as the Parts give
// them on screens narrower than 5:8 (visible origin y 0), and on the visible area on wider ones.
TEST(MapUtilsScale, CentreTopEdgeAndScaledScreenOnEveryShape) {
    // On tall screens the sides are cropped, so the origin moves in x: 720 x 1280 shows 720 of 800
    // units and starts at 40. On wide screens the top and bottom are cropped, so it moves in y:
    // 768 x 1024 shows 1024 / 0.96 = 1066.67 of 1280 units and starts at 106.67, with no top
    // shift.
    const struct {
        float width, height;
        float topShift;  // design units
        Vec2 screenOrigin;
    } cases[] = {
        {720, 1280, 64, {40, 0}},  // 9:16: H (1 - s) / 2 with s = 0.9
        {800, 1280, 0, {0, 0}},    // the design shape
        {720, 1560, 1280 * (1 - 720.0f / 1560 * 1280 / 800) / 2, {(800 - 720 * 1280 / 1560.0f) / 2, 0}},  // 9:19.5
        {768, 1024, 0, {400 - 800 * (5.0f / 6) / 2, 106.66667f}},  // 3:4: s = 5/6, the design area spans the height
        {800, 600, 0, {400 - 800 * (600 / 1280.0f) / 2, 340}},     // landscape
    };
    engine::Director& director = engine::Director::instance();
    engine::RefPtr<engine::View> previous(director.getView());
    const engine::Size previousDesign = director.getDesignResolutionSize();
    for (const auto& c : cases) {
        director.setView(engine::View::createWithFrameSize("t", engine::Size(c.width, c.height)));
        director.setDesignResolutionSize(800, 1280, engine::ResolutionPolicy::Cover);
        const Vec2 centre = MapUtils::getVisibleCentre();
        // The centre is the same for each shape because cropping takes equal amounts from opposite
        // sides, leaving the middle of the 800 x 1280 design area in place.
        EXPECT_NEAR(centre.x, 400, 1e-3) << c.width << "x" << c.height;
        EXPECT_NEAR(centre.y, 640, 1e-3) << c.width << "x" << c.height;
        EXPECT_NEAR(MapUtils::getTopEdgeShift(), c.topShift, 1e-3) << c.width << "x" << c.height;
        const Vec2 origin = MapUtils::getScaledScreenOrigin();
        EXPECT_NEAR(origin.x, c.screenOrigin.x, 1e-3) << c.width << "x" << c.height;
        EXPECT_NEAR(origin.y, c.screenOrigin.y, 1e-3) << c.width << "x" << c.height;
    }
    director.setView(previous.get());
    director.setDesignResolutionSize(previousDesign.width, previousDesign.height, engine::ResolutionPolicy::Cover);
    engine::AutoreleasePool::instance().drain();
}

}  // namespace
