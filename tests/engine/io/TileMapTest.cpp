// The tile-map reader: object coordinates turned to bottom-left y-up, lookups by name, and bad
// files answered with a clear error and a log line.
#include <gtest/gtest.h>

#include <string>

#include "engine/io/TileMap.h"
#include "support/GameFixture.h"

using namespace engine;

namespace {
// 10 x 20 tiles of 32 x 64 pixels: 1280 pixels high.
const char* kMap = R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.10" orientation="orthogonal" width="10" height="20" tilewidth="32" tileheight="64">
 <objectgroup id="2" name="pathway">
  <object id="1" name="p1" x="10" y="0"/>
  <object id="2" name="p2" x="400.5" y="1280"/>
  <object id="3" name="p3" x="-12" y="100.25">
   <properties><property name="speed" value="3"/></properties>
  </object>
 </objectgroup>
 <objectgroup id="3" name="shooter">
  <object id="4" name="shooter" x="400" y="960" width="10" height="10"/>
 </objectgroup>
</map>)";
}  // namespace

// Loads small maps from text or from a file and checks the coordinates, the lookups and the errors
// that come out. Good input is kMap, whose height of 1280 pixels is what each y is measured
// against. Bad input is loaded over a good map, so the tests also see whether old contents survive
// a failure. The base fixture supplies the captured log that the error test searches.
class TileMapTest : public testing_support::GameFixture {};

TEST_F(TileMapTest, ObjectsComeOutBottomLeftYUp) {
    TileMap map;
    ASSERT_TRUE(map.loadFromString(kMap, "test.tmx")) << map.error();
    EXPECT_EQ(map.mapSizeInTiles(), Size(10, 20));
    EXPECT_EQ(map.tileSize(), Size(32, 64));
    EXPECT_EQ(map.pixelHeight(), 1280.0f);
    EXPECT_EQ(map.pixelWidth(), 320.0f);
    const TileMapObjectGroup* path = map.objectGroup("pathway");
    ASSERT_NE(path, nullptr);
    ASSERT_EQ(path->objects.size(), 3u);
    struct Case {
        const char* name;
        float x, y;
    };
    // The file counts y downwards from the top, so the result is 1280 - y: p1 at 0 becomes 1280,
    // p2 at 1280 becomes 0, and p3 at 100.25 becomes 1179.75. x is unchanged and may be negative.
    // All these fractions are exact in binary, so plain equality works.
    for (const Case& c : {Case{"p1", 10, 1280}, Case{"p2", 400.5f, 0}, Case{"p3", -12, 1179.75f}}) {
        SCOPED_TRACE(c.name);
        const TileMapObject* o = path->objectNamed(c.name);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->x, c.x);
        EXPECT_EQ(o->y, c.y);
        // The properties repeat the turned coordinates, not the file's own, so both ways of
        // reading a position agree.
        EXPECT_EQ(o->properties.at("x").asFloat(), c.x);
        EXPECT_EQ(o->properties.at("y").asFloat(), c.y);
    }
    EXPECT_EQ(path->objects[0].name, "p1") << "objects keep the file's order";
    EXPECT_EQ(path->objectNamed("p3")->properties.at("speed").asInt(), 3);
    const TileMapObjectGroup* shooter = map.objectGroup("shooter");
    ASSERT_NE(shooter, nullptr);
    // 1280 - 960 = 320. The object's height of 10 is not subtracted, so y marks its top edge;
    // taking the height off as well would give 310.
    EXPECT_EQ(shooter->objectNamed("shooter")->y, 320.0f);
    EXPECT_EQ(map.objectGroup("nothing"), nullptr);
    EXPECT_EQ(path->objectNamed("nothing"), nullptr);
}

TEST_F(TileMapTest, ReadsAFileFromTheSearchPath) {
    testing_support::TempDir dir;
    dir.write("level.tmx", kMap);
    TileMap map;
    EXPECT_TRUE(map.loadFile(dir.file("level.tmx"))) << map.error();
    // Finding a group shows that the contents were parsed, not merely that the file could be
    // opened.
    EXPECT_NE(map.objectGroup("shooter"), nullptr);
}

TEST_F(TileMapTest, BadInputGivesAClearErrorAndALogLine) {
    struct Case {
        const char* name;
        const char* xml;  // null: load a file that does not exist
        const char* reasonFragment;
    };
    // Each fragment is the part of the message that tells a map's author what to look for: the
    // attribute at fault, or the object's name. Numbers must be numbers to the last character, so
    // "3px" is an error and is not read as 3.
    const Case cases[] = {
        {"MissingFile", nullptr, "not found"},
        {"Empty", "", "XML"},
        {"NotXml", "this is { not xml", "XML"},
        {"UnclosedElement", "<map width=\"1\" height=\"1\" tilewidth=\"1\" tileheight=\"1\"><objectgroup>", "XML"},
        {"NoMapElement", "<other/>", "<map>"},
        {"MapWithoutHeight", "<map width=\"10\" tilewidth=\"32\" tileheight=\"32\"/>", "height"},
        {"MapWithTextSize", "<map width=\"ten\" height=\"10\" tilewidth=\"32\" tileheight=\"32\"/>", "width"},
        {"ObjectWithoutY",
         "<map width=\"1\" height=\"1\" tilewidth=\"1\" tileheight=\"1\"><objectgroup name=\"pathway\">"
         "<object name=\"p1\" x=\"3\"/></objectgroup></map>",
         "p1"},
        {"ObjectWithBadX",
         "<map width=\"1\" height=\"1\" tilewidth=\"1\" tileheight=\"1\"><objectgroup name=\"pathway\">"
         "<object name=\"p9\" x=\"3px\" y=\"1\"/></objectgroup></map>",
         "x or y"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TileMap map;
        ASSERT_TRUE(map.loadFromString(kMap)) << "a good load first, so failure must clear it";
        // The case name becomes part of the file name, as in "Map/Empty.tmx". Text input gets that
        // name too, so the error has to mention it whichever way the map was loaded.
        const std::string file = std::string("Map/") + c.name + ".tmx";
        const bool ok = c.xml ? map.loadFromString(c.xml, file) : map.loadFile(file);
        EXPECT_FALSE(ok);
        EXPECT_NE(map.error().find(file), std::string::npos) << map.error();
        EXPECT_NE(map.error().find(c.reasonFragment), std::string::npos) << map.error();
        // The log has to carry the whole error text, so what the caller sees can be found there
        // word for word.
        EXPECT_TRUE(logContains(map.error()));
        // A failed load leaves an empty map, not the earlier one: the groups of kMap are gone and
        // the height drops from 1280 to 0.
        EXPECT_TRUE(map.objectGroups().empty());
        EXPECT_EQ(map.objectGroup("pathway"), nullptr);
        EXPECT_EQ(map.pixelHeight(), 0.0f);
    }
}
