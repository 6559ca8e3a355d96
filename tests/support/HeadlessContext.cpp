/*
 * Gathers the fixed settings into the context's options, then gives the director a view, a design
 * size and a renderer before starting it. Clock and seed are the same on each run, so results can
 * be repeated.
 */
#include "support/HeadlessContext.h"

#include <memory>

#include "engine/audio/RecordingAudio.h"
#include "engine/scene/Director.h"
#include "engine/scene/View.h"

namespace testing_support {

namespace {
engine::Context::Options optionsFor(const std::string& storePath, std::vector<std::string> searchPaths,
                                    engine::RecordingAudio*& audio) {
    engine::Context::Options options;
    options.storePath = storePath;
    options.searchPaths = std::move(searchPaths);
    options.fixedClock = HeadlessContext::startTime();
    options.seed = HeadlessContext::kSeed;
    auto recording = std::make_unique<engine::RecordingAudio>();
    // The raw pointer is taken before the move, which leaves recording empty.
    audio = recording.get();
    options.audio = std::move(recording);
    return options;
}
}  // namespace

// audio_ must stay declared before context_: it is set to null first, then optionsFor() fills it
// through the reference. In the other order the null would overwrite the pointer.
HeadlessContext::HeadlessContext(const std::string& storePath, std::vector<std::string> searchPaths,
                                 engine::Renderer* renderer)
    : audio_(nullptr), context_(optionsFor(storePath, std::move(searchPaths), audio_)) {
    engine::Director& d = context_.director();
    d.setView(engine::View::createWithFrameSize("test", engine::Size(800, 1280)));
    d.setDesignResolutionSize(800, 1280, engine::ResolutionPolicy::Cover);
    d.setRenderer(renderer);
    d.startAnimation();
}

std::time_t HeadlessContext::startTime() {
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 7;
    t.tm_hour = 9;
    t.tm_min = 5;
    t.tm_sec = 0;
    // -1 lets mktime work out daylight saving, so it is 09:05 in whatever local zone applies.
    t.tm_isdst = -1;
    return std::mktime(&t);
}

std::vector<std::string> HeadlessContext::resourceFolders() {
    return {QUORVEL_RESOURCES_DIR, std::string(QUORVEL_SOURCE_DIR) + "/Resources"};
}

}  // namespace testing_support
