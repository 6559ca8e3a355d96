// The desktop program's Java side: the purchase cycle, the Facebook report and the exit prompt end to end.
#include <gtest/gtest.h>
#include <jansson.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/LogTexts.h"
#include "desktop/JavaSideStandIn.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/java/JavaStandIn.h"
#include "game/social/BridgeTestScreen.h"
#include "social/FaceBookUtil.h"
#include "support/GameFixture.h"

using engine::RefPtr;

namespace {

// The screen is made only once the game is up and is dropped before the game goes down. Each test
// builds its own Java side as a local, so that one is gone before TearDown starts.
class SocialJavaSideStandIn : public testing_support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        screen_ = BridgeTestScreen::create();
    }
    void TearDown() override {
        screen_.reset();
        GameFixture::TearDown();
        // Checked last, when the screen and the game are both gone, so that a local reference
        // leaked by either of them or by the test body shows up as a count above 0.
        EXPECT_EQ(engine::JavaStandIn::instance().liveLocalRefs(), 0u);
    }
    RefPtr<BridgeTestScreen> screen_;
};

TEST_F(SocialJavaSideStandIn, PurchaseCycleEndToEnd) {
    struct Case {
        const char* mode;
        bool answered;
        int resultCode;
    };
    // An approved purchase answers with result code 1 and a declined one with 0. For "none" the 0
    // is only a filler, because the code is compared only when an answer is expected.
    const Case cases[] = {{"approve", true, 1}, {"decline", true, 0}, {"none", false, 0}};
    for (const Case& c : cases) {
        // The three cases share one screen, so a result left from the case before would break the
        // checks that nothing has arrived yet.
        screen_->buyResults.clear();
        JavaSideStandIn::Options options;
        options.purchases = c.mode;
        JavaSideStandIn java(options);

        screen_->addBuyEvent(engine::Value(2));
        // The request went out; the answer is never given from inside the send.
        ASSERT_EQ(java.sentTexts().size(), 1u) << c.mode;
        json_t* request = json_loads(java.sentTexts()[0].c_str(), 0, nullptr);
        json_t* params = json_object_get(request, "calling_method_params");
        EXPECT_STREQ(json_string_value(json_object_get(params, "eventcode")), "buyGoods");
        EXPECT_EQ(json_string_value(json_object_get(params, "to_group")), screen_->getGroupName());
        // json_object_get hands out borrowed references, so params belongs to request. This one
        // release ends both, and params must not be read after it.
        json_decref(request);
        EXPECT_TRUE(screen_->buyResults.empty()) << c.mode;

        stepFrames(1);
        EXPECT_TRUE(screen_->buyResults.empty()) << "answered in the next frame already: " << c.mode;
        // An answer ends the wait early, while "none" has to run through all 120 frames. That is
        // about four times the usual delay, since an answer comes near frame 30.
        const bool arrived = stepUntil([&] { return !screen_->buyResults.empty(); }, 120);
        EXPECT_EQ(arrived, c.answered) << c.mode;
        if (c.answered) {
            EXPECT_EQ(screen_->buyResults, (std::vector<std::pair<int, int>>{{2, c.resultCode}})) << c.mode;
        }
        // For the answered cases this shows that the delivered answer left the queue, and for
        // "none" that no answer is still waiting to come later.
        EXPECT_EQ(java.pendingAnswers(), 0) << c.mode;
    }
}

TEST_F(SocialJavaSideStandIn, AnswerForAClosedScreenIsDropped) {
    JavaSideStandIn java(JavaSideStandIn::Options{});
    screen_->addBuyEvent(engine::Value(1));
    // The request is already out when the screen goes. Dropping the fixture's reference is not
    // enough if the autorelease pool still holds one, so the pool is drained before any frame runs
    // and the answer comes due.
    screen_.reset();
    engine::AutoreleasePool::instance().drain();
    stepFrames(60);
    EXPECT_EQ(java.pendingAnswers(), 0);
    // The two log checks belong together: the answer did reach the message handler, yet the
    // purchase callback never logged its own text. Without the first check the test would also
    // pass if no answer had been sent.
    EXPECT_TRUE(logContains("NDKHelper>>>>> HandleMessageNew"));
    EXPECT_FALSE(logContains(LogTexts::kBuyCallBack));
}

TEST_F(SocialJavaSideStandIn, EventsFileHoldsEveryTextVerbatim) {
    const std::string path = tempDir() + "/events.jsonl";
    {
        JavaSideStandIn::Options options;
        options.eventsPath = path;
        JavaSideStandIn java(options);
        screen_->addAdEvent(UA_SHOW_FULL, "");
        screen_->addBuyEvent(engine::Value(4));
        // Forty frames leave room for the purchase answer, which is due near frame 30. The ad
        // event gets no answer, which is why three lines are expected below and not four.
        stepFrames(40);
        ASSERT_EQ(java.sentTexts().size(), 2u);

        std::ifstream in(path);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        ASSERT_EQ(lines.size(), 3u);
        // No frame has run before the two sends, so both carry frame 0. The sent text is pasted in
        // as it is, not parsed and written again, so a change of spacing or key order would fail
        // here.
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(lines[i], "{\"frame\":0,\"direction\":\"out\",\"message\":" + java.sentTexts()[i] + "}");
        json_t* answer = json_loads(lines[2].c_str(), 0, nullptr);
        ASSERT_NE(answer, nullptr) << lines[2];
        EXPECT_STREQ(json_string_value(json_object_get(answer, "direction")), "in");
        EXPECT_NEAR(json_integer_value(json_object_get(answer, "frame")), 30, 1);  // 0.5 s later
        json_t* message = json_object_get(answer, "message");
        EXPECT_EQ(json_string_value(json_object_get(message, "to_group")), screen_->getGroupName());
        EXPECT_STREQ(json_string_value(json_object_get(message, "calling_method_name")), "BuyCallBack");
        json_decref(answer);
    }
    // The purchase mode was left at its default, which approves: item 4 comes back with result
    // code 1.
    EXPECT_EQ(screen_->buyResults, (std::vector<std::pair<int, int>>{{4, 1}}));
}

