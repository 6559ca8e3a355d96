// NDKHelper.h -- the bridge's registry of named callbacks and the dispatch of incoming answers.
// Used by the screens' reporting mixin; everything runs on the engine's main thread (no locks).
#pragma once

#include <jansson.h>

#include <string>
#include <vector>

#include "bridge/NDKCallbackNode.h"

class NDKHelper {
public:
    // Every registration of the process, oldest first. Duplicates are allowed; dispatch uses the
    // earliest. Emptied when the engine context ends.
    static std::vector<NDKCallbackNode> selectorList;

    static void AddSelector(const std::string& groupName, const std::string& name, NDKCallback callback);
    // Removes every registration of the group and keeps the others in their order.
    static void RemoveSelectorsInGroup(const std::string& groupName);
    // groupValue and methodValue are the incoming "to_group" and "calling_method_name" (either
    // may be null); text is the whole incoming JSON text. Calls at most one callback.
    static void HandleMessageNew(const json_t* groupValue, const json_t* methodValue, std::string text);

    NDKHelper() = delete;
};

void AddSelector(const std::string& groupName, const std::string& name, NDKCallback callback);
void RemoveSelector(const std::string& groupName);
