// engine/io/FileUtils.h -- the file search path and file reading, for the engine and the game.
#pragma once

#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    // The current engine context's (engine/Context.h).
    static FileUtils& instance();

    // Folders searched, in order, for a relative file name.
    void setSearchPaths(std::vector<std::string> paths);
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& searchPaths() const { return searchPaths_; }

    // The full path of a file found on the search path, or "" when it is nowhere.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;

    // Whole contents; false (and out empty) when the file is missing or unreadable.
    bool readBytes(const std::string& filename, std::string& out) const;
    std::string getStringFromFile(const std::string& filename) const;
    // Whole contents of the file at `path` as it stands, not looked up on the search path.
    static bool readPath(const std::string& path, std::string& out);

    // The folder for the player's data: $XDG_DATA_HOME/quorvel or ~/.local/share/quorvel.
    static std::string userDataFolder();
    static bool makeDirectories(const std::string& path);

private:
    std::vector<std::string> searchPaths_;
};

}  // namespace engine
