#include "bridge/NDKHelper.h"

#include <algorithm>
#include <utility>

#include "app/LogTexts.h"
#include "engine/Context.h"
#include "engine/base/Log.h"

std::vector<NDKCallbackNode> NDKHelper::selectorList;

namespace {
// Empties the registry when the engine context that saw its registrations ends, so a test (or a
// later run in the same process) starts with none left over.
struct RegistryReset {
    ~RegistryReset() { NDKHelper::selectorList.clear(); }
};
}  // namespace

void NDKHelper::AddSelector(const std::string& groupName, const std::string& name, NDKCallback callback) {
    engine::log(LogTexts::kAddSelector, groupName.c_str(), name.c_str());
    engine::Context::current().state<RegistryReset>();
    selectorList.emplace_back(std::move(callback), name, groupName);
}

void NDKHelper::RemoveSelectorsInGroup(const std::string& groupName) {
    engine::log(LogTexts::kRemoveGroupBegin);
    engine::log(LogTexts::kRemoveGroupName, groupName.c_str());
    engine::log(LogTexts::kRemoveGroupSize, static_cast<int>(selectorList.size()));
    selectorList.erase(std::remove_if(selectorList.begin(), selectorList.end(),
                                      [&](const NDKCallbackNode& node) { return node.getGroupName() == groupName; }),
                       selectorList.end());
    engine::log(LogTexts::kRemoveGroupLeft, static_cast<int>(selectorList.size()));
    engine::log(LogTexts::kRemoveGroupEnd);
}

void NDKHelper::HandleMessageNew(const json_t* groupValue, const json_t* methodValue, std::string text) {
    engine::log(LogTexts::kHandleMessage, text.c_str());
    if (!json_is_string(groupValue) || !json_is_string(methodValue)) return;

    // Compared with their lengths, so a name with an embedded NUL never matches a shorter one.
    const std::string groupName(json_string_value(groupValue), json_string_length(groupValue));
    const std::string methodName(json_string_value(methodValue), json_string_length(methodValue));
    engine::log(LogTexts::kHandleGroup, groupName.c_str());
    engine::log(LogTexts::kHandleMethod, methodName.c_str());

    for (const NDKCallbackNode& node : selectorList) {
        if (node.getGroupName() != groupName || node.getName() != methodName) continue;
        engine::log(LogTexts::kHandleBegin, text.c_str());
        // The callback may remove registrations, its own group included, which destroys `node`;
        // call a copy and touch the registry no more.
        NDKCallback callback = node.getCallback();
        if (callback) callback(text);
        return;
    }
}

void AddSelector(const std::string& groupName, const std::string& name, NDKCallback callback) {
    NDKHelper::AddSelector(groupName, name, std::move(callback));
}

void RemoveSelector(const std::string& groupName) { NDKHelper::RemoveSelectorsInGroup(groupName); }
