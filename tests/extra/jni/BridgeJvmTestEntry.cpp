// Native entries for the Java driver of the real-JVM bridge test: a screen carrying the reporting
// mixin, made and driven from Java, that remembers every purchase answer it got.
#include <jansson.h>
#include <jni.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/java/JavaString.h"
#include "social/QuorvelUtil.h"

namespace {

class JvmTestScreen : public QuorvelUtil {
public:
    void getBuyResult(int sku, int resultCode) override {
        results.push_back(sku);
        results.push_back(resultCode);
    }
    void FbUserCallBack(const std::string& text) override { lastAnswer = text; }
    static std::vector<jint> results;  // (sku, resultCode) pairs, kept after the screen is gone
    static std::string lastAnswer;     // the whole text of the last "FbUserCallBack" answer
};
std::vector<jint> JvmTestScreen::results;
std::string JvmTestScreen::lastAnswer;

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

// The last "FbUserCallBack" text, handed back to Java as the game holds it.
JNIEXPORT jstring JNICALL Java_quorvel_jnitest_BridgeDriver_lastAnswer(JNIEnv* env, jclass) {
    return engine::JavaString::fromUtf8(env, JvmTestScreen::lastAnswer);
}

// The "name" of the last answer's parameters as the game reads it (UTF-8, NUL bytes included).
JNIEXPORT jstring JNICALL Java_quorvel_jnitest_BridgeDriver_lastAnswerName(JNIEnv* env, jclass) {
    const std::string& text = JvmTestScreen::lastAnswer;
    json_t* root = json_loadb(text.data(), text.size(), JSON_ALLOW_NUL, nullptr);
    json_t* name = json_object_get(json_object_get(root, "calling_method_params"), "name");
    const std::string value =
        json_is_string(name) ? std::string(json_string_value(name), json_string_length(name)) : "";
    json_decref(root);
    return engine::JavaString::fromUtf8(env, value);
}

// A Java string into the game's UTF-8 and back.
JNIEXPORT jstring JNICALL Java_quorvel_jnitest_BridgeDriver_roundTrip(JNIEnv* env, jclass, jstring text) {
    return engine::JavaString::fromUtf8(env, engine::JavaString::toUtf8(env, text));
}

// The UTF-8 bytes the game holds for a Java string.
JNIEXPORT jbyteArray JNICALL Java_quorvel_jnitest_BridgeDriver_utf8Of(JNIEnv* env, jclass, jstring text) {
    const std::string bytes = engine::JavaString::toUtf8(env, text);
    jbyteArray out = env->NewByteArray(static_cast<jsize>(bytes.size()));
    if (out && !bytes.empty())
        env->SetByteArrayRegion(out, 0, static_cast<jsize>(bytes.size()), reinterpret_cast<const jbyte*>(bytes.data()));
    return out;
}

JNIEXPORT jintArray JNICALL Java_quorvel_jnitest_BridgeDriver_buyResults(JNIEnv* env, jclass) {
    const auto& r = JvmTestScreen::results;
    jintArray out = env->NewIntArray(static_cast<jsize>(r.size()));
    if (out && !r.empty()) env->SetIntArrayRegion(out, 0, static_cast<jsize>(r.size()), r.data());
    return out;
}

}  // extern "C"
