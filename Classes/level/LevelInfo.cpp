#include "level/LevelInfo.h"

#include "play/CandyUtil.h"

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
