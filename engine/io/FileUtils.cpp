#include "engine/io/FileUtils.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace engine {

void FileUtils::setSearchPaths(std::vector<std::string> paths) { searchPaths_ = std::move(paths); }

void FileUtils::addSearchPath(const std::string& path, bool front) {
    if (front)
        searchPaths_.insert(searchPaths_.begin(), path);
    else
        searchPaths_.push_back(path);
}

// Folders do not count as files, so a directory with the wanted name does not end the search.
static bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return "";
    // An absolute path skips the search folders altogether.
    if (filename[0] == '/') return isRegularFile(filename) ? filename : "";
    for (const auto& dir : searchPaths_) {
        // Adds a slash only where the folder lacks one: "art" and "art/" both give "art/a.png". An
        // empty folder entry uses the name as it is.
        std::string candidate = dir.empty() ? filename : dir + (dir.back() == '/' ? "" : "/") + filename;
        if (isRegularFile(candidate)) return candidate;
    }
    // The working directory is tried on its own only when no search folder is set.
    if (searchPaths_.empty() && isRegularFile(filename)) return filename;
    return "";
}

bool FileUtils::isFileExist(const std::string& filename) const { return !fullPathForFilename(filename).empty(); }

bool FileUtils::readBytes(const std::string& filename, std::string& out) const {
    out.clear();
    std::string path = fullPathForFilename(filename);
    return !path.empty() && readPath(path, out);
}

bool FileUtils::readPath(const std::string& path, std::string& out) {
    out.clear();
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    // In one read when the size is known: copying the stream's buffer goes a character at a time,
    // which in the browser build was a fifth of the start-up.
    const std::streamoff size = in.tellg();
    if (size > 0) {
        out.resize(static_cast<std::size_t>(size));
        in.seekg(0);
        if (in.read(&out[0], size)) return true;
        out.clear();
        in.clear();
    }
    in.seekg(0);
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// A missing file and an empty one both give "", so use readBytes where the difference matters.
std::string FileUtils::getStringFromFile(const std::string& filename) const {
    std::string out;
    readBytes(filename, out);
    return out;
}

std::string FileUtils::userDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::string base;
    // A variable that is set but empty is treated like an unset one. Without HOME the path starts
    // at the working directory.
    if (xdg && *xdg) {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home && *home ? home : ".") + "/.local/share";
    }
    return base + "/quorvel";
}

bool FileUtils::makeDirectories(const std::string& path) {
    if (path.empty()) return false;
    std::string partial;
    std::stringstream ss(path);
    std::string piece;
    // getline drops the leading slash, so it is put back here; otherwise an absolute path would be
    // created under the working directory.
    if (path[0] == '/') partial = "/";
    while (std::getline(ss, piece, '/')) {
        if (piece.empty()) continue;
        partial += piece + "/";
        // Parents are made before children: "/a/b" tries "/a/" and then "/a/b/". A level that
        // already exists is no error.
        if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    return true;
}

}  // namespace engine
