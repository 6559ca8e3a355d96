// fuzz/fuzz_armature.cpp -- armature files ("*.ExportJson", our own small JSON format).
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/scene/ArmatureDataManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::ArmatureFileData file;
    std::string error;
    engine::ArmatureDataManager::parse(text, file, error);
    return 0;
}