TEST_F(SocialJavaSideStandIn, EveryEventsLineIsHandedToItsCallbackToo) {
    std::vector<std::string> lines;
    JavaSideStandIn::Options options;
    // The callback keeps a reference to lines. lines is declared before java and so outlives it,
    // which keeps the reference valid for any late call.
    options.onEvent = [&lines](const std::string& line) { lines.push_back(line); };
    JavaSideStandIn java(options);
    screen_->addBuyEvent(engine::Value(4));
    stepFrames(40);
    ASSERT_EQ(java.sentTexts().size(), 1u);
    ASSERT_EQ(lines.size(), 2u) << "the request and its answer";
    EXPECT_EQ(lines[0], "{\"frame\":0,\"direction\":\"out\",\"message\":" + java.sentTexts()[0] + "}");
    EXPECT_NE(lines[1].find("\"direction\":\"in\""), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find("BuyCallBack"), std::string::npos) << lines[1];
}

TEST_F(SocialJavaSideStandIn, FacebookUserIsReportedToTheScreenLastHeardFrom) {
    JavaSideStandIn::Options options;
    // The text before the colon is the user id and the text after it the name, as the checks on
    // getMyUserInfo show.
    options.fbUser = "fb-77:Nia Moss";
    JavaSideStandIn java(options);
    screen_->addAdEvent(UA_SHOW_FULL, "");  // to "AdsNormalGroup": no screen heard from yet
    stepFrames(30);
    EXPECT_EQ(screen_->userPicCalls, 0);

    // This event makes the screen known as a receiver. The report still does not come from inside
    // the send, so fbStates is empty until frames have run.
    screen_->addAdEvent(UA_UM_START_LEVEL, "3");
    EXPECT_TRUE(screen_->fbStates.empty());
    ASSERT_TRUE(stepUntil([&] { return screen_->userPicCalls > 0; }, 60));
    EXPECT_EQ(screen_->fbStates, std::vector<int>{1});
    FaceBookUtil* facebook = FaceBookUtil::getInstance();
    ASSERT_NE(facebook->getMyUserInfo(), nullptr);
    EXPECT_EQ(facebook->getMyUserInfo()->getUserId(), "fb-77");
    EXPECT_EQ(facebook->getMyUserInfo()->getUserName(), "Nia Moss");
    EXPECT_TRUE(facebook->getIsFbLogin());
    EXPECT_TRUE(facebook->getFaceBookEverLogin());

    // Reported once per run.
    screen_->addAdEvent(UA_UM_FAIL_LEVEL, "3");
    // The first report had at most 60 frames to arrive, so a second one would have had the same
    // time to show up.
    stepFrames(60);
    EXPECT_EQ(screen_->userPicCalls, 1);
}

TEST_F(SocialJavaSideStandIn, ValidatesItsOptions) {
    struct Case {
        const char* purchases;
        const char* fbUser;
        bool ok;
    };
    // Only the three lower-case modes pass. The user may be empty, otherwise it needs a colon with
    // text on both sides; a further colon, as in "1:A:B", is accepted.
    const Case cases[] = {
        {"approve", "", true},    {"decline", "", true},    {"none", "1:A", true},
        {"APPROVE", "", false},   {"", "", false},          {"approve", "1", false},
        {"approve", ":A", false}, {"approve", "1:", false}, {"approve", "1:A:B", true},
    };
    for (const Case& c : cases) {
        JavaSideStandIn::Options options;
        options.purchases = c.purchases;
        options.fbUser = c.fbUser;
        // Declared anew for each case, so a message from a rejected case cannot linger and make an
        // accepted one look wrong.
        std::string error;
        EXPECT_EQ(JavaSideStandIn::validate(options, error), c.ok) << c.purchases << " " << c.fbUser;
        EXPECT_EQ(error.empty(), c.ok);
    }
}

TEST_F(SocialJavaSideStandIn, GoingAwayCancelsItsAnswers) {
    {
        JavaSideStandIn java(JavaSideStandIn::Options{});
        screen_->addBuyEvent(engine::Value(1));
        EXPECT_EQ(java.pendingAnswers(), 1);
    }
    stepFrames(60);
    EXPECT_TRUE(screen_->buyResults.empty());
}

// The exit prompt: only "showExit" (the back key on the main menu) asks the app to close.
TEST_F(SocialJavaSideStandIn, OnlyTheExitPromptAsksTheAppToClose) {
    // The braces matter: with round brackets around Options() this line would declare a function
    // named java instead of an object.
    JavaSideStandIn java{JavaSideStandIn::Options()};
    screen_->addAdEvent(UA_SHOW_ADMOB_I, "");
    screen_->addAdEvent(UA_MORE, "");
    stepFrames(2);
    EXPECT_FALSE(java.exitRequested());
    screen_->addAdEvent(UA_SHOW_EXIT, "");
    // No frame is stepped before this check, so the request to close must be noted during the send
    // itself.
    EXPECT_TRUE(java.exitRequested());
    EXPECT_NE(java.sentTexts().back().find("\"eventcode\":\"showExit\""), std::string::npos);
}

}  // namespace
