#include "BenchEnvironment.h"

#include <fstream>
#include <memory>

#include "app/LoadingScene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/io/SettingsStore.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/View.h"
#include "level/XmlUtil.h"
#include "support/GameFixture.h"

using namespace engine;

namespace bench {

BenchEnvironment::BenchEnvironment() {
    Log::setSink([](const std::string&) {});
    SettingsStore::instance().open(tempDir_.file("store.sqlite"));
    Clock::setFixed(testing_support::GameFixture::startTime());
    Random::lockSeed(false);
    Random::seed(12345);
    Random::lockSeed(true);
    AudioEngine::setBackend(std::make_unique<RecordingAudio>());
    FileUtils::instance().setSearchPaths(
        {tempDir_.path(), QUORVEL_RESOURCES_DIR, std::string(QUORVEL_SOURCE_DIR) + "/Resources"});

    Director& d = Director::instance();
    d.reset();
    d.setView(View::createWithFrameSize("bench", Size(800, 1280)));
    d.setDesignResolutionSize(800, 1280, ResolutionPolicy::Cover);
    d.setRenderer(&renderer_);
    d.startAnimation();
    // The sheets the loading scene loads; frames missing from them would only log, but drawing a
    // found frame is part of what a frame costs.
    for (int k = 0; k < LoadingScene::kSheetCount; ++k) {
        const char* sheet = LoadingScene::sheetName(k);
        Texture* texture = TextureCache::instance().addImage(std::string(sheet) + ".png");
        if (texture) SpriteFrameCache::instance().addSpriteFramesWithFile(std::string(sheet) + ".plist", texture);
    }
}

BenchEnvironment::~BenchEnvironment() {
    Director& d = Director::instance();
    d.reset();
    d.setRenderer(nullptr);
    d.setView(nullptr);
    AutoreleasePool::instance().drain();
    AudioEngine::setBackend(nullptr);
    SettingsStore::instance().close();
    Random::lockSeed(false);
    Clock::useSystem();
    Log::setSink(nullptr);
}

void BenchEnvironment::setDrawing(bool drawing) { Director::instance().setRenderer(drawing ? &renderer_ : nullptr); }

void BenchEnvironment::stepFrame() {
    Clock::advance(1.0 / 60.0);
    Director::instance().mainLoop();
}

void BenchEnvironment::writeFile(const std::string& relativePath, const std::string& contents) const {
    const std::string path = tempDir_.file(relativePath);
    const size_t slash = path.rfind('/');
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
