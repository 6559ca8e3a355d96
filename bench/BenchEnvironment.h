// bench/BenchEnvironment.h -- brings the engine up headless for the benchmarks with the same
// context as the test fixture (support/HeadlessContext.h): a store in a temporary folder, the
// clock fixed, the random seed fixed, recorded audio; also a quiet log, a folder of the run first
// on the search path, and the game's sprite sheets loaded.
#pragma once

#include <memory>
#include <string>

#include "engine/render/HeadlessRenderer.h"
#include "support/GameFixture.h"
#include "support/HeadlessContext.h"

namespace bench {

// One per benchmark run (construct at the start of the benchmark function, outside the timed
// loop). Copies are deleted: it owns the engine context while it lives.
class BenchEnvironment {
public:
    BenchEnvironment();
    ~BenchEnvironment();
    BenchEnvironment(const BenchEnvironment&) = delete;
    BenchEnvironment& operator=(const BenchEnvironment&) = delete;

    // With drawing off the director has no renderer: a frame runs the simulation only.
    void setDrawing(bool drawing);
    // One 1/60 s frame with the clock moved with it.
    static void stepFrame();
    // A folder of this run, first on the search path (for hand-made maps); removed at the end.
    const std::string& tempDir() const { return tempDir_.path(); }
    void writeFile(const std::string& relativePath, const std::string& contents) const;

    // The shipped level-information string of levelNumber (1..LevelTables::kLevelCount).
    static std::string levelInfo(int levelNumber);

private:
    engine::HeadlessRenderer renderer_;
    testing_support::TempDir tempDir_;                          // removed with what was written into it
    std::unique_ptr<testing_support::HeadlessContext> engine_;  // ends before the folder goes
};

}  // namespace bench
