// XmlUtil.h -- reads a level's goals from "target.xml" into a level-information string.
#pragma once

#include <string>

class XmlUtil {
public:
    // The data file every level's goals come from, found on the search path.
    static constexpr const char* kTargetFile = "target.xml";

    // Appends to out the level-information string of levelNumber (1..LevelTables::kLevelCount): the first attribute
    // of every top-level element whose first attribute reads as levelNumber, then its children
    // "score", "time", "jewel" (text and kind), "bunchNum", "rollinNum", "totalNum", joined by
    // "#". All matching elements are appended, one after the other. A missing or unparsable file,
    // or a number no element carries, appends nothing and logs why.
    static void LevelInfoStr(int levelNumber, std::string& out);

    XmlUtil() = delete;
};
