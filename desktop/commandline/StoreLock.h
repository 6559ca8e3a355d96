// desktop/StoreLock.h -- for the desktop program: one copy of the game owns a settings store at a
// time. The owner holds an exclusive lock (flock) on "STORE.lock" beside the store, with its
// process id written in it; the system drops the lock when the process ends, however it ends, so
// a crashed copy never leaves the save locked.
#pragma once

#include <string>

class StoreLock {
public:
    enum class Outcome {
        Owned,     // this copy holds the lock
        Taken,     // another copy holds it; holderPid() says which, when it wrote its id
        Unlocked,  // no lock file can be made or opened there (a read-only folder): no lock held
    };

    StoreLock() = default;
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;
    ~StoreLock() { release(); }

    // Takes the lock of the store at `storePath`, waiting at most half a second for it.
    Outcome take(const std::string& storePath);
    void release();

    bool owned() const { return fd_ >= 0; }
    // The process that holds the lock (read from the lock file), or 0 when it is not known.
    long holderPid() const { return holderPid_; }
    static std::string lockPathFor(const std::string& storePath) { return storePath + ".lock"; }

private:
    int fd_ = -1;
    long holderPid_ = 0;
};
