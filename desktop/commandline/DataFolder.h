// desktop/DataFolder.h -- for the desktop program: where the game's data (the Resources folder)
// is, found from the program's own location so that an installed copy and the build tree both
// work, and the check at start that a folder really holds it.
#pragma once

#include <string>
#include <vector>

class DataFolder {
public:
    // The folder the running program lies in ("" when the system does not say).
    static std::string programFolder();
    // Where the data is looked for when --resources is not given, in order: an installed
    // layout (PREFIX/bin/quorvel with PREFIX/share/quorvel/Resources), then the build tree
    // (build/quorvel with build/Resources).
    static std::vector<std::string> candidates(const std::string& programFolder);
    // The first candidate that holds the data, or "" with a one-line reason in error.
    static std::string locate(const std::string& programFolder, std::string& error);
    // True when `folder` holds the game's data; else false with a one-line reason in error
    // (no such folder, not a folder, or a file the game cannot start without is missing).
    static bool check(const std::string& folder, std::string& error);
};
