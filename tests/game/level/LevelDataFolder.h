// LevelDataFolder.h -- a scratch folder put at the front of the search path for level-data tests;
// the previous search path comes back when it goes.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/io/FileUtils.h"

// The scratch folder is the only entry passed to setSearchPaths while an object lives. Objects may
// be nested if they are destroyed in reverse order, since each puts back the list it found.
class LevelDataFolder {
public:
    LevelDataFolder() : saved_(engine::FileUtils::instance().searchPaths()) {
        // mkdtemp writes the final name over the X characters, so this has to be a writable array.
        char pattern[] = "/tmp/quorvel-level-XXXXXX";
        const char* made = mkdtemp(pattern);
        path_ = made ? made : "/tmp";
        engine::FileUtils::instance().setSearchPaths({path_ + "/"});
    }
    ~LevelDataFolder() {
        engine::FileUtils::instance().setSearchPaths(saved_);
        const std::string command = "rm -rf '" + path_ + "'";
        if (std::system(command.c_str()) != 0) std::fprintf(stderr, "could not remove %s\n", path_.c_str());
    }
    LevelDataFolder(const LevelDataFolder&) = delete;
    LevelDataFolder& operator=(const LevelDataFolder&) = delete;

    // The name may contain folders, as in "Map/t.tmx". They are created first because ofstream
    // does not make them. An existing file is replaced.
    void write(const std::string& name, const std::string& contents) const {
        const std::string full = path_ + "/" + name;
        const auto slash = full.rfind('/');
        engine::FileUtils::makeDirectories(full.substr(0, slash));
        std::ofstream(full, std::ios::binary) << contents;
    }
    const std::string& path() const { return path_; }

private:
    std::vector<std::string> saved_;
    std::string path_;
};
