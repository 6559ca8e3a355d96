/*
 * Builds profiles as autoreleased objects, so a caller that keeps one beyond the pool's drain must
 * retain it.
 */
#include "social/UserInfo.h"

#include <utility>

UserInfo* UserInfo::create() {
    auto* info = new UserInfo();
    info->autorelease();
    return info;
}

// filled_ stays false here even with all three texts given; only setFilled changes it.
UserInfo* UserInfo::create(std::string userId, std::string userName, std::string picturePath) {
    UserInfo* info = create();
    info->userId_ = std::move(userId);
    info->userName_ = std::move(userName);
    info->picturePath_ = std::move(picturePath);
    return info;
}
