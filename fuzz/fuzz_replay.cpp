// Fuzzes the reading of replay files, which come from outside (a player hands one over). Also
// checks that a replay that reads survives its own writing: written out and read again, it is
// the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "desktop/replay/ReplayFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    ReplayFile replay;
    std::string error;
    if (!replay.parse(text, "fuzz.replay", error)) {
        if (error.rfind("fuzz.replay:", 0) != 0) std::abort();  // every refusal names the file
        return 0;
    }
    const std::string written = replay.text();
    ReplayFile again;
    if (!again.parse(written, "again.replay", error)) std::abort();
    if (again.text() != written) std::abort();
    return 0;
}
