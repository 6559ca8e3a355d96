#include "level/LevelInfo.h"

#include <vector>

#include "play/CandyUtil.h"

LevelInfo LevelInfo::parse(const std::string& info) {
    std::vector<std::string> pieces;
    CandyUtil::split(info, "#", pieces);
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
