// NDKCallbackNode.h -- one registration of the bridge: a callback answering to a group and a name.
#pragma once

#include <functional>
#include <string>

// The callback receives the whole incoming JSON text, not only its parameters.
using NDKCallback = std::function<void(std::string)>;

class NDKCallbackNode {
public:
    NDKCallbackNode(NDKCallback callback, std::string name, std::string groupName);

    const NDKCallback& getCallback() const { return callback_; }
    const std::string& getName() const { return name_; }
    const std::string& getGroupName() const { return groupName_; }

private:
    NDKCallback callback_;
    std::string name_;       // matched against "calling_method_name"
    std::string groupName_;  // matched against "to_group"
};
