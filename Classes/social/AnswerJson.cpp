/*
 * Reads JSON answers without tripping RapidJSON's assertions, which fire when a member is looked
 * up on a value that is not an object. Callers run parse() first and then pick members out of the
 * document; the pointers returned lead into that document, so it must outlive them.
 */
#include "social/AnswerJson.h"

#include <rapidjson/error/en.h>

#include "app/LogTexts.h"
#include "engine/base/Log.h"

namespace AnswerJson {

bool parse(const std::string& text, rapidjson::Document& document) {
    // Iterative: a deeply nested answer cannot exhaust the stack.
    document.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    if (document.HasParseError()) {
        engine::log(LogTexts::kParseError, rapidjson::GetParseError_En(document.GetParseError()));
        return false;
    }
    return true;
}

const rapidjson::Value* objectMember(const rapidjson::Value& value, const char* key) {
    if (!value.IsObject()) return nullptr;
    auto it = value.FindMember(key);
    if (it == value.MemberEnd() || !it->value.IsObject()) return nullptr;
    return &it->value;
}

const rapidjson::Value* paramsObject(const rapidjson::Document& document, const char* key) {
    const rapidjson::Value* params = objectMember(document, "calling_method_params");
    return params ? objectMember(*params, key) : nullptr;
}

// Tells only that the member is present: one holding null or a value of another type counts too.
bool hasMember(const rapidjson::Value& object, const char* key) { return object.IsObject() && object.HasMember(key); }

bool readInt(const rapidjson::Value& object, const char* key, int& out) {
    if (!object.IsObject()) return false;
    auto it = object.FindMember(key);
    if (it == object.MemberEnd() || !it->value.IsInt()) return false;
    out = it->value.GetInt();
    return true;
}

bool readString(const rapidjson::Value& object, const char* key, std::string& out) {
    if (!object.IsObject()) return false;
    auto it = object.FindMember(key);
    if (it == object.MemberEnd() || !it->value.IsString()) return false;
    out.assign(it->value.GetString(), it->value.GetStringLength());
    return true;
}

std::string stringOrEmpty(const rapidjson::Value& object, const char* key) {
    std::string out;
    readString(object, key, out);
    return out;
}

}  // namespace AnswerJson
