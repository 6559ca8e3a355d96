// desktop/StorePath.h -- for the desktop program: whether a path can be a settings store this run
// can save to, checked before the store is opened: a regular file that opens for writing in a
// folder that can be written, or nothing yet where the file can be made.
#pragma once

#include <string>

class StorePath {
public:
    // "" when the store at `path` can be written; else why not, as the end of a sentence about
    // the path ("is not a regular file (a FIFO)", "is a link loop", "its folder ... cannot be
    // made (Permission denied)"). Makes the store's folder when it is missing.
    static std::string whyUnusable(const std::string& path);
};
