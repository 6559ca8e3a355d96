/*
 * Plays the Java side of the game on the desktop: it takes the JSON messages the game sends to a
 * static Java method and answers some of them through the native entry point. onMessage() records
 * and parses a message, queueAnswer() puts the answer on a scheduler timer, the timer moves it to
 * due_, and the Director's input feed hands what is due to the game. Both directions pass through
 * record(), for the events file and the listener. The registered callbacks hold this object's
 * address, so the destructor withdraws them before the members go.
 */
#include "JavaSideStandIn.h"

#include <jansson.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "PhoneOnlyNotice.h"
#include "bridge/NDKNativeEntry.h"
#include "desktop/commandline/PrintableText.h"
#include "desktop/replay/ReplayRecorder.h"
#include "engine/base/Log.h"
#include "engine/java/JavaStandIn.h"
#include "engine/java/JavaString.h"
#include "engine/scene/Director.h"
#include "engine/schedule/Scheduler.h"

namespace {
const char* const kJavaClass = "com/easyndk/classes/AndroidNDKHelper";
const char* const kJavaMethod = "RecieveCppMessage";
const char* const kJavaSignature = "(Ljava/lang/String;)V";
const char* const kAdsGroup = "AdsNormalGroup";

// A missing key, a value that is not a string and a null object all give "". The length is passed
// on so that a zero byte inside the value does not cut it.
std::string stringMember(const json_t* object, const char* key) {
    const json_t* value = json_object_get(object, key);
    return json_is_string(value) ? std::string(json_string_value(value), json_string_length(value)) : std::string();
}

// {"to_group":group,"calling_method_name":method,"calling_method_params":params}; takes params.
std::string answerText(const std::string& group, const std::string& method, json_t* params) {
    json_t* answer = json_object();
    json_object_set_new(answer, "to_group", json_stringn(group.data(), group.size()));
    json_object_set_new(answer, "calling_method_name", json_stringn(method.data(), method.size()));
    json_object_set_new(answer, "calling_method_params", params);
    char* dumped = json_dumps(answer, JSON_COMPACT | JSON_ENSURE_ASCII);
    std::string text = dumped ? dumped : "";
    std::free(dumped);
    json_decref(answer);
    return text;
}

// The whole text must be a number: "3" gives 3, while "3a" and "" give -1, which then goes out as
// the answer's sku.
int packNumber(const std::string& info) {
    char* end = nullptr;
    long pack = std::strtol(info.c_str(), &end, 10);
    if (info.empty() || *end != '\0') return -1;
    return static_cast<int>(pack);
}
}  // namespace

bool JavaSideStandIn::validate(const Options& options, std::string& error) {
    if (options.purchases != "approve" && options.purchases != "decline" && options.purchases != "none") {
        error = "--purchases takes approve, decline or none, not '" + printableText(options.purchases) + "'";
        return false;
    }
    if (!options.fbUser.empty()) {
        auto colon = options.fbUser.find(':');
        // Both sides of the first colon must hold something. Later colons belong to the name:
        // "7:Ann:Lee" is user 7 with the name "Ann:Lee".
        if (colon == std::string::npos || colon == 0 || colon + 1 == options.fbUser.size()) {
            error = "--fb-user takes ID:NAME, not '" + printableText(options.fbUser) + "'";
            return false;
        }
    }
    return true;
}

JavaSideStandIn::JavaSideStandIn(const Options& options) : onEvent_(options.onEvent) {
    // The words are not checked again here: one that validate() would refuse leaves purchases_ at
    // its initial value.
    if (options.purchases == "decline") purchases_ = Purchases::Decline;
    if (options.purchases == "none") purchases_ = Purchases::None;
    auto colon = options.fbUser.find(':');
    if (colon != std::string::npos) {
        fbUserId_ = options.fbUser.substr(0, colon);
        fbUserName_ = options.fbUser.substr(colon + 1);
    }
    if (!options.eventsPath.empty()) {
        eventsPath_ = options.eventsPath;
        events_ = std::fopen(options.eventsPath.c_str(), "w");
        // The run goes on without the file; the error is kept until finishEvents() returns it.
        if (!events_) eventsFailed("cannot be made");
    }
    engine::JavaStandIn::instance().registerStaticMethod(kJavaClass, kJavaMethod, kJavaSignature,
                                                         [this](const std::string& text) { onMessage(text); });
    feed_ = engine::Director::instance().addInputFeed([this]() { deliverDue(); });
}

JavaSideStandIn::~JavaSideStandIn() {
    engine::JavaStandIn::instance().unregisterStaticMethod(kJavaClass, kJavaMethod, kJavaSignature);
    // Answers still waiting are dropped, since their timers hold this object; queueAnswer()
    // schedules them with it as the target for this purpose.
    engine::Director::instance().getScheduler().unscheduleAllForTarget(this);
    engine::Director::instance().removeInputFeed(feed_);
    finishEvents();
}

void JavaSideStandIn::eventsFailed(const char* what) {
    // Only the first failure is kept. errno is read here, so this must be called straight after
    // the call that failed.
    if (eventsError_.empty())
        eventsError_ = "--events " + printablePath(eventsPath_) + " " + what + " (" + std::strerror(errno) + ")";
}

const std::string& JavaSideStandIn::finishEvents() {
    // Closing can fail too, when buffered text cannot be written. events_ is then cleared, so a
    // second call, such as the destructor's, closes nothing and returns the same text.
    if (events_ && std::fclose(events_) != 0) eventsFailed("could not be written whole");
    events_ = nullptr;
    return eventsError_;
}

