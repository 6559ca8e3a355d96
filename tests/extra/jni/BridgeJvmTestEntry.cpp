// Native entries for the Java driver of the real-JVM bridge test: a screen carrying the reporting
// mixin, made and driven from Java, that remembers every purchase answer it got.
#include <jni.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "social/QuorvelUtil.h"

namespace {

class JvmTestScreen : public QuorvelUtil {
public:
    void getBuyResult(int sku, int resultCode) override {
        results.push_back(sku);
        results.push_back(resultCode);
    }
    static std::vector<jint> results;  // (sku, resultCode) pairs, kept after the screen is gone
};
std::vector<jint> JvmTestScreen::results;

std::unique_ptr<JvmTestScreen> g_screen;

std::string bytesToString(JNIEnv* env, jbyteArray bytes) {
    if (!bytes) return std::string();
    const jsize length = env->GetArrayLength(bytes);
    std::string text(static_cast<std::size_t>(length), '\0');
    env->GetByteArrayRegion(bytes, 0, length, reinterpret_cast<jbyte*>(&text[0]));
    return text;
}

}  // namespace

extern "C" {

JNIEXPORT jstring JNICALL Java_quorvel_jnitest_BridgeDriver_createScreen(JNIEnv* env, jclass) {
    engine::Log::setSink([](const std::string&) {});  // the driver prints what matters
    g_screen = std::make_unique<JvmTestScreen>();
    return env->NewStringUTF(g_screen->getGroupName().c_str());
}

JNIEXPORT void JNICALL Java_quorvel_jnitest_BridgeDriver_destroyScreen(JNIEnv*, jclass) { g_screen.reset(); }

JNIEXPORT void JNICALL Java_quorvel_jnitest_BridgeDriver_buy(JNIEnv*, jclass, jint pack) {
    if (g_screen) g_screen->addBuyEvent(engine::Value(static_cast<int>(pack)));
}

// info arrives as UTF-8 bytes: the game's own texts are UTF-8, not Java's modified UTF-8.
JNIEXPORT void JNICALL Java_quorvel_jnitest_BridgeDriver_report(JNIEnv* env, jclass, jint action, jbyteArray info) {
    if (g_screen) g_screen->addAdEvent(static_cast<USER_ACTION>(action), bytesToString(env, info));
}

JNIEXPORT jintArray JNICALL Java_quorvel_jnitest_BridgeDriver_buyResults(JNIEnv* env, jclass) {
    const auto& r = JvmTestScreen::results;
    jintArray out = env->NewIntArray(static_cast<jsize>(r.size()));
    if (out && !r.empty()) env->SetIntArrayRegion(out, 0, static_cast<jsize>(r.size()), r.data());
    return out;
}

}  // extern "C"
