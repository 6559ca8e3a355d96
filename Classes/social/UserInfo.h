// UserInfo.h -- a Facebook profile as the Java side reports it.
#pragma once

#include <string>

#include "engine/base/Ref.h"

class UserInfo : public engine::Ref {
public:
    // An empty, unfilled profile, handed to the autorelease pool.
    static UserInfo* create();
    static UserInfo* create(std::string userId, std::string userName, std::string picturePath);

    const std::string& getUserId() const { return userId_; }
    void setUserId(std::string id) { userId_ = std::move(id); }
    const std::string& getUserName() const { return userName_; }
    void setUserName(std::string name) { userName_ = std::move(name); }
    // As sent by the Java side; the module does not load it.
    const std::string& getPicturePath() const { return picturePath_; }
    void setPicturePath(std::string path) { picturePath_ = std::move(path); }
    bool isFilled() const { return filled_; }
    void setFilled(bool filled) { filled_ = filled; }

private:
    UserInfo() = default;

    std::string userId_;
    std::string userName_;
    std::string picturePath_;
    bool filled_ = false;  // true once the user callback has filled it
};
