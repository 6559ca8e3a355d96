// desktop/TrialStore.h -- for the desktop program: which settings store a run plays on.
//
// --store PATH is used as given (a folder is refused). Without it a run plays on the player's own
// save, except a run that sets up a state for trying things (--scene, --autoplay, --monkey,
// --fb-user, or a --level past the player's progress): that one plays on a scratch copy of the
// save in a temporary folder, removed when the run ends, so the player's own save is never
// changed by it.
//
// One copy of the game owns a store at a time (StoreLock). A copy that finds its store owned by
// another plays on a scratch copy of it and saves nothing; a --store that cannot be written is
// refused; a player's save that cannot be written is played on a scratch copy too (defaults when
// it cannot be read either). Those copies say so on the log, and notice() is what the screen
// shows.
#pragma once

#include <string>

#include "StoreLock.h"

struct CommandLine;

class TrialStore {
public:
    TrialStore() = default;
    TrialStore(const TrialStore&) = delete;
    TrialStore& operator=(const TrialStore&) = delete;
    ~TrialStore();

    // Opens the settings store for the run; false with a one-line reason in error when the
    // options name no usable store or no scratch copy can be made.
    bool open(const CommandLine& cl, std::string& error);
    // Closes the store and removes the scratch copy, if there is one.
    void close();

    bool isScratch() const { return !scratchFolder_.empty(); }
    // Why this run saves nothing, in a few words for the screen; "" when it saves as usual (or is
    // a trial run, which never saves to the player's store).
    const std::string& notice() const { return notice_; }
    // The player's own save, where the default store is.
    static std::string playerSavePath();

private:
    // Makes the scratch folder and copies the player's save into it (when there is one).
    bool makeScratchCopy(const std::string& save, std::string& scratchPath, std::string& error);
    // The store this copy saves to, locked for it: `given` by --store (refused when it cannot
    // be written) or the player's save (then the run goes on without saving).
    bool openOwn(const std::string& path, bool given, std::string& error);
    // Another copy owns the store: this one plays on a scratch copy of it.
    bool openBesideOwner(const std::string& path, std::string& error);
    // Opens a scratch copy of the store at `path` (empty when it cannot be read), says `why` on
    // the log and keeps `screenText` for the screen.
    bool playOnCopy(const std::string& path, const std::string& why, const char* screenText, std::string& error);

    std::string scratchFolder_;
    StoreLock lock_;
    std::string notice_;
};
