/*
 * Gives each test a fresh game world: a temporary settings store, a fixed clock, a locked random
 * seed, recorded audio and a director with a test view. Time moves only when a test steps frames,
 * which advances the clock and runs the main loop together. Touches and keys go straight to the
 * event dispatcher. TearDown takes the world apart again, because these services are shared by the
 * whole process.
 */
#include "support/GameFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/input/EventDispatcher.h"
#include "engine/io/FileUtils.h"
#include "engine/io/SettingsStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/View.h"

using namespace engine;

namespace testing_support {

namespace {
std::string makeTempDir() {
    // A writable array, because mkdtemp puts the final name in place of the X characters.
    char pattern[] = "/tmp/quorvel-test-XXXXXX";
    char* dir = mkdtemp(pattern);
    return dir ? dir : "/tmp";
}
void removeTree(const std::string& path) {
    // Also protects /tmp itself, which makeTempDir returns when no directory could be made.
    if (path.rfind("/tmp/quorvel-test-", 0) != 0) return;  // never anything else
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}
}  // namespace

TempDir::TempDir() : path_(makeTempDir()) {}
TempDir::~TempDir() { removeTree(path_); }
void TempDir::write(const std::string& name, const std::string& contents) const {
    std::ofstream out(file(name), std::ios::binary);
    out << contents;
}

std::time_t GameFixture::startTime() {
    std::tm t{};
    t.tm_year = 2026 - 1900;
    // Months count from 0, so 2 is March and the start is 7 March 2026, 9:05 local time. Tests
    // compare against that day as 2026-3-7.
    t.tm_mon = 2;
    t.tm_mday = 7;
    t.tm_hour = 9;
    t.tm_min = 5;
    t.tm_sec = 0;
    t.tm_isdst = -1;
    return std::mktime(&t);
}

void GameFixture::SetUp() {
    tempDir_ = makeTempDir();
    storePath_ = tempDir_ + "/store.sqlite";
    Log::startCapture();
    Log::setSink([](const std::string&) {});  // keep test output quiet; lines are captured
    SettingsStore::instance().open(storePath_);
    Clock::setFixed(startTime());
    // The seed is taken only while unlocked; locking it afterwards keeps the game's own seeding
    // from changing the draws.
    Random::lockSeed(false);
    Random::seed(12345);
    Random::lockSeed(true);
    auto audio = std::make_unique<RecordingAudio>();
    // The audio engine owns the recorder; this plain pointer is for the tests and is cleared in
    // TearDown.
    audio_ = audio.get();
    AudioEngine::setBackend(std::move(audio));
    FileUtils::instance().setSearchPaths({QUORVEL_RESOURCES_DIR, std::string(QUORVEL_SOURCE_DIR) + "/Resources"});

    Director& d = Director::instance();
    d.reset();
    d.setView(View::createWithFrameSize("test", Size(800, 1280)));
    d.setDesignResolutionSize(800, 1280, ResolutionPolicy::Cover);
    d.setRenderer(&renderer_);
    d.startAnimation();
}

void GameFixture::TearDown() {
    Director& d = Director::instance();
    // Scenes go first, and the pool is drained before audio and settings are shut down, so objects
    // destroyed here still find them.
    d.reset();
    d.setRenderer(nullptr);
    d.setView(nullptr);
    AutoreleasePool::instance().drain();
    AudioEngine::setBackend(nullptr);
    audio_ = nullptr;
    SettingsStore::instance().close();
    Random::lockSeed(false);
    Clock::useSystem();
    Log::setSink(nullptr);
    Log::stopCapture();
    // Comes after the store is closed, since its file lies in this directory.
    removeTree(tempDir_);
}

void GameFixture::stepFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        // The clock moves before the loop runs, so code in a frame sees that frame's time.
        Clock::advance(1.0 / 60.0);
        Director::instance().mainLoop();
    }
}

// Rounds to the nearest frame: 0.75 seconds gives 45.5, cut to 45.
void GameFixture::advanceSeconds(float seconds) { stepFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

void GameFixture::touchDown(const Vec2& p, int id) { Director::instance().getEventDispatcher().touchBegan(id, p); }
void GameFixture::touchMove(const Vec2& p, int id) { Director::instance().getEventDispatcher().touchMoved(id, p); }
void GameFixture::touchUp(const Vec2& p, int id) { Director::instance().getEventDispatcher().touchEnded(id, p); }
// Press and release fall in the same frame; callers step one themselves if the effect needs it.
void GameFixture::tap(const Vec2& p, int id) {
    touchDown(p, id);
    touchUp(p, id);
}
void GameFixture::backKey() {
    Director::instance().getEventDispatcher().keyPressed(KeyCode::Back);
    Director::instance().getEventDispatcher().keyReleased(KeyCode::Back);
}

Scene* GameFixture::runningScene() const { return Director::instance().getRunningScene(); }

Node* GameFixture::findNode(const std::string& namePath) const {
    Node* at = runningScene();
    std::stringstream ss(namePath);
    std::string name;
    // Each part is searched among all descendants of the last match, so levels may be left out of
    // the path. An unknown name ends the walk with null, and an empty path gives the scene itself.
    while (at && std::getline(ss, name, '/')) {
        if (name.empty()) continue;
        at = at->findDescendant(name);
    }
    return at;
}

void GameFixture::setFrameSize(float w, float h) {
    Director::instance().setView(View::createWithFrameSize("test", Size(w, h)));
}

const std::vector<std::string>& GameFixture::logLines() const { return Log::captured(); }
bool GameFixture::logContains(const std::string& f) const { return Log::contains(f); }

}  // namespace testing_support
