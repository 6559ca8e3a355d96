/*
 * Finds out whether a path can serve as a store by trying it step by step: the name itself, the
 * target of a link, the kind of file, an open for writing and last the folder's permissions. The
 * first failure is returned as a phrase to follow the path in a sentence, and an empty string
 * means no step failed. The one thing it may leave behind is the folder made for a store that does
 * not exist yet.
 */
#include "StorePath.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "PrintableText.h"

namespace fs = std::filesystem;

namespace {

const char* kindOf(mode_t mode) {
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a file";
}

// What a failed look-up of the path says about it, as the end of a sentence.
std::string lookupProblem(int error) {
    switch (error) {
        case ELOOP:
            return "is a link loop (or goes through one)";
        case ENAMETOOLONG:
            return "is too long for the system";
        case ENOTDIR:
            return "goes through something that is not a folder";
        default:
            return std::string("cannot be looked at (") + std::strerror(error) + ")";
    }
}

std::string folderOf(const std::string& path) {
    // "save.db" gives ".", "/save.db" gives "/" and "a/save.db" gives "a".
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// SQLite keeps its journal beside the store: the folder must take new files.
std::string folderProblem(const std::string& folder) {
    // Adding a file to a folder takes both write and search permission on it.
    if (::access(folder.c_str(), W_OK | X_OK) == 0) return std::string();
    return "is in a folder that cannot be written, " + printablePath(folder) + " (" + std::strerror(errno) + ")";
}

}  // namespace

std::string StorePath::whyUnusable(const std::string& path) {
    if (path.empty()) return "is empty";
    struct stat st {};
    // lstat looks at the name itself, so a dangling link is not mistaken for a free name; stat
    // would report ENOENT for both.
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno != ENOENT) return lookupProblem(errno);
        // Not made yet: it is made in its folder, which is made first when it is missing.
        const std::string folder = folderOf(path);
        std::error_code ec;
        if (!fs::is_directory(folder, ec)) {
            fs::create_directories(folder, ec);
            if (ec)
                return "cannot be made: its folder " + printablePath(folder) + " cannot be made (" + ec.message() + ")";
        }
        return folderProblem(folder);
    }
    // After this stat, st describes the link's target, so the checks below judge the target.
    if (S_ISLNK(st.st_mode) && ::stat(path.c_str(), &st) != 0)
        return errno == ENOENT ? "is a link to nothing" : lookupProblem(errno);
    if (S_ISDIR(st.st_mode)) return "is a folder, not a regular file";
    if (!S_ISREG(st.st_mode)) return std::string("is not a regular file (") + kindOf(st.st_mode) + ")";
    // Opened without O_CREAT or O_TRUNC, so the trial leaves the store's content as it was.
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return std::string("cannot be opened for writing (") + std::strerror(errno) + ")";
    ::close(fd);
    return folderProblem(folderOf(path));
}
