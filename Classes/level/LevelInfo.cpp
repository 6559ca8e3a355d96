#include "level/LevelInfo.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "engine/base/Log.h"
#include "level/LevelTables.h"
#include "level/XmlUtil.h"
#include "play/CandyUtil.h"

namespace {

const char* const kFieldNames[LevelInfo::kFieldCount] = {
    "level number", "score target", "time limit",    "jewel target",
    "jewel kind",   "bunches",      "roll-in balls", "balls per bunch",
};

// The whole text as a decimal int (surrounding blanks allowed, nothing else).
bool wholeNumber(const std::string& text, int& out) {
    const char* start = text.c_str();
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(start, &end, 10);
    if (end == start || errno == ERANGE || value < INT_MIN || value > INT_MAX) return false;
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
    if (*end != '\0') return false;
    out = static_cast<int>(value);
    return true;
}

// A field as the log shows it: control bytes of a damaged file escaped, so the line stays one.
std::string shown(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (c >= 0x20 && c != 0x7f) {
            out += static_cast<char>(c);
            continue;
        }
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02x", c);
        out += hex;
    }
    return out;
}

}  // namespace

std::vector<std::string> LevelInfo::fields(const std::string& info) {
    std::vector<std::string> pieces;
    CandyUtil::split(info, "#", pieces);
    return pieces;
}

std::string LevelInfo::text(const std::string& info, int k) {
    const std::vector<std::string> pieces = fields(info);
    if (k < 0 || k >= static_cast<int>(pieces.size())) return "";
    return pieces[k];
}

int LevelInfo::field(const std::string& info, int k) { return CandyUtil::str2int(text(info, k)); }

bool LevelInfo::isComplete(const std::string& info) { return static_cast<int>(fields(info).size()) >= kFieldCount; }

std::string LevelInfo::problem(const std::string& info, int levelNumber) {
    const std::vector<std::string> pieces = fields(info);
    if (info.empty()) return "no goals";
    if (static_cast<int>(pieces.size()) < kFieldCount)
        return std::to_string(pieces.size()) + " of its " + std::to_string(kFieldCount) + " fields";
    int value[kFieldCount] = {};
    for (int k = 0; k < kFieldCount; ++k)
        if (!wholeNumber(pieces[k], value[k]))
            return std::string(kFieldNames[k]) + " \"" + shown(pieces[k]) + "\" is not a number";
    if (levelNumber > 0 && value[kLevelNumber] != levelNumber)
        return "the goals are those of level " + std::to_string(value[kLevelNumber]);
    if (value[kLevelNumber] < 1 || value[kLevelNumber] > LevelTables::kLevelCount)
        return "level number " + std::to_string(value[kLevelNumber]) + " is outside 1.." +
               std::to_string(LevelTables::kLevelCount);
    const int kind = value[kJewelKind];
    if (kind != -1 && (kind < 1 || kind > 5)) return "jewel kind " + std::to_string(kind);
    if (kind == -1 && value[kScoreTarget] <= 0)
        return "a score level with a score target of " + std::to_string(value[kScoreTarget]);
    if (kind != -1 && value[kJewelTarget] <= 0)
        return "a jewel level with a jewel target of " + std::to_string(value[kJewelTarget]);
    if (value[kBunchNum] < 0 || value[kRollinNum] < 0 || value[kTotalNum] < 1)
        return "ball counts " + std::to_string(value[kBunchNum]) + ", " + std::to_string(value[kRollinNum]) + ", " +
               std::to_string(value[kTotalNum]);
    return "";
}

void LevelInfo::logUnreadable(int levelNumber, const std::string& problem, const char* outcome) {
    const std::string level = levelNumber > 0 ? "level " + std::to_string(levelNumber) : std::string("a level");
    engine::log("%s: its goals in %s cannot be read (%s); %s", level.c_str(), XmlUtil::kTargetFile, problem.c_str(),
                outcome);
}
