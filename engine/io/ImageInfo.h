// engine/io/ImageInfo.h -- picture size from a PNG or JPEG header, without decoding.
#pragma once

#include <string>

#include "engine/base/Geometry.h"

namespace engine {

struct ImageInfo {
    // Reads the pixel size of a PNG or JPEG held in memory. False for anything else.
    static bool sizeFromBytes(const std::string& bytes, Size& out);
    // The same for the file at `path`, read as it stands (a path already found on the search
    // path, or any other): it is not looked up on the search path again.
    static bool sizeOfPath(const std::string& path, Size& out);
};

}  // namespace engine
