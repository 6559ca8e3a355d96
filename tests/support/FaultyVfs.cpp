/*
 * Puts a thin layer between SQLite and its default VFS: vOpen sets a wrapper before the real file,
 * and the x functions pass calls on to it. Opens, reads, writes, syncs and lock requests first go
 * through fault(), which counts them and may answer with an error before the real file is touched.
 * Counters, the armed fault and the real VFS sit in one static state, so only one FaultyVfs may
 * exist at a time. Create it before the database is opened, because a connection keeps the VFS it
 * was opened with.
 */
#include "support/FaultyVfs.h"

#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstring>

namespace testing_support {

namespace {

struct State {
    sqlite3_vfs* real = nullptr;
    long calls[FaultyVfs::kKinds] = {};
    int target = -1;  // the kind that fails, or -1
    long at = 0;      // the call number (of that kind) that fails
    bool persistent = false;
    bool kill = false;
    long injected = 0;
};
State g;

// Counts the call and says which error it must return (SQLITE_OK: none).
int fault(FaultyVfs::Kind kind) {
    const long n = ++g.calls[kind];
    // With 5 writes done, failAt(kWrite, 2, false) sets at to 7: write 6 passes, 7 fails and 8
    // passes again. If persistent, 7 and each later write fail.
    if (g.target != kind || n < g.at || (!g.persistent && n != g.at)) return SQLITE_OK;
    // SIGKILL cannot be caught, so no destructor or SQLite cleanup runs, and the files stay as the
    // earlier calls left them.
    if (g.kill) ::kill(::getpid(), SIGKILL);
    ++g.injected;
    switch (kind) {
        case FaultyVfs::kOpen:
            return SQLITE_CANTOPEN;
        case FaultyVfs::kRead:
            return SQLITE_IOERR_READ;
        case FaultyVfs::kWrite:
            return g.persistent ? SQLITE_FULL : SQLITE_IOERR_WRITE;
        case FaultyVfs::kSync:
            return SQLITE_IOERR_FSYNC;
        case FaultyVfs::kLock:
            // SQLITE_BUSY lets SQLite use its busy handler and try again, while the I/O error ends
            // the attempt.
            return g.persistent ? SQLITE_IOERR_LOCK : SQLITE_BUSY;
        default:
            return SQLITE_IOERR;
    }
}

// SQLite sees only a sqlite3_file*, so base must stay the first member for the casts to hold. real
// points into the same allocation, right behind this struct, and is never freed on its own.
struct File {
    sqlite3_file base;
    sqlite3_file* real;
};
sqlite3_file* inner(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

int xClose(sqlite3_file* f) {
    sqlite3_file* r = inner(f);
    return r->pMethods ? r->pMethods->xClose(r) : SQLITE_OK;
}
int xRead(sqlite3_file* f, void* buf, int amount, sqlite3_int64 offset) {
    // The check comes before the real call, here and in the other wrappers, so an injected error
    // leaves the buffer and the file unchanged; there are no half-done reads or writes.
    if (int rc = fault(FaultyVfs::kRead)) return rc;
    return inner(f)->pMethods->xRead(inner(f), buf, amount, offset);
}
int xWrite(sqlite3_file* f, const void* buf, int amount, sqlite3_int64 offset) {
    if (int rc = fault(FaultyVfs::kWrite)) return rc;
    return inner(f)->pMethods->xWrite(inner(f), buf, amount, offset);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) { return inner(f)->pMethods->xTruncate(inner(f), size); }
int xSync(sqlite3_file* f, int flags) {
    if (int rc = fault(FaultyVfs::kSync)) return rc;
    return inner(f)->pMethods->xSync(inner(f), flags);
}
int xFileSize(sqlite3_file* f, sqlite3_int64* size) { return inner(f)->pMethods->xFileSize(inner(f), size); }
int xLock(sqlite3_file* f, int level) {
    if (int rc = fault(FaultyVfs::kLock)) return rc;
    return inner(f)->pMethods->xLock(inner(f), level);
}
int xUnlock(sqlite3_file* f, int level) { return inner(f)->pMethods->xUnlock(inner(f), level); }
int xCheckReservedLock(sqlite3_file* f, int* out) { return inner(f)->pMethods->xCheckReservedLock(inner(f), out); }
int xFileControl(sqlite3_file* f, int op, void* arg) { return inner(f)->pMethods->xFileControl(inner(f), op, arg); }
int xSectorSize(sqlite3_file* f) { return inner(f)->pMethods->xSectorSize(inner(f)); }
int xDeviceCharacteristics(sqlite3_file* f) { return inner(f)->pMethods->xDeviceCharacteristics(inner(f)); }
int xShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return inner(f)->pMethods->xShmMap(inner(f), region, size, extend, out);
}
int xShmLock(sqlite3_file* f, int offset, int n, int flags) {
    // Only taking a shared-memory lock counts, never releasing one. It shares the kLock counter
    // with xLock, and the lasting error is changed to its shared-memory form, while SQLITE_BUSY
    // stays as it is.
    if (flags & SQLITE_SHM_LOCK)
        if (int rc = fault(FaultyVfs::kLock)) return rc == SQLITE_IOERR_LOCK ? SQLITE_IOERR_SHMLOCK : rc;
    return inner(f)->pMethods->xShmLock(inner(f), offset, n, flags);
}
void xShmBarrier(sqlite3_file* f) { inner(f)->pMethods->xShmBarrier(inner(f)); }
int xShmUnmap(sqlite3_file* f, int deleteFlag) { return inner(f)->pMethods->xShmUnmap(inner(f), deleteFlag); }
int xFetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return inner(f)->pMethods->xFetch(inner(f), offset, amount, out);
}
int xUnfetch(sqlite3_file* f, sqlite3_int64 offset, void* p) {
    return inner(f)->pMethods->xUnfetch(inner(f), offset, p);
}

// Version 3 tells SQLite that the shared-memory and fetch methods exist. They are forwarded
// without a check, so the real file must have them too. Pages reached through xFetch do not count
// as kRead.
const sqlite3_io_methods kMethods = {
    3,
    xClose,
    xRead,
    xWrite,
    xTruncate,
    xSync,
    xFileSize,
    xLock,
    xUnlock,
    xCheckReservedLock,
    xFileControl,
    xSectorSize,
    xDeviceCharacteristics,
    xShmMap,
    xShmLock,
    xShmBarrier,
    xShmUnmap,
    xFetch,
    xUnfetch,
};

int vOpen(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    File* f = reinterpret_cast<File*>(file);
    // SQLite calls xClose after a failed open if pMethods is set, so it stays null until the real
    // open has succeeded.
    f->base.pMethods = nullptr;
    // The real file object lives directly behind the wrapper, in the extra room that szOsFile asks
    // for in the constructor.
    f->real = reinterpret_cast<sqlite3_file*>(f + 1);
    std::memset(f->real, 0, static_cast<std::size_t>(g.real->szOsFile));
    if (int rc = fault(FaultyVfs::kOpen)) return rc;
    const int rc = g.real->xOpen(g.real, name, f->real, flags, outFlags);
    if (rc == SQLITE_OK) f->base.pMethods = &kMethods;
    return rc;
}
int vDelete(sqlite3_vfs*, const char* name, int syncDir) { return g.real->xDelete(g.real, name, syncDir); }
int vAccess(sqlite3_vfs*, const char* name, int flags, int* out) { return g.real->xAccess(g.real, name, flags, out); }
int vFullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
    return g.real->xFullPathname(g.real, name, n, out);
}
void* vDlOpen(sqlite3_vfs*, const char* name) { return g.real->xDlOpen(g.real, name); }
void vDlError(sqlite3_vfs*, int n, char* out) { g.real->xDlError(g.real, n, out); }
void (*vDlSym(sqlite3_vfs*, void* h, const char* sym))(void) { return g.real->xDlSym(g.real, h, sym); }
void vDlClose(sqlite3_vfs*, void* h) { g.real->xDlClose(g.real, h); }
int vRandomness(sqlite3_vfs*, int n, char* out) { return g.real->xRandomness(g.real, n, out); }
int vSleep(sqlite3_vfs*, int micros) { return g.real->xSleep(g.real, micros); }
int vCurrentTime(sqlite3_vfs*, double* out) { return g.real->xCurrentTime(g.real, out); }
int vGetLastError(sqlite3_vfs*, int n, char* out) { return g.real->xGetLastError(g.real, n, out); }
int vCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return g.real->xCurrentTimeInt64(g.real, out); }

