/*
 * Reads the "#"-separated goals string of a level in two ways. parse is lenient and fills a record
 * whatever the text holds, while problem is strict and returns the first reason the text cannot be
 * used, or "" when it passes. logUnreadable turns such a reason into a log line. Because parse
 * reports nothing itself, a caller that needs sound goals has to ask problem about the same
 * string.
 */
#include "level/LevelInfo.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/base/Log.h"
#include "level/LevelTables.h"
#include "level/XmlUtil.h"
#include "play/CandyUtil.h"

namespace {

// In the order of the string's fields, because problem picks the name by the field's index.
const char* const kFieldNames[LevelInfo::kFieldCount] = {
    "level number", "score target", "time limit",    "jewel target",
    "jewel kind",   "bunches",      "roll-in balls", "balls per bunch",
};

// The whole text as a decimal int (surrounding blanks allowed, nothing else).
bool wholeNumber(const std::string& text, int& out) {
    const char* start = text.c_str();
    char* end = nullptr;
    // strtol sets errno on overflow but never clears it, so a stale ERANGE would reject a good
    // number.
    errno = 0;
    const long value = std::strtol(start, &end, 10);
    // end == start means no digits were found. The INT limits matter where long is wider than int.
    if (end == start || errno == ERANGE || value < INT_MIN || value > INT_MAX) return false;
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
    // Anything left after the blanks fails: "12abc" stops at "a" and is refused here, though parse
    // reads it as 12.
    if (*end != '\0') return false;
    out = static_cast<int>(value);
    return true;
}

}  // namespace

LevelInfo LevelInfo::parse(const std::string& info) {
    std::vector<std::string> pieces;
    CandyUtil::split(info, "#", pieces);
    // A piece beyond the end reads as 0, so a short string never indexes past the vector.
    auto field = [&pieces](size_t k) { return k < pieces.size() ? CandyUtil::str2int(pieces[k]) : 0; };
    LevelInfo level;
    level.levelNumber = field(0);
    level.scoreTarget = field(1);
    level.timeLimit = field(2);
    level.jewelTarget = field(3);
    level.jewelKind = field(4);
    level.bunchNum = field(5);
    level.rollinNum = field(6);
    level.totalNum = field(7);
    level.fieldCount = static_cast<int>(pieces.size());
    return level;
}

// Checks run from form to meaning, and the first failure is returned. For level 12,
// "12#5000#0#0#-1#3#10#20" passes: the number matches, kind -1 needs a positive score target and
// has 5000, and the ball counts are in range. With kind 1 instead, the jewel target of 0 would be
// reported.
std::string LevelInfo::problem(const std::string& info, int levelNumber) {
    if (info.empty()) return "no goals";
    std::vector<std::string> pieces;
    CandyUtil::split(info, "#", pieces);
    // Must precede the loop below, which indexes eight pieces unchecked. Extra pieces are ignored.
    if (static_cast<int>(pieces.size()) < kFieldCount)
        return std::to_string(pieces.size()) + " of its " + std::to_string(kFieldCount) + " fields";
    int value[kFieldCount] = {};
    for (int k = 0; k < kFieldCount; ++k)
        if (!wholeNumber(pieces[k], value[k]))
            return std::string(kFieldNames[k]) + " \"" + engine::Log::escaped(pieces[k]) + "\" is not a number";
    // A levelNumber of 0 or less means the caller does not know the level, so the match is
    // skipped.
    if (levelNumber > 0 && value[0] != levelNumber) return "the goals are those of level " + std::to_string(value[0]);
    if (value[0] < 1 || value[0] > LevelTables::kLevelCount)
        return "level number " + std::to_string(value[0]) + " is outside 1.." +
               std::to_string(LevelTables::kLevelCount);
    const int kind = value[4];
    if (kind != -1 && (kind < 1 || kind > 5)) return "jewel kind " + std::to_string(kind);
    if (kind == -1 && value[1] <= 0) return "a score level with a score target of " + std::to_string(value[1]);
    if (kind != -1 && value[3] <= 0) return "a jewel level with a jewel target of " + std::to_string(value[3]);
    if (value[5] < 0 || value[6] < 0 || value[7] < 1)
        return "ball counts " + std::to_string(value[5]) + ", " + std::to_string(value[6]) + ", " +
               std::to_string(value[7]);
    return "";
}

void LevelInfo::logUnreadable(int levelNumber, const std::string& problem, const char* outcome) {
    const std::string level = levelNumber > 0 ? "level " + std::to_string(levelNumber) : std::string("a level");
    engine::log("%s: its goals in %s cannot be read (%s); %s", level.c_str(), XmlUtil::kTargetFile, problem.c_str(),
                outcome);
}
