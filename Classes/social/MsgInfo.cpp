/*
 * Builds a request from five texts, moved in rather than copied; with no setters, its fields are
 * filled only here.
 */
#include "social/MsgInfo.h"

#include <utility>

MsgInfo* MsgInfo::create(std::string uid, std::string uname, std::string action, std::string heart, std::string rid) {
    auto* msg = new MsgInfo();
    msg->uid_ = std::move(uid);
    msg->uname_ = std::move(uname);
    msg->action_ = std::move(action);
    msg->heart_ = std::move(heart);
    msg->rid_ = std::move(rid);
    msg->autorelease();
    return msg;
}
