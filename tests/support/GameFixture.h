// tests/support/GameFixture.h -- brings the engine up headless for one test, and drives it.
#pragma once

#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/RecordingAudio.h"
#include "engine/base/Geometry.h"
#include "engine/render/HeadlessRenderer.h"
#include "support/HeadlessContext.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace testing_support {

// A fresh engine context per test (HeadlessContext: the director on the headless backend, a store
// in a temporary file, the clock fixed at a known local moment, the random seed fixed, recorded
// audio), and a captured log. Frames advance only when the test steps them.
class GameFixture : public ::testing::Test {
public:
    // Local time of the fixed clock at set-up: 2026-03-07 09:05:00 (HeadlessContext::startTime()).
    static std::time_t startTime();

protected:
    // The context is made here, not in SetUp, so that it is there before the members of a test's
    // own fixture and ends after them.
    GameFixture();
    ~GameFixture() override;
    void SetUp() override {}
    void TearDown() override {}

    // Frames and time; every loop is capped by the caller's count.
    void stepFrames(int frames);
    void advanceSeconds(float seconds);  // steps round(seconds * 60) frames and moves the clock with them
    // Steps until pred is true or maxFrames have passed; returns whether pred became true.
    template <typename Pred> bool stepUntil(Pred pred, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            stepFrames(1);
        }
        return pred();
    }

    // Input, in design coordinates.
    void touchDown(const engine::Vec2& p, int id = 0);
    void touchMove(const engine::Vec2& p, int id = 0);
    void touchUp(const engine::Vec2& p, int id = 0);
    void tap(const engine::Vec2& p, int id = 0);
    void backKey();

    // Finds a node under the running scene by a path of names separated by '/'; a name matches any
    // descendant (depth first), each next name is searched under the previous match.
    engine::Node* findNode(const std::string& namePath) const;
    engine::Scene* runningScene() const;

    // Screen shape: sets a view of this frame size (the cover policy applies).
    void setFrameSize(float width, float height);

    std::string storePath() const { return storePath_; }
    std::string tempDir() const { return tempDir_; }
    engine::RecordingAudio& audio() { return *audio_; }
    const std::vector<std::string>& logLines() const;
    bool logContains(const std::string& fragment) const;

    engine::HeadlessRenderer renderer_;
    engine::RecordingAudio* audio_ = nullptr;  // owned by the audio engine while the context lives

private:
    std::string tempDir_;
    std::string storePath_;
    std::unique_ptr<HeadlessContext> engine_;  // for the fixture's whole life
};

// A temporary folder removed with its contents when the object dies.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    void write(const std::string& name, const std::string& contents) const;

private:
    std::string path_;
};

}  // namespace testing_support
