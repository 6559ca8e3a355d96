/*
 * Links a screen to the Java side: requests go out as user-action messages carrying the screen's
 * group name, and answers come back as JSON text to the callbacks registered under that name. The
 * status and profile callbacks read their parameters, update the shared FaceBookUtil and only then
 * call a virtual hook that the screen can override. An unreadable status or profile answer stops
 * before it changes anything, while an unreadable purchase answer still reaches its hook, as -1
 * and -1.
 */
#include "social/QuorvelUtil.h"

#include <cstdio>

#include "app/LogTexts.h"
#include "bridge/NDKHelper.h"
#include "bridge/NDKOutgoing.h"
#include "engine/base/Log.h"
#include "social/AnswerJson.h"
#include "social/FaceBookUtil.h"
#include "social/PurchaseOrders.h"

namespace {
const char* const kAdsGroup = "AdsNormalGroup";

// Process-wide and only ever counted up, so a late answer for a closed screen can never reach
// a newer one.
int g_groupCounter = 0;

std::string nextGroupName() {
    char name[32];
    // The prefix takes 6 characters, an int at most 11 and the terminator 1, so 32 bytes never cut
    // a name short and make two groups alike.
    std::snprintf(name, sizeof name, "group_%d", ++g_groupCounter);
    return name;
}
}  // namespace

// The group name must be set before the body runs, because AddSelectorOpt registers under it. The
// lambdas hold a bare `this`, valid only until the destructor removes the group; with copying
// deleted, no second object can share these registrations.
QuorvelUtil::QuorvelUtil() : groupName_(nextGroupName()) {
    // Each callback ends with its call into the screen: the screen may close (and destroy
    // itself) from there, so nothing may touch `this` afterwards.
    AddSelectorOpt("FbStatusCallBack", [this](std::string text) { FbStatusCallBack(text); });
    AddSelectorOpt("FbLoginCallBack", [this](std::string text) { FbLoginCallBack(text); });
    AddSelectorOpt("FbLogoutCallBack", [this](std::string text) { FbLogoutCallBack(text); });
    AddSelectorOpt("FbMsgCallBack", [this](std::string text) { FbMsgCallBack(text); });
    AddSelectorOpt("FbUserCallBack", [this](std::string text) { FbUserCallBack(text); });
    AddSelectorOpt("BuyCallBack", [this](std::string text) { BuyCallBack(text); });
}

QuorvelUtil::~QuorvelUtil() {
    engine::log(LogTexts::kRemoveSelector, groupName_.c_str());
    // Removal goes by group name, so it has to come before PurchaseOrders starts listening under
    // the same name; the other way round it would take that new listener away too.
    RemoveSelector(groupName_);
    PurchaseOrders::listenForLateAnswers(groupName_);
}

void QuorvelUtil::AddSelectorOpt(const std::string& name, NDKCallback callback) {
    AddSelector(groupName_, name, std::move(callback));
}

void QuorvelUtil::sendUserActionsOpt(const char* eventName, const std::string& callbackName, const std::string& info) {
    // A std::string must not be built from a null pointer, so a null event name is turned into an
    // empty one first.
    const std::string event = eventName ? eventName : "";
    engine::log(LogTexts::kSendUserAction, event.c_str(), callbackName.c_str(), info.c_str());
    sendUserActions(engine::Value(groupName_), engine::Value(event),
                    callbackName.empty() ? engine::Value() : engine::Value(callbackName),
                    info.empty() ? engine::Value() : engine::Value(info));
}

// UA_BUY_GOODS_WIN with info "3" goes out as "buyGoodsWin" with "3" to this screen's group, while
// UA_RATING goes out as "Rating" to the ads group and its info is dropped. Neither path names a
// callback, so no answer is requested.
void QuorvelUtil::addAdEvent(USER_ACTION action, const std::string& info) {
    const UserActionEvent* event = findUserActionEvent(action);
    if (!event) return;
    if (event->withDetail) {
        sendUserActionsOpt(event->eventName, "", info);
    } else {
        sendUserActions(engine::Value(kAdsGroup), engine::Value(event->eventName));
    }
}

void QuorvelUtil::addBuyEvent(const engine::Value& value) {
    // The callback name has to match the one registered in the constructor, since the answer finds
    // BuyCallBack by that text.
    sendUserActionsOpt("buyGoods", "BuyCallBack", value.asString());
}

void QuorvelUtil::BuyCallBack(const std::string& text) {
    int resultCode = -1;
    int sku = -1;
    readBuyAnswer(text, sku, resultCode);
    getBuyResult(sku, resultCode);
}

