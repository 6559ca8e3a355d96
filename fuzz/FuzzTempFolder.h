// fuzz/FuzzTempFolder.h -- a folder of this fuzzing process, first on the search path, for
// readers that take a file name rather than text: each input is written to a file there.
// Header only: every fuzz_*.cpp is built on its own.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

#include "engine/io/FileUtils.h"

namespace fuzz_support {

// Never destroyed: the exit handler below reads them after static objects are gone.
inline std::set<std::string>& writtenNames() {
    static auto* names = new std::set<std::string>();
    return *names;
}

// The folder, made on first use (under /dev/shm when it exists, so the writes stay in memory)
// and removed with what was written to it when the process exits.
inline const std::string& tempFolder() {
    static const std::string* folder = [] {
        std::string pattern =
            access("/dev/shm", W_OK) == 0 ? "/dev/shm/quorvel-fuzz-XXXXXX" : "/tmp/quorvel-fuzz-XXXXXX";
        const char* made = mkdtemp(&pattern[0]);
        auto* path = new std::string(made ? made : "");
        if (!path->empty()) engine::FileUtils::instance().addSearchPath(*path, true);
        std::atexit([] {
            for (const std::string& name : writtenNames()) std::remove((tempFolder() + "/" + name).c_str());
            rmdir(tempFolder().c_str());
        });
        return path;
    }();
    return *folder;
}

// Writes data to name in the folder, replacing what was there.
inline void writeTempFile(const std::string& name, const std::string& data) {
    writtenNames().insert(name);
    std::ofstream out(tempFolder() + "/" + name, std::ios::binary | std::ios::trunc);
    out << data;
}

}  // namespace fuzz_support
