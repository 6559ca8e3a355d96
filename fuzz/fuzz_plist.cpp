// fuzz/fuzz_plist.cpp -- property lists from outside (sheet frame lists, particle files): the reader
// and the particle description built from what it returns.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Value.h"
#include "engine/io/PlistReader.h"
#include "engine/scene/ParticleSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::Value root;
    std::string error;
    if (!engine::PlistReader::parse(text, root, error)) return 0;
    engine::ParticleConfig config;
    engine::ParticleSystem::parseConfig(root, config, error);
    return 0;
}
