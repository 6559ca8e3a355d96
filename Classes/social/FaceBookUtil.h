// FaceBookUtil.h -- what the Java side has reported about Facebook: login, profile, requests.
// One instance for the engine context (the whole run of the game), filled only by the reporting
// mixin's Facebook callbacks. The request list survives restarts in the stored "loadMsg" text.
#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "social/MsgInfo.h"
#include "social/UserInfo.h"

class FaceBookUtil {
public:
    using MsgList = std::vector<engine::RefPtr<MsgInfo>>;
    using UserInfoList = std::vector<engine::RefPtr<UserInfo>>;

    // Made on first use (restoring the request list), destroyed with the engine context.
    static FaceBookUtil* getInstance();

    virtual ~FaceBookUtil();
    virtual bool getIsFbLogin() const { return isFbLogin_; }
    virtual void setIsFbLogin(bool loggedIn) { isFbLogin_ = loggedIn; }
    virtual int getFaceBookState() const { return faceBookState_; }
    virtual void setFaceBookState(int state) { faceBookState_ = state; }
    virtual UserInfo* getMyUserInfo() const { return myUserInfo_.get(); }
    // Keeps a reference to the new profile and drops the one to the previous profile.
    virtual void setMyUserInfo(UserInfo* info) { myUserInfo_ = info; }
    virtual const UserInfoList& getUserInfoGroup() const { return userInfoGroup_; }
    virtual void setUserInfoGroup(UserInfoList group) { userInfoGroup_ = std::move(group); }
    virtual const MsgList& getMsgLsit() const { return msgList_; }
    virtual void setMsgLsit(MsgList list) { msgList_ = std::move(list); }
    virtual bool getFaceBookEverLogin() const { return faceBookEverLogin_; }

    // The whole JSON text of an "FbMsgCallBack" answer; adds the requests it lists.
    void parseMsg(const std::string& text);
    // Appends the message unless one with the same rid is listed; saves after appending.
    void addLMsg(MsgInfo* msg);
    void saveStringMsg();
    // "rid|uid|uname|action|heart;" per message, in list order; no escaping.
    std::string getMsgCountInfoString() const;
    // Appends the messages of a stored-list text (no duplicate check, no save).
    void parseMsgCountInfoString(const std::string& text);
    void setFaceBookEverLogin(bool everLoggedIn);

protected:
    // Restores the request list and the ever-logged-in flag from the settings store.
    FaceBookUtil();

private:
    FaceBookUtil(const FaceBookUtil&) = delete;
    FaceBookUtil& operator=(const FaceBookUtil&) = delete;

    void loadMsg();

    bool isFbLogin_ = false;
    int faceBookState_ = 0;                // last "mState"; the user callback sets 1
    engine::RefPtr<UserInfo> myUserInfo_;  // owned; null until a profile arrives
    UserInfoList userInfoGroup_;           // nothing in the module fills it
    MsgList msgList_;                      // oldest first; only grows
    bool faceBookEverLogin_ = false;       // stored "FaceBookEverLogin"
};
