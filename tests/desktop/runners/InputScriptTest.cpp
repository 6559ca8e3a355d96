// The --script reader of the desktop program: what each line becomes, which lines are refused
// and why, and handing the commands out frame by frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/runners/InputScript.h"
#include "support/GameFixture.h"

namespace {

using Kind = ScriptCommand::Kind;

// Parses each line as a script of its own. Spaces around and between the words and a trailing
// carriage return are ignored, and a command without coordinates or a path leaves x and y at 0 and
// the path empty.
TEST(InputScript, EachLineBecomesItsCommand) {
    struct Case {
        const char* line;
        long frame;
        Kind kind;
        float x, y;
        const char* path;
    } cases[] = {
        {"1 down 400 640", 1, Kind::Down, 400, 640, ""},
        {"12 move 10.5 -3", 12, Kind::Move, 10.5f, -3, ""},
        {"  30   up   0 1280  ", 30, Kind::Up, 0, 1280, ""},
        {"7 back", 7, Kind::Back, 0, 0, ""},
        {"8 background\r", 8, Kind::Background, 0, 0, ""},
        {"9 foreground", 9, Kind::Foreground, 0, 0, ""},
        {"120 screenshot shots/menu.png", 120, Kind::Screenshot, 0, 0, "shots/menu.png"},
        {"40 tap 600.5 812", 40, Kind::Tap, 600.5f, 812, ""},
        {"41 resize 540 960", 41, Kind::Resize, 540, 960, ""},
        {"42 fullscreen", 42, Kind::FullScreen, 0, 0, ""},
    };
    for (const Case& c : cases) {
        InputScript script;
        std::string error;
        ASSERT_TRUE(script.parse(c.line, "s.txt", error)) << c.line << ": " << error;
        // Needed before commands()[0] is read, which would be out of range on an empty list.
        ASSERT_EQ(script.commands().size(), 1u) << c.line;
        const ScriptCommand& got = script.commands()[0];
        EXPECT_EQ(got.frame, c.frame) << c.line;
        EXPECT_EQ(got.kind, c.kind) << c.line;
        // A resize has its width and height in x and y, so "41 resize 540 960" is checked here
        // like a touch at 540, 960.
        EXPECT_FLOAT_EQ(got.x, c.x) << c.line;
        EXPECT_FLOAT_EQ(got.y, c.y) << c.line;
        EXPECT_EQ(got.path, c.path) << c.line;
        EXPECT_EQ(script.lastFrame(), c.frame) << c.line;
    }
}

TEST(InputScript, BadLinesAreRefusedNamingTheFileLineAndReason) {
    struct Case {
        const char* text;
        const char* where;   // "name:line"
        const char* reason;  // part of the message
    } cases[] = {
        {"0 back", "s.txt:1", "from 1"},
        {"-4 back", "s.txt:1", "from 1"},
        {"x back", "s.txt:1", "from 1"},
        {"5x back", "s.txt:1", "from 1"},
        {"99999999999999999999999 back", "s.txt:1", "from 1"},
        {"# intro\n\n10 back\n5 back", "s.txt:4", "must not go down"},
        {"3", "s.txt:1", "must follow the frame"},
        {"3 swipe 1 2", "s.txt:1", "unknown command 'swipe'"},
        {"3 tap 1", "s.txt:1", "two numbers"},
        {"3 resize 15 960", "s.txt:1", "16 to 16384"},
        {"3 resize 540 99999999999", "s.txt:1", "16 to 16384"},
        {"3 resize 540.5 960", "s.txt:1", "whole numbers"},
        {"3 fullscreen now", "s.txt:1", "nothing after"},
        {"3 down 1", "s.txt:1", "two numbers"},
        {"3 down 1 2 3", "s.txt:1", "two numbers"},
        {"3 move a 2", "s.txt:1", "two numbers"},
        {"3 up 1 nan", "s.txt:1", "two numbers"},
        {"3 up inf 2", "s.txt:1", "two numbers"},
        {"3 back now", "s.txt:1", "nothing after"},
        {"3 screenshot", "s.txt:1", "one PATH"},
        {"3 screenshot a b", "s.txt:1", "one PATH"},
    };
    for (const Case& c : cases) {
        InputScript script;
        std::string error;
        EXPECT_FALSE(script.parse(c.text, "s.txt", error)) << c.text;
        EXPECT_EQ(error.rfind(std::string(c.where) + ":", 0), 0u) << c.text << " -> " << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " -> " << error;
    }
}

// Commands on one frame come out together in the order of the file, so a tap written as down and
// up on frame 2 stays in that order.
TEST(InputScript, CommandsAreHandedOutByFrameInFileOrder) {
    const char* text =
        "# a tap, a drag and a screenshot\n"
        "2 down 100 200\n"
        "2 up 100 200\n"
        "\n"
        "5 down 10 10\n"
        "6 move 20 20\n"
        "6 screenshot a.png\n"
        "9 up 30 30\n";
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.parse(text, "s.txt", error)) << error;
    EXPECT_EQ(script.lastFrame(), 9);
    // Asking about a screenshot looks ahead and takes nothing: the Screenshot of frame 6 is still
    // handed out in the loop below.
    EXPECT_TRUE(script.hasScreenshotAt(6));
    EXPECT_FALSE(script.hasScreenshotAt(5));

    // The frames are asked for in rising order, as a run would do, and include ones before,
    // between and after the commands, which must give an empty list.
    const struct {
        long frame;
        std::vector<Kind> kinds;
    } expected[] = {{1, {}},
                    {2, {Kind::Down, Kind::Up}},
                    {3, {}},
                    {5, {Kind::Down}},
                    {6, {Kind::Move, Kind::Screenshot}},
                    {8, {}},
                    {9, {Kind::Up}},
                    {10, {}}};
    for (const auto& e : expected) {
        std::vector<Kind> kinds;
        for (const ScriptCommand& c : script.takeCommandsFor(e.frame)) kinds.push_back(c.kind);
        EXPECT_EQ(kinds, e.kinds) << "frame " << e.frame;
    }
    EXPECT_FALSE(script.hasScreenshotAt(6)) << "already handed out";
}

// The first script is read to its end before the second is parsed. If the position of one command
// taken were kept, only "2 back" would be left.
TEST(InputScript, ReparsingStartsAfresh) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.parse("4 back\n", "a", error));
    script.takeCommandsFor(4);
    ASSERT_TRUE(script.parse("1 back\n2 back\n", "b", error));
    // Asks for frame 2 without having asked for frame 1 and gets both commands: a call hands out
    // everything due up to its frame, so a skipped frame loses nothing.
    EXPECT_EQ(script.takeCommandsFor(2).size(), 2u);
}

TEST(InputScript, FilesAreReadAndAMissingOneIsNamed) {
    testing_support::TempDir dir;
    dir.write("demo.txt", "1 down 1 2\n3 up 1 2\n");
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.load(dir.file("demo.txt"), error)) << error;
    EXPECT_EQ(script.commands().size(), 2u);

    // One bad line refuses the whole file, even after a good first line, and the error starts with
    // the path as it was given to load, then the line.
    dir.write("bad.txt", "1 back\n2 jump\n");
    EXPECT_FALSE(script.load(dir.file("bad.txt"), error));
    EXPECT_EQ(error.rfind(dir.file("bad.txt") + ":2:", 0), 0u) << error;

    // This name was never written to the folder. There is no line to point at, so only the path is
    // looked for.
    EXPECT_FALSE(script.load(dir.file("absent.txt"), error));
    EXPECT_NE(error.find(dir.file("absent.txt")), std::string::npos) << error;
}

}  // namespace
