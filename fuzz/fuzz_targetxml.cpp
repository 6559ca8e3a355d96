// fuzz/fuzz_targetxml.cpp -- the level goals file from outside: XmlUtil::LevelInfoStr over a
// "target.xml" given by the fuzzer, and every field of what it returns read through LevelInfo.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzTempFolder.h"
#include "engine/base/Log.h"
#include "level/LevelInfo.h"
#include "level/XmlUtil.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Log::setSink([](const std::string&) {});
        return true;
    }();
    (void)quiet;
    fuzz_support::writeTempFile(XmlUtil::kTargetFile, std::string(reinterpret_cast<const char*>(data), size));
    // The first level, one from the middle and the last: the numbers the map asks for.
    for (int levelNumber : {1, 31, 60}) {
        std::string info;
        XmlUtil::LevelInfoStr(levelNumber, info);
        for (int k = 0; k < LevelInfo::kFieldCount + 2; ++k) {
            (void)LevelInfo::field(info, k);
            (void)LevelInfo::text(info, k);
        }
        (void)LevelInfo::isComplete(info);
    }
    return 0;
}
