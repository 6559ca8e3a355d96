// desktop/TrialStore.h -- for the desktop program: which settings store a run plays on.
//
// --store PATH is used as given (a folder is refused). Without it a run plays on the player's own
// save, except a run that sets up a state for trying things (--scene, --autoplay, --monkey,
// --fb-user, or a --level past the player's progress): that one plays on a scratch copy of the
// save in a temporary folder, removed when the run ends, so the player's own save is never
// changed by it.
#pragma once

#include <string>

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
    // The player's own save, where the default store is.
    static std::string playerSavePath();

private:
    // Makes the scratch folder and copies the player's save into it (when there is one).
    bool makeScratchCopy(const std::string& save, std::string& scratchPath, std::string& error);

    std::string scratchFolder_;
};
