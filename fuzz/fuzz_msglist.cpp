// Fuzzes the decoding of the stored request list ("loadMsg"), which a damaged or hand-edited
// store can hold anything in. Also checks that a decoded list survives its own encoding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/io/SettingsStore.h"
#include "social/FaceBookUtil.h"

namespace {
struct FreshHolder : FaceBookUtil {};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = [] {
        engine::Log::setSink([](const std::string&) {});
        engine::SettingsStore::instance().open(":memory:");
        return true;
    }();
    (void)ready;

    const std::string text(reinterpret_cast<const char*>(data), size);
    {
        FreshHolder holder;
        holder.parseMsgCountInfoString(text);
        const std::string encoded = holder.getMsgCountInfoString();
        // Decoded fields hold no separators, so decoding the encoding gives the same list.
        FreshHolder again;
        again.parseMsgCountInfoString(encoded);
        if (again.getMsgCountInfoString() != encoded) std::abort();
        if (again.getMsgLsit().size() != holder.getMsgLsit().size()) std::abort();
    }
    engine::AutoreleasePool::instance().drain();
    return 0;
}
