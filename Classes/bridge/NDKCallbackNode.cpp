/*
 * Builds one registration by moving its callback and strings into place.
 */
#include "bridge/NDKCallbackNode.h"

#include <utility>

NDKCallbackNode::NDKCallbackNode(NDKCallback callback, std::string name, std::string groupName)
    : callback_(std::move(callback)), name_(std::move(name)), groupName_(std::move(groupName)) {}