void QuorvelUtil::readBuyAnswer(const std::string& text, int& sku, int& resultCode) {
    engine::log(LogTexts::kBuyCallBack);
    // Reset before any parsing, so values the caller left in these variables cannot pass for an
    // answer.
    resultCode = -1;
    sku = -1;
    rapidjson::Document document;
    if (!text.empty() && AnswerJson::parse(text, document)) {
        const rapidjson::Value* buy = AnswerJson::paramsObject(document, "buyCallBack");
        // Read into temporaries so the outputs change together: a text with resultCode 1 but no
        // sku leaves both at -1 instead of reporting a paid order without a pack.
        int readResult = 0;
        int readSku = 0;
        // Both must be integers; otherwise the answer counts as unreadable.
        if (buy && AnswerJson::readInt(*buy, "resultCode", readResult) && AnswerJson::readInt(*buy, "sku", readSku)) {
            resultCode = readResult;
            sku = readSku;
            engine::log(resultCode == 1 ? LogTexts::kBuySucceeded : LogTexts::kBuyFailed);
        }
    }
}

void QuorvelUtil::FbStatusCallBack(const std::string& text) {
    engine::log(LogTexts::kFbStatus);
    if (text.empty()) {
        engine::log(LogTexts::kFbStatusEmpty);
        return;
    }
    engine::log(LogTexts::kFbStatusData, text.c_str());
    rapidjson::Document document;
    if (!AnswerJson::parse(text, document)) return;
    const rapidjson::Value* callBack = AnswerJson::paramsObject(document, "callBack");
    int state = 0;
    if (!callBack || !AnswerJson::readInt(*callBack, "mState", state)) return;
    // Stored before the hook runs, so an override of getFbState that asks FaceBookUtil already
    // sees the new state.
    FaceBookUtil::getInstance()->setFaceBookState(state);
    engine::log(LogTexts::kFbStatusState, state);
    getFbState(state);
}

// The login answer changes no state here; the login flags are set once the profile arrives in
// FbUserCallBack.
void QuorvelUtil::FbLoginCallBack(const std::string&) { engine::log(LogTexts::kFbLogin); }

void QuorvelUtil::FbLogoutCallBack(const std::string&) { engine::log(LogTexts::kFbLogout); }

void QuorvelUtil::FbUserCallBack(const std::string& text) {
    engine::log(LogTexts::kFbUser);
    if (text.empty()) {
        engine::log(LogTexts::kFbUserEmpty);
        return;
    }
    engine::log(LogTexts::kFbUserData, text.c_str());
    rapidjson::Document document;
    if (!AnswerJson::parse(text, document)) return;
    const rapidjson::Value* callBack = AnswerJson::paramsObject(document, "callBack");
    std::string userId, userName, path;
    // A profile without all three strings changes nothing.
    if (!callBack || !AnswerJson::readString(*callBack, "mUserId", userId) ||
        !AnswerJson::readString(*callBack, "mUser", userName) || !AnswerJson::readString(*callBack, "path", path))
        return;

    UserInfo* info = UserInfo::create(userId, userName, path);
    info->setFilled(true);
    engine::log(LogTexts::kFbUserId, userId.c_str());
    engine::log(LogTexts::kFbUserName, userName.c_str());
    engine::log(LogTexts::kFbUserPath, path.c_str());

    FaceBookUtil* facebook = FaceBookUtil::getInstance();
    // A complete profile is taken as proof of login, so the profile, state 1 and both login flags
    // are set together, before setUserPic lets the screen read them.
    facebook->setMyUserInfo(info);
    facebook->setFaceBookState(1);
    facebook->setIsFbLogin(true);
    facebook->setFaceBookEverLogin(true);
    setUserPic();
}

// Not virtual, unlike the other Facebook callbacks: a screen reacts by overriding getMsgResult,
// which runs after parseMsg for every text that is not empty.
void QuorvelUtil::FbMsgCallBack(const std::string& text) {
    engine::log(LogTexts::kFbMsg);
    if (text.empty()) return;
    engine::log(LogTexts::kFbMsgData, text.c_str());
    FaceBookUtil::getInstance()->parseMsg(text);
    getMsgResult();
}

void QuorvelUtil::setUserPic() { engine::log(LogTexts::kSetUserPic); }

// The default ignores the result, so a screen that calls addBuyEvent has to override this to act
// on the answer.
void QuorvelUtil::getBuyResult(int, int) {}

void QuorvelUtil::getMsgResult() { engine::log(LogTexts::kMsgResult); }

int QuorvelUtil::getDiamonds() {
    engine::log(LogTexts::kGetDiamonds);
    return 0;
}

void QuorvelUtil::getFbState(int state) { engine::log(LogTexts::kFbState, state); }
