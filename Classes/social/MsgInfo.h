// MsgInfo.h -- one friend request received through Facebook; its rid identifies it.
#pragma once

#include <string>

#include "engine/base/Ref.h"

class MsgInfo : public engine::Ref {
public:
    // Handed to the autorelease pool; the message list keeps its own reference.
    static MsgInfo* create(std::string uid, std::string uname, std::string action, std::string heart, std::string rid);

    const std::string& getUid() const { return uid_; }
    const std::string& getUname() const { return uname_; }
    const std::string& getAction() const { return action_; }
    const std::string& getHeart() const { return heart_; }
    const std::string& getRid() const { return rid_; }

private:
    MsgInfo() = default;

    std::string uid_;     // sender's user id
    std::string uname_;   // sender's name
    std::string action_;  // kind of request, as the Java side sends it
    std::string heart_;   // the request's heart value, as text
    std::string rid_;     // request id
};
