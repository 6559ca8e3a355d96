/*
 * Sets up a windowless engine for benchmarks and drives it frame by frame. Construction silences
 * the log, starts the engine context on a temporary folder and loads the sprite sheets, so that
 * this cost falls outside the timed loop. After that a benchmark can add files, switch drawing on
 * or off and step frames.
 */
#include "BenchEnvironment.h"

#include <fstream>
#include <memory>
#include <vector>

#include "app/LoadingScene.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "level/XmlUtil.h"
#include "support/HeadlessContext.h"

using namespace engine;

namespace bench {

BenchEnvironment::BenchEnvironment() {
    // Set before the engine starts, so start-up messages are swallowed too.
    Log::setSink([](const std::string&) {});
    std::vector<std::string> searchPaths = testing_support::HeadlessContext::resourceFolders();
    // Placed ahead of the resource folders so that a file written by the benchmark is found before
    // a shipped one of the same name.
    searchPaths.insert(searchPaths.begin(), tempDir_.path());
    engine_ =
        std::make_unique<testing_support::HeadlessContext>(tempDir_.file("store.sqlite"), searchPaths, &renderer_);
    // The sheets the loading scene loads; frames missing from them would only log, but drawing a
    // found frame is part of what a frame costs.
    for (int k = 0; k < LoadingScene::kSheetCount; ++k) {
        const char* sheet = LoadingScene::sheetName(k);
        Texture* texture = TextureCache::instance().addImage(std::string(sheet) + ".png");
        if (texture) SpriteFrameCache::instance().addSpriteFramesWithFile(std::string(sheet) + ".plist", texture);
    }
}

BenchEnvironment::~BenchEnvironment() {
    // The engine goes first, while the renderer and folder it uses still exist and the silent sink
    // still catches its shutdown messages.
    engine_.reset();
    Log::setSink(nullptr);
}

void BenchEnvironment::setDrawing(bool drawing) { Director::instance().setRenderer(drawing ? &renderer_ : nullptr); }

void BenchEnvironment::stepFrame() {
    // The clock moves before the loop runs, so the frame already sees the new time.
    Clock::advance(1.0 / 60.0);
    Director::instance().mainLoop();
}

void BenchEnvironment::writeFile(const std::string& relativePath, const std::string& contents) const {
    const std::string path = tempDir_.file(relativePath);
    const size_t slash = path.rfind('/');
    // An output stream does not create folders, so the part of the path before the last slash is
    // made first.
    FileUtils::makeDirectories(path.substr(0, slash));
    std::ofstream out(path, std::ios::binary);
    out << contents;
}

std::string BenchEnvironment::levelInfo(int levelNumber) {
    std::string info;
    XmlUtil::LevelInfoStr(levelNumber, info);
    return info;
}

}  // namespace bench
