/*
 * Plays the Java half of the message bridge in both directions. What the game sends through the
 * registered static method is parsed and appended to sent_, where tests read it. Replies go the
 * other way, through the native entry point, either at once or a frame later by way of the
 * scheduler. The registered method and the queued replies both hold this object's pointer, so the
 * destructor withdraws them.
 */
#include "support/FakeJavaSide.h"

#include <gtest/gtest.h>
#include <jansson.h>

#include <cstdlib>

#include "bridge/NDKNativeEntry.h"
#include "engine/java/JavaStandIn.h"
#include "engine/java/JavaString.h"
#include "engine/scene/Director.h"
#include "engine/schedule/Scheduler.h"

namespace testing_support {

namespace {
const char* const kJavaClass = "com/easyndk/classes/AndroidNDKHelper";
const char* const kJavaMethod = "RecieveCppMessage";
const char* const kJavaSignature = "(Ljava/lang/String;)V";

FakeJavaSide::Message takeApart(const std::string& text) {
    FakeJavaSide::Message m;
    m.text = text;
    json_t* root = json_loads(text.c_str(), 0, nullptr);
    // Text that is not a JSON object keeps parsed false, with the raw text still there to inspect.
    // json_decref() accepts null.
    if (!json_is_object(root)) {
        json_decref(root);
        return m;
    }
    m.parsed = true;
    // json_object_get() lends its result, so only root is released at the end.
    const json_t* name = json_object_get(root, "calling_method_name");
    if (json_is_string(name)) m.methodName = json_string_value(name);
    const json_t* params = json_object_get(root, "calling_method_params");
    m.hasParams = params != nullptr;
    if (json_is_object(params)) {
        const char* key;
        json_t* value;
        json_object_foreach(const_cast<json_t*>(params), key, value) {
            if (json_is_string(value)) {
                m.params[key] = std::string(json_string_value(value), json_string_length(value));
            } else {
                // Other values are kept as compact JSON, so the number 3 becomes "3". The dumped
                // text is heap memory that must be freed here.
                char* dumped = json_dumps(value, JSON_COMPACT | JSON_ENCODE_ANY);
                m.params[key] = dumped ? dumped : "";
                std::free(dumped);
            }
        }
    }
    json_decref(root);
    return m;
}
}  // namespace

std::string FakeJavaSide::Message::param(const std::string& key) const {
    auto it = params.find(key);
    // A missing key and an empty value look the same to the caller.
    return it == params.end() ? std::string() : it->second;
}

FakeJavaSide::FakeJavaSide() {
    engine::JavaStandIn::instance().registerStaticMethod(
        kJavaClass, kJavaMethod, kJavaSignature, [this](const std::string& text) { sent_.push_back(takeApart(text)); });
}

FakeJavaSide::~FakeJavaSide() {
    engine::JavaStandIn::instance().unregisterStaticMethod(kJavaClass, kJavaMethod, kJavaSignature);
    engine::Director::instance().getScheduler().unscheduleAllForTarget(this);
}

const FakeJavaSide::Message& FakeJavaSide::last() const {
    static const Message none;
    // Fails the test but lets it run on with an empty message.
    EXPECT_FALSE(sent_.empty()) << "the game sent nothing to the Java side";
    return sent_.empty() ? none : sent_.back();
}

void FakeJavaSide::deliver(const std::string& text) {
    JNIEnv* env = engine::JavaStandIn::instance().env();
    jstring json = engine::JavaString::fromUtf8(env, text);
    Java_com_easyndk_classes_AndroidNDKHelper_CPPNativeCallHandler(env, nullptr, json);
    env->DeleteLocalRef(json);
}

void FakeJavaSide::deliverNextFrame(const std::string& text) {
    ++pending_;
    engine::Director::instance().getScheduler().schedule(
        [this, text](float) {
            --pending_;
            // Runs once, after a delay of one frame. The running number gives each reply its own
            // key, so several can wait together.
            deliver(text);
        },
        this, 0.0f, 0, engine::Scheduler::kFrameSeconds, false, "FakeJavaSide.answer." + std::to_string(++queued_));
}

std::string FakeJavaSide::answer(const std::string& group, const std::string& method, const std::string& paramsJson) {
    // Nothing is escaped: both names must be free of quotes, and paramsJson must already be valid
    // JSON.
    std::string text = "{\"to_group\":\"" + group + "\",\"calling_method_name\":\"" + method + "\"";
    if (!paramsJson.empty()) text += ",\"calling_method_params\":" + paramsJson;
    return text + "}";
}

}  // namespace testing_support
