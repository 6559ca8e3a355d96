#include "engine/Context.h"

#include "engine/audio/SilentAudio.h"
#include "engine/base/Assert.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/io/FileUtils.h"
#include "engine/io/SettingsStore.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ArmatureDataManager.h"
#include "engine/scene/Director.h"
#ifndef QUORVEL_REAL_JNI
#include "engine/java/JavaStandIn.h"
#endif

namespace engine {

namespace {
Context* g_current = nullptr;
}  // namespace

Context::Context() : Context(Options()) {}

Context::Context(Options options)
    : options_(std::move(options)),
      previous_(g_current),
      pool_(std::make_unique<AutoreleasePool>()),
      fileUtils_(std::make_unique<FileUtils>()),
      settingsStore_(new SettingsStore()),
      textureCache_(new TextureCache()),
      spriteFrameCache_(new SpriteFrameCache()),
      armatureData_(new ArmatureDataManager()),
#ifndef QUORVEL_REAL_JNI
      javaStandIn_(new JavaStandIn()),
#endif
      director_(new Director()) {
    g_current = this;
    if (!options_.searchPaths.empty()) fileUtils_->setSearchPaths(options_.searchPaths);
    if (!options_.storePath.empty()) settingsStore_->open(options_.storePath);
    applySeams();
}

Context::~Context() {
    QUORVEL_ASSERT(g_current == this,
                   "engine contexts must end in the reverse order they were made; destroy the "
                   "newer context first");
    // This context stays current during the teardown: the screens' and nodes' destructors reach
    // the engine through the accessors.
    director_->reset();  // every scene leaves and is freed; listeners, actions and timers go with it
    destroyStates();
    // What the caches and the Java stand-in hold (a background load's completion, say) may keep a
    // node alive, and a node's destructor needs the director: they go before it.
    textureCache_.reset();  // waits for a background load still under way
    spriteFrameCache_.reset();
    armatureData_.reset();
#ifndef QUORVEL_REAL_JNI
    javaStandIn_.reset();
#endif
    pool_->drain();
    director_->reset();
    director_.reset();
    settingsStore_.reset();  // closes the file
    fileUtils_.reset();
    pool_->drain();
    audio_.reset(new SilentAudio());  // closes the backend's device while this context is current
    g_current = previous_;
}

Context& Context::current() {
    if (!g_current) {
        static Context* const madeOnFirstUse = new Context();  // current from now on; never destroyed
        g_current = madeOnFirstUse;
    }
    return *g_current;
}

void Context::destroyStates() {
    while (!states_.empty()) {
        // Taken off the list first: a destructor may ask for state of its own.
        Owned last = std::move(states_.back().object);
        states_.pop_back();
        last.reset();
    }
}

void Context::applySeams() {
    if (options_.fixedClock != 0) clock_.setFixedMicros(static_cast<long long>(options_.fixedClock) * 1000000);
    if (options_.seed >= 0) {
        random_.seed(options_.seed);
        random_.lockSeed(true);
    }
    setAudio(std::move(options_.audio));
}

void Context::setAudio(std::unique_ptr<AudioBackend> backend) {
    audio_ = backend ? std::move(backend) : std::make_unique<SilentAudio>();
}

// ---- the old accessors: thin ways to the current context ----------------------------------

Director& Director::instance() { return Context::current().director(); }
AutoreleasePool& AutoreleasePool::instance() { return Context::current().autoreleasePool(); }
FileUtils& FileUtils::instance() { return Context::current().fileUtils(); }
SettingsStore& SettingsStore::instance() { return Context::current().settingsStore(); }
TextureCache& TextureCache::instance() { return Context::current().textureCache(); }
SpriteFrameCache& SpriteFrameCache::instance() { return Context::current().spriteFrameCache(); }
ArmatureDataManager& ArmatureDataManager::instance() { return Context::current().armatureData(); }
#ifndef QUORVEL_REAL_JNI
JavaStandIn& JavaStandIn::instance() { return Context::current().javaStandIn(); }
#endif

}  // namespace engine
