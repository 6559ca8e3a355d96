// fuzz/fuzz_layout.cpp -- feeds arbitrary bytes to the layout reader (node tree and timeline).
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Timeline.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Log::setSink([](const std::string&) {});
        return true;
    }();
    (void)quiet;
    const std::string json(reinterpret_cast<const char*>(data), size);
    engine::Node* root = engine::ui::LayoutReader::createNodeFromString(json, "fuzz.csb");
    engine::ui::Timeline* timeline = engine::ui::LayoutReader::createTimelineFromString(json, "fuzz.csb");
    // Play every frame once so key-frame evaluation sees the data too.
    timeline->startWithTarget(root);
    timeline->gotoFrameAndPlay(0, timeline->getDuration(), false);
    for (int i = 0; i < 64 && timeline->isPlaying(); ++i) timeline->step();
    timeline->stop();
    engine::AutoreleasePool::instance().drain();
    return 0;
}
