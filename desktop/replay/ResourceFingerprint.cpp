/*
 * Boils the names and contents of a folder's files down to one 64-bit hash and a file count. The
 * names are collected and sorted before anything is hashed, because a directory walk comes in no
 * fixed order and mix() depends on the order of its bytes.
 */
#include "ResourceFingerprint.h"

#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {
constexpr uint64_t kPrime = 1099511628211ull;

// Sounds are left out: nothing the game does depends on their bytes, and the sound generator
// dithers, so every build's differ.
bool isSound(const std::string& name) {
    for (const char* ext : {".mp3", ".wav", ".ogg"}) {
        const std::size_t n = std::char_traits<char>::length(ext);
        // The length test comes first so that the subtraction cannot wrap; the match is
        // case-sensitive, so "a.MP3" is hashed.
        if (name.size() >= n && name.compare(name.size() - n, n, ext) == 0) return true;
    }
    return false;
}

void mix(uint64_t& h, const char* data, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        // Without the cast, a byte from 0x80 up would be sign-extended where char is signed, and
        // the hash would differ between platforms.
        h ^= static_cast<unsigned char>(data[i]);
        h *= kPrime;
    }
}
}  // namespace

ResourceFingerprint ResourceFingerprint::of(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // An error ends the walk instead of throwing.
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::string name = fs::relative(it->path(), folder, ec).generic_string();
        if (!isSound(name)) names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    uint64_t h = 1469598103934665603ull;
    std::vector<char> buffer(1 << 16);
    for (const std::string& name : names) {
        mix(h, name.c_str(), name.size() + 1);  // with its terminating zero, so names cannot run together
        std::ifstream in(folder + "/" + name, std::ios::binary);
        while (in) {
            in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            // Only the bytes really read count: a file of 70000 bytes is mixed as 65536 and then
            // 4464.
            mix(h, buffer.data(), static_cast<std::size_t>(in.gcount()));
        }
        const char separator = '\n';
        mix(h, &separator, 1);
    }
    ResourceFingerprint out;
    char buf[24];
    std::snprintf(buf, sizeof buf, "%016" PRIx64, h);
    out.hash = buf;
    out.files = static_cast<long>(names.size());
    return out;
}
