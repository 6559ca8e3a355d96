// Fuzzes the bridge's exported entry with whatever text the Java side might send, while a screen
// with all six answer callbacks is registered (as group_1, the first screen of the process).
#include <cstddef>
#include <cstdint>
#include <string>

#include "bridge/NDKNativeEntry.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/io/SettingsStore.h"
#include "engine/java/JavaStandIn.h"
#include "engine/java/JavaString.h"
#include "social/FaceBookUtil.h"
#include "social/QuorvelUtil.h"

namespace {
struct FuzzScreen : QuorvelUtil {};

FuzzScreen& screen() {
    static FuzzScreen* s = [] {
        engine::Log::setSink([](const std::string&) {});
        engine::SettingsStore::instance().open(":memory:");
        return new FuzzScreen();
    }();
    return *s;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    screen();
    JNIEnv* env = engine::JavaStandIn::instance().env();
    // A Java string cannot hold a raw NUL in its UTF-8 form; the stand-in stops there as well.
    jstring json = engine::JavaString::fromUtf8(env, std::string(reinterpret_cast<const char*>(data), size));
    Java_com_easyndk_classes_AndroidNDKHelper_CPPNativeCallHandler(env, nullptr, json);
    env->DeleteLocalRef(json);
    // The request list only grows in the game; keep each run independent of the ones before.
    FaceBookUtil::getInstance()->setMsgLsit({});
    engine::AutoreleasePool::instance().drain();
    return 0;
}
