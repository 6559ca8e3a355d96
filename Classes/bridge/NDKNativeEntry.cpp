#include "bridge/NDKNativeEntry.h"

#include <jansson.h>

#include <cstdio>
#include <string>

#include "app/LogTexts.h"
#include "bridge/NDKHelper.h"
#include "engine/java/JavaString.h"
#include "engine/java/PlatformLog.h"

namespace {}  // namespace

extern "C" JNIEXPORT void JNICALL Java_com_easyndk_classes_AndroidNDKHelper_CPPNativeCallHandler(JNIEnv* env,
                                                                                                 jobject /*thiz*/,
                                                                                                 jstring json) {
    // Standard UTF-8 from the string's UTF-16 (a null String reads as the empty text, and is then
    // reported as unparsable). The text keeps its length: a \u0000 escape in it is a character
    // like any other.
    const std::string text = engine::JavaString::toUtf8(env, json);

    json_error_t error;
    json_t* root = json_loadb(text.data(), text.size(), JSON_ALLOW_NUL, &error);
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
