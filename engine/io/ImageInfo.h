// engine/io/ImageInfo.h -- picture size from a PNG or JPEG header, without decoding.
#pragma once

#include <string>

#include "engine/base/Geometry.h"

namespace engine {

struct ImageInfo {
    // Reads the pixel size of a PNG or JPEG held in memory. False for anything else.
    static bool sizeFromBytes(const std::string& bytes, Size& out);
    // The same for a file on the search path.
    static bool sizeOfFile(const std::string& filename, Size& out);
};

}  // namespace engine