// SQLite keeps the pointer it is given at registration instead of copying the struct, so this must
// have static lifetime.
sqlite3_vfs g_vfs;

}  // namespace

const char* FaultyVfs::name(Kind kind) {
    static const char* const kNames[kKinds] = {"open", "read", "write", "sync", "lock"};
    return kind >= 0 && kind < kKinds ? kNames[kind] : "?";
}

FaultyVfs::FaultyVfs() {
    // Initialization registers the built-in VFSes, so it comes before the lookup.
    sqlite3_initialize();
    g = State();
    // The lookup must come before the wrapper is registered as default; otherwise it would find
    // itself and forward to itself without end.
    g.real = sqlite3_vfs_find(nullptr);
    std::memset(&g_vfs, 0, sizeof g_vfs);
    // Version 2 is the first with xCurrentTimeInt64; the system-call hooks of version 3 are not
    // offered.
    g_vfs.iVersion = 2;
    // SQLite allocates this many bytes per file. With two 8-byte pointers in File and a real size
    // of 120, that makes 136; any less and the real VFS would write past the end.
    g_vfs.szOsFile = static_cast<int>(sizeof(File)) + g.real->szOsFile;
    g_vfs.mxPathname = g.real->mxPathname;
    g_vfs.zName = "quorvel-faulty";
    g_vfs.xOpen = vOpen;
    g_vfs.xDelete = vDelete;
    g_vfs.xAccess = vAccess;
    g_vfs.xFullPathname = vFullPathname;
    g_vfs.xDlOpen = vDlOpen;
    g_vfs.xDlError = vDlError;
    g_vfs.xDlSym = vDlSym;
    g_vfs.xDlClose = vDlClose;
    g_vfs.xRandomness = vRandomness;
    g_vfs.xSleep = vSleep;
    g_vfs.xCurrentTime = vCurrentTime;
    g_vfs.xGetLastError = vGetLastError;
    g_vfs.xCurrentTimeInt64 = vCurrentTimeInt64;
    // The 1 makes it the default, so code that opens a database without naming a VFS goes through
    // it.
    sqlite3_vfs_register(&g_vfs, 1);
}

FaultyVfs::~FaultyVfs() {
    sqlite3_vfs_unregister(&g_vfs);
    // After the default is unregistered SQLite picks some other VFS, so the real one is made
    // default again explicitly.
    sqlite3_vfs_register(g.real, 1);
}

void FaultyVfs::failAt(Kind kind, long n, bool persistent) {
    g.target = kind;
    // The relative n becomes an absolute call number, which fault() compares with the running
    // count.
    g.at = g.calls[kind] + n;
    g.persistent = persistent;
    g.kill = false;
}

void FaultyVfs::killAt(Kind kind, long n) {
    failAt(kind, n, false);
    // Set after failAt(), which clears the flag.
    g.kill = true;
}

// The counters stay, and fault() ignores the other settings while no kind matches.
void FaultyVfs::healthy() { g.target = -1; }

void FaultyVfs::resetCounts() {
    // An armed fault keeps its absolute number: with at at 7, it now takes seven more calls to
    // reach it. Reset before arming, not after.
    for (long& c : g.calls) c = 0;
    g.injected = 0;
}

long FaultyVfs::calls(Kind kind) const { return g.calls[kind]; }
long FaultyVfs::faultsInjected() const { return g.injected; }

}  // namespace testing_support
