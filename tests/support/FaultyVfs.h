// tests/support/FaultyVfs.h -- for store tests: an SQLite file layer that fails on purpose.
#pragma once

namespace testing_support {

// Wraps the default SQLite VFS and makes the N-th call of one kind fail (or, persistently, that
// call and every later one of its kind), the way a full disk, a bad sector or another program's
// lock would. Calls of every kind are counted all the time, so a fault-free run tells how many
// N there are to try. Installed as the default VFS while an instance exists.
class FaultyVfs {
public:
    enum Kind { kOpen, kRead, kWrite, kSync, kLock, kKinds };
    static const char* name(Kind kind);

    FaultyVfs();
    ~FaultyVfs();

    // Fails the n-th call of kind counted from now (1 = the next one). Transient faults give the
    // error a passing trouble gives (a lock: busy); persistent ones the error of lasting trouble
    // (a write: disk full; a lock: an I/O error).
    void failAt(Kind kind, long n, bool persistent);
    // Instead of failing, the process kills itself with SIGKILL just before the n-th call.
    void killAt(Kind kind, long n);
    void healthy();  // no more faults; counts go on
    void resetCounts();
    long calls(Kind kind) const;
    long faultsInjected() const;

private:
    FaultyVfs(const FaultyVfs&) = delete;
    FaultyVfs& operator=(const FaultyVfs&) = delete;
};

}  // namespace testing_support
