// NDKOutgoing.h -- messages from the game to the app's Java side.
// Each message is one compact, ASCII-only JSON object handed to the Java method
// "RecieveCppMessage" of "com/easyndk/classes/AndroidNDKHelper".
#pragma once

#include <jansson.h>

#include <string>

#include "engine/base/Value.h"

// Sends {"calling_method_name": methodName, "calling_method_params": <params>}; a params value
// that is None (or converts to nothing) leaves "calling_method_params" out. An empty method name
// sends nothing. Dropped silently when the Java side is not there.
void SendMessageWithParams(const std::string& methodName, const engine::Value& params);

// Dictionary -> object, array -> array, string -> string; anything else, and a string that is not
// valid UTF-8, converts to nothing (null), and its key or element is left out. The caller owns
// the result (json_decref).
json_t* GetJsonFromObject(const engine::Value& value);

// The "userActions" message. toBeCalled and info are left out when they are None.
void sendUserActions(const engine::Value& group, const engine::Value& eventcode,
                     const engine::Value& toBeCalled = engine::Value(), const engine::Value& info = engine::Value());
