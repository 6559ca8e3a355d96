// LevelInfo.h -- one level's goals and ball counts, parsed from its level-information string
// "number#score#time#jewels#kind#bunches#rollin#total" (as XmlUtil::LevelInfoStr builds it from
// "target.xml"). The string is what passes between the screens and what is stored; every reader
// parses it once into this record and reads the fields by name.
#pragma once

#include <string>

struct LevelInfo {
    static constexpr int kFieldCount = 8;  // fields of a whole string

    // Missing or non-numeric fields read as 0 (a field's leading digits count: "12abc" is 12).
    int levelNumber = 0;
    int scoreTarget = 0;
    int timeLimit = 0;  // seconds; below 1 means untimed
    int jewelTarget = 0;
    int jewelKind = 0;   // -1: a score level
    int bunchNum = 0;    // bunches after the first
    int rollinNum = 0;   // balls per bunch rolled in fast
    int totalNum = 0;    // further balls per bunch; the last is the tail ball
    int fieldCount = 0;  // fields the string had, split at "#"

    static LevelInfo parse(const std::string& info);
    // True when the string had at least the eight fields.
    bool isComplete() const { return fieldCount >= kFieldCount; }
};