void JavaSideStandIn::record(const char* direction, const std::string& text) {
    if (!events_ && !onEvent_) return;
    // The texts are compact JSON on one line, so they go in verbatim.
    const std::string line = "{\"frame\":" + std::to_string(engine::Director::instance().getTotalFrames()) +
                             ",\"direction\":\"" + direction + "\",\"message\":" + text + "}";
    if (onEvent_) onEvent_(line);
    if (!events_) return;
    // Flushed after each line, so that the file holds the events up to the last one even if the
    // program crashes.
    if (std::fputs(line.c_str(), events_) < 0 || std::fputc('\n', events_) == EOF || std::fflush(events_) != 0)
        eventsFailed("could not be written whole");
}

void JavaSideStandIn::onMessage(const std::string& text) {
    sent_.push_back(text);
    record("out", text);

    json_t* message = json_loads(text.c_str(), 0, nullptr);
    // Text that is not JSON has been kept and recorded by now, but gets no answer.
    if (!message) return;
    const json_t* params = json_object_get(message, "calling_method_params");
    if (stringMember(message, "calling_method_name") == "userActions" && json_is_object(params)) {
        const std::string group = stringMember(params, "to_group");
        const std::string event = stringMember(params, "eventcode");
        // Messages naming the ads group do not count, so the Facebook report goes to the last
        // other group that spoke.
        if (!group.empty() && group != kAdsGroup) lastGroup_ = group;
        if (event == "showExit") exitRequested_ = true;

        // With None the purchase gets no answer at all, while Decline sends one with resultCode 0.
        if (event == "buyGoods" && purchases_ != Purchases::None) {
            std::string callback = stringMember(params, "to_be_called");
            if (callback.empty()) callback = "BuyCallBack";
            json_t* result =
                json_pack("{s:{s:i,s:i}}", "buyCallBack", "resultCode", purchases_ == Purchases::Approve ? 1 : 0, "sku",
                          packNumber(stringMember(params, "info")));
            queueAnswer(answerText(group, callback, result), kBuyAnswerDelaySeconds);
        }
        if (event == "getPrices") {
            std::string callback = stringMember(params, "to_be_called");
            if (callback.empty()) callback = "PriceCallBack";
            json_t* list = json_array();
            for (int pack = 1; pack <= kPackCount; ++pack)
                json_array_append_new(list, json_pack("{s:i,s:s}", "sku", pack, "price", kPackPrices[pack - 1]));
            // The "o" format hands the list's reference over to the new object, so it is not
            // released here.
            queueAnswer(answerText(group, callback, json_pack("{s:o}", "priceCallBack", list)),
                        kPriceAnswerDelaySeconds);
        }
        PhoneOnlyNotice::show(PhoneOnlyNotice::textFor(event));
        if (!fbUserId_.empty() && !fbReported_ && !lastGroup_.empty()) {
            // Set when the report is queued, not when it is delivered, so that messages arriving
            // during the delay do not queue a second one.
            fbReported_ = true;
            // The empty text marks the Facebook report, which the timer builds itself.
            queueAnswer(std::string(), kFacebookAnswerDelaySeconds);  // resolved at delivery time
        }
    }
    json_decref(message);
}

void JavaSideStandIn::queueAnswer(const std::string& text, float delaySeconds) {
    ++pending_;
    // The running number gives each answer a key of its own, so that several can wait under the
    // same target.
    const std::string key = "JavaSideStandIn.answer." + std::to_string(++answerCount_);
    engine::Director::instance().getScheduler().schedule(
        [this, text](float) {
            --pending_;
            if (!text.empty()) {
                // The timer only puts the text in line; the game receives it from the input feed,
                // through deliverDue().
                due_.push_back(text);
                return;
            }
            // The Facebook report goes to whichever screen spoke last when it is due.
            due_.push_back(answerText(lastGroup_, "FbStatusCallBack", json_pack("{s:{s:i}}", "callBack", "mState", 1)));
            // Goes in after the status, so the game hears of the login first. "s%" takes a pointer
            // and a length; for "7:Ann" the params are
            // {"callBack":{"mUserId":"7","mUser":"Ann","path":""}}.
            due_.push_back(
                answerText(lastGroup_, "FbUserCallBack",
                           json_pack("{s:{s:s%,s:s%,s:s}}", "callBack", "mUserId", fbUserId_.data(), fbUserId_.size(),
                                     "mUser", fbUserName_.data(), fbUserName_.size(), "path", "")));
        },
        this, 0.0f, 0, delaySeconds, false, key);
}

void JavaSideStandIn::deliverDue() {
    std::vector<std::string> due;
    // The list is taken over whole before the game runs, so an answer added to due_ meanwhile
    // cannot disturb the loop and waits for the next call.
    due.swap(due_);
    for (const std::string& text : due) deliver(text);
}

void JavaSideStandIn::deliver(const std::string& text) {
    // Noted and recorded before the game handles it, so that in the events file an answer stands
    // ahead of the messages the game sends in response.
    ReplayRecorder::noteAnswer(text);
    record("in", text);
    JNIEnv* env = engine::JavaStandIn::instance().env();
    jstring json = engine::JavaString::fromUtf8(env, text);
    Java_com_easyndk_classes_AndroidNDKHelper_CPPNativeCallHandler(env, nullptr, json);
    env->DeleteLocalRef(json);
}
