#include "engine/io/ImageInfo.h"

#include <algorithm>

#include "engine/io/FileUtils.h"

namespace engine {

namespace {
unsigned be32(const unsigned char* p) { return (p[0] << 24) | (p[1] << 16) | (p[2] << 8) | p[3]; }
unsigned be16(const unsigned char* p) { return (p[0] << 8) | p[1]; }
}  // namespace

bool ImageInfo::sizeFromBytes(const std::string& bytes, Size& out) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (n >= 24 && std::equal(kPng, kPng + 8, p) && std::string(bytes, 12, 4) == "IHDR") {
        out = Size(static_cast<float>(be32(p + 16)), static_cast<float>(be32(p + 20)));
        return true;
    }
    if (n >= 4 && p[0] == 0xFF && p[1] == 0xD8) {
        size_t i = 2;
        while (i + 9 < n) {
            if (p[i] != 0xFF) {
                ++i;
                continue;
            }
            unsigned char marker = p[i + 1];
            if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
                i += 2;
                continue;
            }
            unsigned len = be16(p + i + 2);
            bool sof = (marker >= 0xC0 && marker <= 0xCF) && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            if (sof) {
                out = Size(static_cast<float>(be16(p + i + 7)), static_cast<float>(be16(p + i + 5)));
                return true;
            }
            if (len < 2) return false;
            i += 2 + len;
        }
    }
    return false;
}

bool ImageInfo::sizeOfPath(const std::string& path, Size& out) {
    std::string bytes;
    return FileUtils::readPath(path, bytes) && sizeFromBytes(bytes, out);
}

}  // namespace engine
