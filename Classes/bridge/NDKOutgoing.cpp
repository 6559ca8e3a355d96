/*
 * Turns engine values into a JSON message and passes its text to a static Java method.
 * sendUserActions gathers the parameters, SendMessageWithParams wraps them with the method name
 * and makes the JNI call, and GetJsonFromObject does the recursive conversion.
 */
#include "bridge/NDKOutgoing.h"

#include <cstdlib>

#include "engine/java/JavaString.h"
#include "engine/java/JniHelper.h"

namespace {
const char* const kJavaClass = "com/easyndk/classes/AndroidNDKHelper";
const char* const kJavaMethod = "RecieveCppMessage";
const char* const kJavaSignature = "(Ljava/lang/String;)V";
}  // namespace

json_t* GetJsonFromObject(const engine::Value& value) {
    switch (value.type()) {
        case engine::Value::Type::Dictionary: {
            // An empty dictionary, or one whose elements all convert to nothing, still yields {}
            // and not null, so "calling_method_params" is then sent.
            json_t* object = json_object();
            for (const auto& [key, element] : value.asDictionary()) {
                json_t* converted = GetJsonFromObject(element);
                // setn_new takes the reference even when it fails (a key that is not UTF-8).
                if (converted) json_object_setn_new(object, key.data(), key.size(), converted);
            }
            return object;
        }
        case engine::Value::Type::Array: {
            json_t* array = json_array();
            for (const engine::Value& element : value.asArray()) {
                json_t* converted = GetJsonFromObject(element);
                if (converted) json_array_append_new(array, converted);
            }
            return array;
        }
        case engine::Value::Type::String: {
            const std::string text = value.asString();
            return json_stringn(text.data(), text.size());  // null when not valid UTF-8
        }
        default:
            return nullptr;
    }
}

void SendMessageWithParams(const std::string& methodName, const engine::Value& params) {
    if (methodName.empty()) return;

    // Made before the message object, so the early return has nothing to release.
    json_t* name = json_stringn(methodName.data(), methodName.size());
    if (!name) return;  // not valid UTF-8: no message the Java side could route
    json_t* message = json_object();
    json_object_set_new(message, "calling_method_name", name);
    if (!params.isNull()) {
        json_t* converted = GetJsonFromObject(params);
        if (converted) json_object_set_new(message, "calling_method_params", converted);
    }

    engine::JniMethodInfo info;
    if (engine::JniHelper::getStaticMethodInfo(info, kJavaClass, kJavaMethod, kJavaSignature)) {
        char* text = json_dumps(message, JSON_COMPACT | JSON_ENSURE_ASCII);
        if (text) {
            jstring javaText = engine::JavaString::fromUtf8(info.env, text);
            info.env->CallStaticVoidMethod(info.classID, info.methodID, javaText);
            // Local references last until control returns to Java, so they are released by hand to
            // keep repeated sends from piling them up.
            info.env->DeleteLocalRef(javaText);
            std::free(text);
        }
        info.env->DeleteLocalRef(info.classID);
    }
    // Also frees the name and the parameters, whose references the _new calls handed to the
    // message.
    json_decref(message);
}

void sendUserActions(const engine::Value& group, const engine::Value& eventcode, const engine::Value& toBeCalled,
                     const engine::Value& info) {
    engine::ValueMap params;
    // group and eventcode are entered without a None check; the conversion drops a None value
    // anyway.
    params["to_group"] = group;
    params["eventcode"] = eventcode;
    if (!toBeCalled.isNull()) params["to_be_called"] = toBeCalled;
    if (!info.isNull()) params["info"] = info;
    SendMessageWithParams("userActions", engine::Value(std::move(params)));
}
