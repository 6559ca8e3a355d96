#include "StoreLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

constexpr int kTries = 10;
constexpr auto kPause = std::chrono::milliseconds(50);

long readPid(int fd) {
    char text[24] = {};
    const ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
    if (got <= 0) return 0;
    char* end = nullptr;
    const long pid = std::strtol(text, &end, 10);
    return pid > 0 && (*end == '\n' || *end == '\0') ? pid : 0;
}

}  // namespace

StoreLock::Outcome StoreLock::take(const std::string& storePath) {
    release();
    const std::string path = lockPathFor(storePath);
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A lock file that only the owner of the folder may write can still be locked for reading.
    if (fd < 0 && (errno == EACCES || errno == EROFS)) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Outcome::Unlocked;
    // A lock held for a moment (a script looking whether it is free) is waited out; a copy of
    // the game holds it for its whole run.
    int rc = 0;
    for (int tries = 0; tries < kTries; ++tries) {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
        if (rc == 0 || (errno != EWOULDBLOCK && errno != EINTR)) break;
        if (errno == EWOULDBLOCK && tries + 1 < kTries) std::this_thread::sleep_for(kPause);
    }
    if (rc != 0) {
        const bool taken = errno == EWOULDBLOCK;
        holderPid_ = taken ? readPid(fd) : 0;
        ::close(fd);
        return taken ? Outcome::Taken : Outcome::Unlocked;
    }
    fd_ = fd;
    holderPid_ = static_cast<long>(::getpid());
    // Who owns it, for the copy that finds it taken; a lock file that cannot be written keeps
    // the lock all the same.
    const std::string pid = std::to_string(holderPid_) + "\n";
    if (::ftruncate(fd_, 0) == 0) {
        const ssize_t wrote = ::pwrite(fd_, pid.data(), pid.size(), 0);
        (void)wrote;
    }
    return Outcome::Owned;
}

void StoreLock::release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    holderPid_ = 0;
}
