/*
 * Builds a headless engine around a temporary store for each test and turns test calls into clock
 * steps, director frames and input events. The constructor sets up folder, log capture and engine
 * in that order, and the destructor undoes them in reverse. Input goes straight to the dispatcher
 * without running a frame, so anything that needs one shows only after stepFrames().
 */
#include "support/GameFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/View.h"

using namespace engine;

namespace testing_support {

namespace {
std::string makeTempDir() {
    char pattern[] = "/tmp/quorvel-test-XXXXXX";
    char* dir = mkdtemp(pattern);
    // If no folder can be made, the fallback is /tmp itself, which lacks the prefix removeTree()
    // asks for and so is never deleted.
    return dir ? dir : "/tmp";
}
void removeTree(const std::string& path) {
    if (path.rfind("/tmp/quorvel-test-", 0) != 0) return;  // never anything else
    // With an error code, file errors are not thrown, which matters because destructors call this.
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

std::time_t GameFixture::startTime() { return HeadlessContext::startTime(); }

// The context is made with the fixture, before the members of a test's own fixture (a fake Java
// side, say) and ends after them, so everything a test holds lives in its context.
GameFixture::GameFixture() {
    tempDir_ = makeTempDir();
    storePath_ = tempDir_ + "/store.sqlite";
    // Capture starts before the engine is made, so its start-up lines are recorded too.
    Log::startCapture();
    Log::setSink([](const std::string&) {});  // keep test output quiet; lines are captured
    engine_ = std::make_unique<HeadlessContext>(storePath_, HeadlessContext::resourceFolders(), &renderer_);
    audio_ = &engine_->audio();
}

GameFixture::~GameFixture() {
    // The recorder belongs to the context, so the pointer is dropped before the context goes.
    audio_ = nullptr;
    // The engine must end before its store's folder is removed, and while the log is still
    // captured.
    engine_.reset();
    Log::setSink(nullptr);
    Log::stopCapture();
    removeTree(tempDir_);
}

void GameFixture::stepFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        // The clock moves first, so the frame already runs at its new time.
        Clock::advance(1.0 / 60.0);
        Director::instance().mainLoop();
    }
}

// Adding 0.5 before the cut rounds to the nearest frame: 0.01 s gives 0.6 + 0.5 = 1.1, so one
// frame, and 0.005 s gives none.
void GameFixture::advanceSeconds(float seconds) { stepFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

void GameFixture::touchDown(const Vec2& p, int id) { Director::instance().getEventDispatcher().touchBegan(id, p); }
void GameFixture::touchMove(const Vec2& p, int id) { Director::instance().getEventDispatcher().touchMoved(id, p); }
void GameFixture::touchUp(const Vec2& p, int id) { Director::instance().getEventDispatcher().touchEnded(id, p); }
// Down and up arrive with no frame between them.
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
    while (at && std::getline(ss, name, '/')) {
        // Empty parts are skipped, so "a//b" equals "a/b", and an empty path gives the running
        // scene itself. A null match ends the walk and is returned.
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
