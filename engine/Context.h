// engine/Context.h -- the engine's whole state as one object, for programs, tests and benchmarks.
#pragma once

#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/base/ClockSource.h"
#include "engine/base/RandomSource.h"

namespace engine {

class ArmatureDataManager;
class AutoreleasePool;
class Director;
class FileUtils;
class JavaStandIn;
class SettingsStore;
class SpriteFrameCache;
class TextureCache;

// Everything the engine keeps between calls: the director (with its scheduler, actions and
// input), the autorelease pool, the file search path, the settings store, the texture,
// sprite-frame and armature caches, the stand-in for the Java side, and the host's seams: the
// random numbers, the clock and the audio backend; also state that the game keeps for as long as
// the engine runs (state<T>()).
//
// A Context is its own RAII helper: making one makes it the current context, and destroying it
// takes the whole engine down in order (scenes first, then the game's state, then the caches and
// the store) and makes the previous one current again. main(), the test fixture and the
// benchmark environment each make one; two tests never share one. The old accessors
// (Director::instance(), SettingsStore::instance(), ...) are thin ways to the current context.
// Code that runs without one (a fuzz target, a library loaded into a JVM) gets a context made on
// first use that lives until the process ends.
class Context {
public:
    struct Options {
        std::string storePath;                 // the settings store's file; empty: left closed
        std::vector<std::string> searchPaths;  // where relative file names are found
        // The host's seams, the context's own: they start as given here and end with it.
        std::time_t fixedClock = 0;           // non-zero: the clock stands at this local moment; else the system's
        long seed = -1;                       // >= 0: random numbers from this seed, locked; else srand48 (0)'s start
        std::unique_ptr<AudioBackend> audio;  // null: silent
    };

    Context();
    explicit Context(Options options);
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    static Context& current();

    Director& director() { return *director_; }
    AutoreleasePool& autoreleasePool() { return *pool_; }
    FileUtils& fileUtils() { return *fileUtils_; }
    SettingsStore& settingsStore() { return *settingsStore_; }
    TextureCache& textureCache() { return *textureCache_; }
    SpriteFrameCache& spriteFrameCache() { return *spriteFrameCache_; }
    ArmatureDataManager& armatureData() { return *armatureData_; }
    RandomSource& random() { return random_; }
    ClockSource& clock() { return clock_; }
    AudioBackend& audio() { return *audio_; }
    // Takes ownership; null installs the silent backend.
    void setAudio(std::unique_ptr<AudioBackend> backend);
#ifndef QUORVEL_REAL_JNI
    JavaStandIn& javaStandIn() { return *javaStandIn_; }
#endif

    // State of the game's that lasts as long as the context: made (default-constructed) on first
    // use, destroyed with the context after its scenes and before the engine's own objects, the
    // last made first. A test that makes a fresh context so gets fresh game state too.
    template <typename T> T& state() {
        const std::type_index type(typeid(T));
        for (auto& s : states_)
            if (s.type == type) return *static_cast<T*>(s.object.get());
        states_.push_back(State{type, Owned(new T(), [](void* p) { delete static_cast<T*>(p); })});
        return *static_cast<T*>(states_.back().object.get());
    }

private:
    using Owned = std::unique_ptr<void, void (*)(void*)>;
    struct State {
        std::type_index type;
        Owned object;
    };

    void applySeams();
    void destroyStates();

    Options options_;
    Context* previous_ = nullptr;
    RandomSource random_;
    ClockSource clock_;
    std::unique_ptr<AudioBackend> audio_;  // never null
    // Declared in the order they are made; the destructor takes them down in its own order.
    std::unique_ptr<AutoreleasePool> pool_;
    std::unique_ptr<FileUtils> fileUtils_;
    std::unique_ptr<SettingsStore> settingsStore_;
    std::unique_ptr<TextureCache> textureCache_;
    std::unique_ptr<SpriteFrameCache> spriteFrameCache_;
    std::unique_ptr<ArmatureDataManager> armatureData_;
#ifndef QUORVEL_REAL_JNI
    std::unique_ptr<JavaStandIn> javaStandIn_;
#endif
    std::unique_ptr<Director> director_;
    std::vector<State> states_;
};

}  // namespace engine
