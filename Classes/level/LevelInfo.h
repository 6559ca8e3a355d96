// LevelInfo.h -- safe reads of a level-information string "number#score#time#jewels#kind#
// bunches#rollin#total" (as XmlUtil::LevelInfoStr builds it from "target.xml").
#pragma once

#include <string>
#include <vector>

class LevelInfo {
public:
    // Field positions, in the order the string holds them.
    enum Field {
        kLevelNumber = 0,
        kScoreTarget = 1,
        kTimeLimit = 2,  // seconds; below 1 means untimed
        kJewelTarget = 3,
        kJewelKind = 4,  // -1: a score level
        kBunchNum = 5,   // bunches after the first
        kRollinNum = 6,  // balls per bunch rolled in fast
        kTotalNum = 7,   // further balls per bunch; the last is the tail ball
        kFieldCount = 8,
    };

    // Field k as a decimal number; 0 when the string is too short or the field is not a number.
    static int field(const std::string& info, int k);
    // Field k as text; "" when the string is too short.
    static std::string text(const std::string& info, int k);
    // The fields split at "#".
    static std::vector<std::string> fields(const std::string& info);
    // True when the string has at least the eight fields.
    static bool isComplete(const std::string& info);
    // Why the string cannot be played as level levelNumber (1..60; 0 takes the string's own
    // number), "" when it can: eight fields, each a whole decimal number, the level's own
    // number, a jewel kind of -1 or 1..5, a goal above 0 and ball counts a bunch can be made of.
    // A damaged "target.xml" gives such a string; a level built from it would have no goal.
    static std::string problem(const std::string& info, int levelNumber);
    // Logs the one line that says why level levelNumber is refused and what happens instead
    // ("the level does not start", "the button stays locked").
    static void logUnreadable(int levelNumber, const std::string& problem, const char* outcome);

    LevelInfo() = delete;
};
