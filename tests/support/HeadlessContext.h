// tests/support/HeadlessContext.h -- the engine as the tests and the benchmarks run it.
#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "engine/Context.h"

namespace engine {
class RecordingAudio;
class Renderer;
}  // namespace engine

namespace testing_support {

// One engine context with a store in the given file, the clock fixed at a known local moment
// (2026-03-07 09:05:00), the random seed fixed, recorded audio, and an 800 x 1280 headless
// screen drawn into `renderer` (null: nothing drawn). Everything goes when it is destroyed.
class HeadlessContext {
public:
    HeadlessContext(const std::string& storePath, std::vector<std::string> searchPaths, engine::Renderer* renderer);
    HeadlessContext(const HeadlessContext&) = delete;
    HeadlessContext& operator=(const HeadlessContext&) = delete;

    static std::time_t startTime();
    static constexpr long kSeed = 12345;
    // The game's data: the generated resources of the build, then the committed ones.
    static std::vector<std::string> resourceFolders();

    engine::Context& context() { return context_; }
    engine::RecordingAudio& audio() { return *audio_; }

private:
    engine::RecordingAudio* audio_;  // owned by the audio engine while the context lives
    engine::Context context_;
};

}  // namespace testing_support
