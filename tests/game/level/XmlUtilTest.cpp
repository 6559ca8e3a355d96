/*
 * Follows a level's goals from target.xml to the record the game reads: XmlUtil turns the matching
 * element into a string of fields joined by '#', and LevelInfo splits that string into numbers.
 * The XML tests write their own target.xml into a data folder and compare the whole string, so a
 * missing, extra or misplaced field shows up. The captured log tells the different kinds of bad
 * input apart, since they all give the same empty result. The parser tests at the end need no file
 * and feed strings in directly.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "game/level/LevelDataFolder.h"
#include "level/LevelInfo.h"
#include "level/XmlUtil.h"

namespace {

// Values are passed as text and written unchanged. Elements are joined without a root around them,
// so a target.xml with several levels has several top-level elements. The jewel count is the
// element's text and its kind an attribute; in the result the count comes first.
std::string levelElement(int number, const char* score, const char* time, const char* jewels, const char* kind,
                         const char* bunches, const char* rollin, const char* total) {
    return std::string("<level id=\"") + std::to_string(number) + "\">\n  <score>" + score + "</score>\n  <time>" +
           time + "</time>\n  <jewel kind=\"" + kind + "\">" + jewels + "</jewel>\n  <bunchNum>" + bunches +
           "</bunchNum>\n  <rollinNum>" + rollin + "</rollinNum>\n  <totalNum>" + total + "</totalNum>\n</level>\n";
}

// Starts from an empty string because LevelInfoStr appends, so the return value is exactly what
// that one call added.
std::string infoFor(int number) {
    std::string out;
    XmlUtil::LevelInfoStr(number, out);
    return out;
}

class XmlUtilTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::startCapture(); }
    void TearDown() override { engine::Log::stopCapture(); }
    LevelDataFolder folder;
};

TEST_F(XmlUtilTest, BuildsTheEightFieldString) {
    folder.write("target.xml", levelElement(1, "300", "0", "0", "-1", "0", "10", "14") +
                                   levelElement(7, "5000", "0", "0", "-1", "2", "20", "40") +
                                   levelElement(9, "1000", "90", "3", "2", "1", "12", "18"));
    EXPECT_EQ(infoFor(7), "7#5000#0#0#-1#2#20#40");
    EXPECT_EQ(infoFor(9), "9#1000#90#3#2#1#12#18");
}

TEST_F(XmlUtilTest, AppendsToWhatTheCallerPassed) {
    folder.write("target.xml", levelElement(2, "400", "0", "1", "1", "0", "10", "15"));
    std::string out = "x";
    XmlUtil::LevelInfoStr(2, out);
    EXPECT_EQ(out, "x2#400#0#1#1#0#10#15");
}

TEST_F(XmlUtilTest, ScanDoesNotStopAtTheFirstMatch) {
    // Both elements carry number 3, and both records must come out in file order with a '#'
    // between them. Without that separator the first record's last field would read 63 instead of
    // 6.
    folder.write("target.xml", levelElement(3, "100", "0", "0", "-1", "0", "5", "6") +
                                   levelElement(3, "200", "0", "0", "-1", "0", "7", "8"));
    const std::string info = infoFor(3);
    EXPECT_EQ(info, "3#100#0#0#-1#0#5#6#3#200#0#0#-1#0#7#8");
    // The callers read the first element's fields, exactly: the second number is not glued onto
    // the last field.
    const LevelInfo level = LevelInfo::parse(info);
    EXPECT_EQ(level.scoreTarget, 100);
    EXPECT_EQ(level.rollinNum, 5);
    EXPECT_EQ(level.totalNum, 6);
    // All 16 fields are counted although only the first 8 are read, which lets a caller notice a
    // repeated level.
    EXPECT_EQ(level.fieldCount, 2 * LevelInfo::kFieldCount);
}

// The file is taken apart once and kept; a file that changed since is read afresh.
TEST_F(XmlUtilTest, AChangedFileIsReadAgain) {
    folder.write("target.xml", levelElement(5, "100", "0", "0", "-1", "0", "5", "6"));
    EXPECT_EQ(infoFor(5), "5#100#0#0#-1#0#5#6");
    EXPECT_EQ(infoFor(5), "5#100#0#0#-1#0#5#6");
    // Only one digit changes, so the new file is exactly as long as the old one, and a check on
    // the file size alone would miss it.
    folder.write("target.xml", levelElement(5, "900", "0", "0", "-1", "0", "5", "6"));
    EXPECT_EQ(infoFor(5), "5#900#0#0#-1#0#5#6");
    // Once the file no longer parses, the goals kept from the earlier version must not be
    // returned.
    folder.write("target.xml", "<level id=\"5\"><score>");
    EXPECT_EQ(infoFor(5), "");
}

// The element is called lv and its attribute n, and it is still found as level 4, so neither name
// matters to the reader. The note child adds no field, not even an empty one.
TEST_F(XmlUtilTest, ReadsChildrenInDocumentOrderAndIgnoresOthers) {
    folder.write("target.xml",
                 "<lv n=\"4\"><note>x</note><score>10</score><time>5</time><jewel kind=\"3\">2</jewel>"
                 "<bunchNum>1</bunchNum><rollinNum>2</rollinNum><totalNum>3</totalNum></lv>");
    EXPECT_EQ(infoFor(4), "4#10#5#2#3#1#2#3");
}

TEST_F(XmlUtilTest, BadInputLeavesTheResultEmptyAndSaysWhy) {
    struct Case {
        const char* name;
        const char* contents;  // null: no file
        int level;
        const char* logged;
    };
    // A null contents leaves the file out, while "" writes an empty one; both must end in the same
    // message.
    const Case cases[] = {
        {"missing file", nullptr, 1, "target.xml is missing or empty"},
        {"empty file", "", 1, "target.xml is missing or empty"},
        {"unparsable", "<level id=\"1\"><score>1</score>", 1, "target.xml is not valid XML"},
        {"unknown level", "<level id=\"1\"><score>1</score></level>", 2, "has no element for level 2"},
    };
    for (const auto& c : cases) {
        LevelDataFolder own;
        if (c.contents) own.write("target.xml", c.contents);
        engine::Log::clearCaptured();
        EXPECT_EQ(infoFor(c.level), "") << c.name;
        EXPECT_TRUE(engine::Log::contains(c.logged)) << c.name;
    }
}

// The first element has no attribute and is passed over. In level 5 the empty score and the absent
// jewel kind each leave an empty field, but the absent bunchNum and rollinNum leave none, so 6
// fields come out instead of 8 and the later ones move forward.
TEST_F(XmlUtilTest, ElementWithoutAttributeOrTextIsSkippedSafely) {
    folder.write("target.xml",
                 "<level><score>1</score></level><level id=\"5\"><score/><time>0</time>"
                 "<jewel>1</jewel><totalNum>4</totalNum></level>");
    EXPECT_EQ(infoFor(5), "5##0#1##4");
}

// ---- the record every reader parses the string into ------------------------------------------

TEST(LevelInfo, FieldsOfAFullStringByName) {
    const LevelInfo level = LevelInfo::parse("7#5000#90#12#3#2#20#40");
    EXPECT_EQ(level.levelNumber, 7);
    EXPECT_EQ(level.scoreTarget, 5000);
    EXPECT_EQ(level.timeLimit, 90);
    EXPECT_EQ(level.jewelTarget, 12);
    EXPECT_EQ(level.jewelKind, 3);
    EXPECT_EQ(level.bunchNum, 2);
    EXPECT_EQ(level.rollinNum, 20);
    EXPECT_EQ(level.totalNum, 40);
    EXPECT_TRUE(level.isComplete());
    // The minus sign has to survive parsing, because -1 is a value the kind field really holds in
    // the level data.
    EXPECT_EQ(LevelInfo::parse("7#5000#0#0#-1#2#20#40").jewelKind, -1);
}

TEST(LevelInfo, MissingOrNonNumericFieldsReadAsZero) {
    struct Case {
        const char* info;
        int scoreTarget;
        int totalNum;
        bool complete;
    };
    // Completeness goes by the number of fields, not their content: "abc" reads as 0 in a complete
    // record, while seven good fields are incomplete. Leading digits count, so "12abc" gives 12,
    // and a number too large for int stops at 2147483647 instead of wrapping round.
    const Case cases[] = {
        {"", 0, 0, false},
        {"3#100", 100, 0, false},
        {"3#abc#0#0#-1#2#20#7", 0, 7, true},
        {"3#12abc#0", 12, 0, false},
        {"3#99999999999#0", 2147483647, 0, false},
        {"3#100#0#0#-1#2#20", 100, 0, false},
    };
    for (const auto& c : cases) {
        const LevelInfo level = LevelInfo::parse(c.info);
        EXPECT_EQ(level.scoreTarget, c.scoreTarget) << c.info;
        EXPECT_EQ(level.totalNum, c.totalNum) << c.info;
        EXPECT_EQ(level.isComplete(), c.complete) << c.info;
    }
}

}  // namespace
