#include "bridge/NDKNativeEntry.h"

#include <jansson.h>

#include <cstdio>
#include <string>

#include "app/LogTexts.h"
#include "bridge/NDKHelper.h"
#include "engine/java/PlatformLog.h"

namespace {

std::string toNativeString(JNIEnv* env, jstring json) {
    // A null String from Java reads as the empty text (and is then reported as unparsable).
    if (!env || !json) return std::string();
    const char* chars = env->GetStringUTFChars(json, nullptr);
    if (!chars) return std::string();
    std::string text(chars);
    env->ReleaseStringUTFChars(json, chars);
    return text;
}
}  // namespace

extern "C" JNIEXPORT void JNICALL Java_com_easyndk_classes_AndroidNDKHelper_CPPNativeCallHandler(JNIEnv* env,
                                                                                                 jobject /*thiz*/,
                                                                                                 jstring json) {
    const std::string text = toNativeString(env, json);

    json_error_t error;
    json_t* root = json_loads(text.c_str(), 0, &error);
    if (!root) {
        std::fprintf(stderr, "error: on line %d: %s\n", error.line, error.text);
        return;
    }

    // Absent members (or a root that is not an object) come back as null. The callbacks read
    // "calling_method_params" out of the whole text themselves.
    json_t* group = json_object_get(root, "to_group");
    json_t* method = json_object_get(root, "calling_method_name");

    NDKHelper::HandleMessageNew(group, method, text);
    engine::PlatformLog::debug(LogTexts::kNativeEntryTag, LogTexts::kNativeEntryData);
    json_decref(root);
}
