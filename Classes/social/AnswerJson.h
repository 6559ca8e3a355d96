// AnswerJson.h -- reading the Java side's JSON answers inside the bridge callbacks.
// Every accessor checks the type first: an answer with a member of the wrong type reads as
// "missing", never as garbage.
#pragma once

#include <rapidjson/document.h>

#include <string>

namespace AnswerJson {

// Parses the whole answer text. On a parse error logs "GetParseError %s\n" with the parser's
// error text and returns false.
bool parse(const std::string& text, rapidjson::Document& document);

// The object member `key` of `value`, or null when value is not an object or the member is
// missing or not an object.
const rapidjson::Value* objectMember(const rapidjson::Value& value, const char* key);
// "calling_method_params" -> `key`, both objects, or null.
const rapidjson::Value* paramsObject(const rapidjson::Document& document, const char* key);

bool hasMember(const rapidjson::Value& object, const char* key);
bool readInt(const rapidjson::Value& object, const char* key, int& out);
bool readString(const rapidjson::Value& object, const char* key, std::string& out);
// The string member, or the empty text when it is missing or not a string.
std::string stringOrEmpty(const rapidjson::Value& object, const char* key);

}  // namespace AnswerJson
