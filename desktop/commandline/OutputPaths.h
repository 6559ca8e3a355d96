// desktop/OutputPaths.h -- for main(): the files a run writes (--record, --events, --screenshot,
// --log, a script's screenshots) checked at start against what the run must never overwrite:
// the settings store (and its journal and lock beside it), the game's data folder, and each
// other. Paths are compared by what they name, not by how they are spelled: an existing file by
// its device and inode, one not made yet by its path with every link followed.
#pragma once

#include <string>
#include <vector>

class OutputPaths {
public:
    // The store file (given or the player's own save) and the data folder.
    OutputPaths(const std::string& store, const std::string& resources);

    // A file the run writes; `option` names it in a refusal ("--record").
    void add(const std::string& option, const std::string& path);
    // False with one line in `error` for the first output that is the store, lies in the data
    // folder, or is the same file as an earlier output.
    bool check(std::string& error) const;

private:
    struct Output {
        std::string option, path;
    };
    std::string store_, resources_;
    std::vector<Output> outputs_;
};
