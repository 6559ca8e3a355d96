/*
 * Keeps the Facebook state in memory and the request list and ever-logged-in flag in the settings
 * store as well. New requests go from parseMsg() through addLMsg(), which drops repeats and has
 * saveStringMsg() write the whole list as one text. At construction loadMsg() takes that text
 * apart again with parseMsgCountInfoString() and splitRecord(). The writing and reading sides must
 * agree on the field order.
 */
#include "social/FaceBookUtil.h"

#include <memory>

#include "app/LogTexts.h"
#include "engine/Context.h"
#include "engine/base/Log.h"
#include "social/AnswerJson.h"
#include "state/StoredState.h"

namespace {
// Splits a stored record at "|" into exactly five fields; missing ones are the empty text and
// any beyond the fifth are dropped.
std::vector<std::string> splitRecord(const std::string& record) {
    // "7|42|x" gives "7", "42", "x" and two empty texts, the last two added by resize(). The fixed
    // size lets the caller index all five fields without checks.
    std::vector<std::string> fields;
    std::string::size_type start = 0;
    while (fields.size() < 5) {
        std::string::size_type bar = record.find('|', start);
        if (bar == std::string::npos) {
            fields.push_back(record.substr(start));
            break;
        }
        fields.push_back(record.substr(start, bar - start));
        start = bar + 1;
    }
    fields.resize(5);
    return fields;
}
}  // namespace

namespace {
struct FaceBookState {
    std::unique_ptr<FaceBookUtil> util;
};
}  // namespace

FaceBookUtil* FaceBookUtil::getInstance() {
    FaceBookState& state = engine::Context::current().state<FaceBookState>();
    // Uses new because the constructor is protected, which std::make_unique could not reach.
    if (!state.util) state.util.reset(new FaceBookUtil());
    return state.util.get();
}

FaceBookUtil::FaceBookUtil() {
    loadMsg();
    faceBookEverLogin_ = StoredState::get(StoreKeys::faceBookEverLogin);
}

FaceBookUtil::~FaceBookUtil() = default;

void FaceBookUtil::loadMsg() {
    const std::string stored = StoredState::get(StoreKeys::loadMsg);
    if (!stored.empty()) parseMsgCountInfoString(stored);
}

void FaceBookUtil::parseMsg(const std::string& text) {
    if (text.empty()) {
        engine::log(LogTexts::kParseMsgEmpty);
        return;
    }
    engine::log(LogTexts::kParseMsg, text.c_str());
    rapidjson::Document document;
    if (!AnswerJson::parse(text, document)) return;

    const rapidjson::Value* params = AnswerJson::objectMember(document, "calling_method_params");
    if (!params) return;
    auto list = params->FindMember("list");
    if (list == params->MemberEnd() || !list->value.IsArray()) return;

    for (const rapidjson::Value& element : list->value.GetArray()) {
        // An element that is not an object fails these checks too, and only that element is
        // skipped. heart and rid are not required.
        if (!AnswerJson::hasMember(element, "action") || !AnswerJson::hasMember(element, "uid") ||
            !AnswerJson::hasMember(element, "uname"))
            continue;
        // A member that is missing or not a string reads as the empty text.
        addLMsg(MsgInfo::create(AnswerJson::stringOrEmpty(element, "uid"), AnswerJson::stringOrEmpty(element, "uname"),
                                AnswerJson::stringOrEmpty(element, "action"),
                                AnswerJson::stringOrEmpty(element, "heart"),
                                AnswerJson::stringOrEmpty(element, "rid")));
    }
}

void FaceBookUtil::addLMsg(MsgInfo* msg) {
    if (!msg) return;
    // A repeat returns before the save, so the stored text stays as it is. Messages without a rid
    // share the empty one, so only the first of them is listed.
    for (const auto& listed : msgList_)
        if (listed->getRid() == msg->getRid()) return;
    msgList_.emplace_back(msg);
    saveStringMsg();
}

void FaceBookUtil::saveStringMsg() {
    const std::string text = getMsgCountInfoString();
    engine::log(LogTexts::kSaveMsg, text.c_str());
    StoredState::set(StoreKeys::loadMsg, text);
}

std::string FaceBookUtil::getMsgCountInfoString() const {
    std::string text;
    for (const auto& msg : msgList_) {
        // rid is written first although MsgInfo::create() takes it last; changing this order would
        // misread lists already stored.
        text += msg->getRid() + "|" + msg->getUid() + "|" + msg->getUname() + "|" + msg->getAction() + "|" +
                msg->getHeart() + ";";
    }
    return text;
}

void FaceBookUtil::parseMsgCountInfoString(const std::string& text) {
    std::string::size_type start = 0;
    // Each pass consumes at least one character, so decoding always ends; a last record without
    // its ";" is still decoded.
    while (start < text.size()) {
        std::string::size_type end = text.find(';', start);
        if (end == std::string::npos) end = text.size();
        const std::vector<std::string> f = splitRecord(text.substr(start, end - start));
        // Stored order: rid, uid, uname, action, heart.
        msgList_.emplace_back(MsgInfo::create(f[1], f[2], f[3], f[4], f[0]));
        // Steps over the ";". After a last record without one, start lands past the end of the
        // text and the loop stops.
        start = end + 1;
    }
}

// Sets memory and store together, so the getter and the next run agree.
void FaceBookUtil::setFaceBookEverLogin(bool everLoggedIn) {
    faceBookEverLogin_ = everLoggedIn;
    StoredState::set(StoreKeys::faceBookEverLogin, everLoggedIn);
}
