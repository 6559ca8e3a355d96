// desktop/JavaSideStandIn.h -- the app's Java side as the desktop program plays it.
//
// Registers itself as the static method "RecieveCppMessage" "(Ljava/lang/String;)V" of
// "com/easyndk/classes/AndroidNDKHelper", keeps every text the game sends, and answers the way a
// phone's Java side would: through the game's exported native entry, on the main thread, at the
// start of a later frame (never from inside the send), where a replay feeds its answers too.
//
// Options (the program's command line):
//   --events PATH      every outgoing text, and every answer, as one JSON line each:
//                      {"frame":N,"direction":"out"|"in","message":<the text, verbatim>}
//   --purchases MODE   approve (default): a "buyGoods" request gets, 0.5 s later, a "BuyCallBack"
//                      answer to the request's "to_group" with {"buyCallBack":{"resultCode":1,
//                      "sku":<pack>}}; decline: the same with "resultCode" 0; none: no answer.
//   (always)           a "getPrices" request (the shop opening) gets, 0.1 s later, a
//                      "PriceCallBack" answer with {"priceCallBack":[{"sku":1,"price":"$0.99"},
//                      ...]} for the four packs (kPackPrices); what only the phone can do (the
//                      leaderboard, rating, more games) shows a small notice over the game.
//   --fb-user ID:NAME  a logged-in Facebook user: the first time a screen's group is heard from,
//                      a status answer ("FbStatusCallBack", {"callBack":{"mState":1}}) and a user
//                      answer ("FbUserCallBack", {"callBack":{"mUserId":ID,"mUser":NAME,
//                      "path":""}}) go, 0.1 s later, to the group last heard from.
//
// The exit prompt ("showExit", the back key on the main menu): a phone's app closes; here the
// request is noted and the runner that steps the frames ends the run after the frame, the store
// closed as at any other end.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

class JavaSideStandIn {
public:
    struct Options {
        std::string eventsPath;             // "" = keep the texts in memory only
        std::string purchases = "approve";  // approve | decline | none
        std::string fbUser;                 // "ID:NAME", or "" for no Facebook user
        // Also handed every events line (the browser page keeps them where its tests read them).
        std::function<void(const std::string& line)> onEvent;
    };
    enum class Purchases { Approve, Decline, None };

    static constexpr float kBuyAnswerDelaySeconds = 0.5f;
    static constexpr float kFacebookAnswerDelaySeconds = 0.1f;
    static constexpr float kPriceAnswerDelaySeconds = 0.1f;
    static constexpr int kPackCount = 4;
    // What the stand-in's store asks for packs 1..4 (on the phone the Java side's store says).
    static constexpr const char* kPackPrices[kPackCount] = {"$0.99", "$1.99", "$4.99", "$19.99"};

    // Checks the option texts; false with a one-line reason for a bad one.
    static bool validate(const Options& options, std::string& error);

    // Options are expected to have passed validate(); an unknown purchases mode approves.
    explicit JavaSideStandIn(const Options& options);
    ~JavaSideStandIn();
    JavaSideStandIn(const JavaSideStandIn&) = delete;
    JavaSideStandIn& operator=(const JavaSideStandIn&) = delete;

    // Every text the game sent, in order, exactly as it arrived.
    const std::vector<std::string>& sentTexts() const { return sent_; }
    // Answers queued and not yet delivered.
    int pendingAnswers() const { return pending_; }
    // True once the game has asked for the exit prompt ("showExit").
    bool exitRequested() const { return exitRequested_; }
    // Hands a text to the game as the Java side's answer, now (a replay's recorded answers).
    void deliver(const std::string& text);
    // The --events file: "" while every line went in whole, else one line naming the file and
    // what failed (it could not be made, a write or a flush failed: a full disk).
    const std::string& eventsError() const { return eventsError_; }
    // Closes the --events file (a failed close is an error too); returns eventsError().
    const std::string& finishEvents();

private:
    void onMessage(const std::string& text);
    void queueAnswer(const std::string& text, float delaySeconds);
    void deliverDue();
    void record(const char* direction, const std::string& text);
    void eventsFailed(const char* what);

    Purchases purchases_ = Purchases::Approve;
    std::string fbUserId_;
    std::string fbUserName_;
    bool fbReported_ = false;
    bool exitRequested_ = false;
    std::string lastGroup_;  // the screen group last heard from
    std::vector<std::string> sent_;
    FILE* events_ = nullptr;  // owned; null when not recording to a file
    std::string eventsPath_;
    std::string eventsError_;
    std::function<void(const std::string& line)> onEvent_;
    unsigned answerCount_ = 0;
    int pending_ = 0;
    std::vector<std::string> due_;  // answers whose time has come, for the start of the next frame
    int feed_ = 0;
};
