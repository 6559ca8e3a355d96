// The quorvel program's command line: what each option accepts, and the one-line refusals of
// values that are not whole, out of range, empty, repeated, or options that do not go together.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/CommandLine.h"
#include "desktop/InputScript.h"
#include "level/LevelTables.h"

namespace {

// Taken from the level tables, so the cases at the edge of the range follow when levels are added
// or removed.
const std::string kLastLevel = std::to_string(LevelTables::kLevelCount);
// Built from kLastLevel, which must stay above it: globals in one file are initialised in the
// order they are written.
const std::string kLevelRange = "--level takes a level number from 1 to " + kLastLevel;

// Parses the words as if typed after "quorvel".
bool parseWords(std::vector<std::string> words, CommandLine& cl, std::string& error) {
    // The program name goes in before any pointer is taken. Inserting moves the strings, and
    // pointers collected earlier would dangle.
    words.insert(words.begin(), "quorvel");
    std::vector<char*> argv;
    // The pointers refer to this function's own copy of the words, which is why the vector is
    // taken by value: argv needs writable text, and it lives until parse returns.
    for (std::string& w : words) argv.push_back(w.data());
    return cl.parse(static_cast<int>(argv.size()), argv.data(), error);
}

// Many of the values sit on a limit: 0 frames is the lowest count, 16 and 8192 are the two ends of
// the window range, and the level is the last one. An option that was not passed must report that
// it was not given.
TEST(CommandLine, GoodOptionsAreReadWhole) {
    CommandLine cl;
    std::string error;
    ASSERT_TRUE(parseWords({"--headless", "--frames", "0", "--window", "16x8192", "--seed", "2147483647", "--level",
                            kLastLevel, "--store", "s.db", "--log", "q.log", "--purchases", "none"},
                           cl, error))
        << error;
    EXPECT_TRUE(cl.headless);
    EXPECT_EQ(cl.frames, 0);
    EXPECT_EQ(cl.windowWidth, 16);
    EXPECT_EQ(cl.windowHeight, 8192);
    EXPECT_EQ(cl.seed, 2147483647L);
    EXPECT_EQ(cl.level, LevelTables::kLevelCount);
    EXPECT_EQ(cl.storePath, "s.db");
    EXPECT_EQ(cl.logFile, "q.log");
    EXPECT_EQ(cl.purchases, "none");
    EXPECT_TRUE(cl.given("--level"));
    EXPECT_FALSE(cl.given("--scene"));

    // The first command line has no --renderer, so this is the default. The named choice gets a
    // fresh CommandLine.
    EXPECT_EQ(cl.renderer, "auto");
    CommandLine window;
    ASSERT_TRUE(parseWords({"--renderer", "software"}, window, error)) << error;
    EXPECT_EQ(window.renderer, "software");

    // Autoplay takes either --all or --level: here --all is enough by itself, and the refusals
    // below cover neither and both.
    CommandLine bot;
    ASSERT_TRUE(parseWords({"--autoplay", "--all", "--quiet"}, bot, error)) << error;
    EXPECT_TRUE(bot.autoplay && bot.all && bot.quiet);
}

// Each row pairs a command line with a fragment its refusal must contain, so the wording around
// the fragment may change freely. Sizes and numbers are tried just outside their range, far too
// large for an integer, and with stray characters. Giving -h and then --help counts as a repeat,
// since both are the same option.
TEST(CommandLine, BadOptionsAreRefusedInOneLineNamingTheOption) {
    struct Case {
        std::vector<std::string> words;
        std::string says;  // part of the one line
    } cases[] = {
        {{"--window", "540x960abc"}, "--window takes WIDTHxHEIGHT"},
        {{"--window", "99999999999x960"}, "--window takes WIDTHxHEIGHT"},
        {{"--window", "20000x30000"}, "from 16 to 8192"},
        {{"--window", "540x"}, "--window takes"},
        {{"--window", "x960"}, "--window takes"},
        {{"--window", " 540x960"}, "--window takes"},
        {{"--window", "540x960x2"}, "--window takes"},
        {{"--window", "15x960"}, "from 16 to 8192"},
        {{"--frames", "99999999999999999999"}, "--frames takes a whole number from 0 to 1000000000"},
        {{"--frames", "1000000001"}, "--frames takes a whole number"},
        {{"--frames", "-1"}, "--frames takes"},
        {{"--frames", "12abc"}, "--frames takes"},
        {{"--frames", "+5"}, "--frames takes"},
        {{"--frames", "1e3"}, "--frames takes"},
        {{"--frames", ""}, "--frames takes"},
        {{"--frames"}, "--frames needs a value"},
        {{"--monkey", "99999999999999999999"}, "--monkey takes"},
        {{"--seed", "-1"}, "--seed takes a whole number from 0"},
        {{"--seed", "4294967296"}, "--seed takes"},
        {{"--level", "0"}, kLevelRange},
        {{"--level", std::to_string(LevelTables::kLevelCount + 1)}, kLevelRange},
        {{"--level", "3.5"}, "--level takes"},
        {{"--scene", ""}, "--scene takes a value that is not empty"},
        {{"--fb-user", ""}, "--fb-user takes a value that is not empty"},
        {{"--store", ""}, "--store takes a value that is not empty"},
        {{"--resources", ""}, "--resources takes"},
        {{"--screenshot", ""}, "--screenshot takes"},
        {{"--purchases", "maybe"}, "--purchases takes approve, decline or none"},
        {{"--level", "2", "--level", "3"}, "--level is given twice"},
        {{"--headless", "--headless"}, "--headless is given twice"},
        {{"-h", "--help"}, "--help is given twice"},
        {{"--all"}, "--all goes with --autoplay"},
        {{"--autoplay"}, "--autoplay needs --level N"},
        {{"--autoplay", "--all", "--level", "3"}, "not both"},
        {{"--autoplay", "--level", "1", "--scene", "shop"}, "--scene cannot be combined with --autoplay"},
        {{"--autoplay", "--level", "1", "--monkey", "10"}, "--monkey cannot be combined with --autoplay"},
        {{"--autoplay", "--level", "1", "--frames", "10"}, "--frames cannot be combined with --autoplay"},
        {{"--monkey", "10", "--screenshot", "a.png"}, "--screenshot cannot be combined with --monkey"},
        {{"--monkey", "10", "--script", "s.txt"}, "--script cannot be combined with --monkey"},
        {{"--quiet", "--log", "a.log"}, "--quiet cannot be combined with --log"},
        {{"--renderer", "vulkan"}, "--renderer takes auto, software or gl, not 'vulkan'"},
        {{"--renderer", "gl", "--headless"}, "--renderer is for the window: it cannot be combined with --headless"},
        {{"--renderer", "software", "--autoplay", "--level", "1"}, "cannot be combined with --autoplay"},
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--level=3"}, "unknown option"},
        {{"\x1b[2J\x07"}, "unknown option '\\x1b[2J\\x07'"},
    };
    for (const Case& c : cases) {
        // A new object for each case, so that options seen in one row cannot count as repeats in
        // the next.
        CommandLine cl;
        std::string error;
        std::string shown;
        // Brackets around each word make an empty value or a leading space visible in the failure
        // message, as in [--window][ 540x960].
        for (const std::string& w : c.words) shown += "[" + w + "]";
        EXPECT_FALSE(parseWords(c.words, cl, error)) << shown;
        EXPECT_NE(error.find(c.says), std::string::npos) << shown << " -> " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << shown << " -> " << error;
        // A raw escape character in the message could drive the terminal it is printed on. The
        // last row of the table expects the same byte written out as text.
        EXPECT_EQ(error.find('\x1b'), std::string::npos) << shown;
    }
}

TEST(CommandLine, TheHelpNamesEveryOptionAndTheScratchStore) {
    const std::string help = CommandLine::usage();
    // An option is searched with two spaces before it and one after, which matches its entry in
    // the list but not a mention inside a sentence, nor a longer word that begins the same way.
    for (const char* option :
         {"--headless",        "--frames N",        "--store PATH",    "--seed S",      "--window WxH",
          "--screenshot FILE", "--level N",         "--scene NAME",    "--script FILE", "--events PATH",
          "--purchases MODE",  "--fb-user ID:NAME", "--resources DIR", "--autoplay",    "--all",
          "--monkey N",        "--log FILE",        "--quiet",         "--version",     "--help"})
        EXPECT_NE(help.find(std::string("  ") + option + " "), std::string::npos) << option;
    EXPECT_NE(help.find("scratch copy of the player's save"), std::string::npos);
    EXPECT_NE(help.find("design\n"), std::string::npos);  // --script's units
}

TEST(CommandLine, ABinaryScriptIsRefusedWithoutItsRawBytes) {
    InputScript script;
    std::string error;
    // A terminal's clear-screen and bell, a byte that is not text and a NUL, then more.
    const std::string binary("\x1b[2J\x07\xff\x00 back\n\x89PNG", 16);
    // The script text is built with an explicit length, because a plain literal would end at its
    // NUL byte.
    EXPECT_FALSE(script.parse(binary, "s.bin", error));
    EXPECT_EQ(error.find('\x1b'), std::string::npos) << error;
    EXPECT_EQ(error.find('\x07'), std::string::npos) << error;
    EXPECT_EQ(error.find('\xff'), std::string::npos) << error;
    // The search goes by the string's length, so it finds a NUL inside the message and does not
    // count the terminator.
    EXPECT_EQ(error.find('\0'), std::string::npos) << error;
    // The unprintable bytes must appear as backslash, x and two hex digits, while ordinary
    // characters between them, such as [2J, stay as they are.
    EXPECT_NE(error.find("\\x1b[2J\\x07\\xff\\x00"), std::string::npos) << error;

    // The line is 5006 characters long, so a message that repeated it whole would be far over the
    // limit of 200.
    const std::string longLine = "5 tap " + std::string(5000, 'a');
    EXPECT_FALSE(script.parse(longLine, "s.txt", error));
    EXPECT_LT(error.size(), 200u) << "the echo of a long line is cut short";
}

}  // namespace
