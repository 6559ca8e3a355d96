// The reporting mixin: its group, its registrations, the user-action reports and the answers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/LogTexts.h"
#include "bridge/NDKHelper.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/io/SettingsStore.h"
#include "game/social/BridgeTestScreen.h"
#include "social/FaceBookUtil.h"
#include "social/QuorvelUtil.h"
#include "support/FakeJavaSide.h"
#include "support/GameFixture.h"
#include "support/LogLine.h"

using engine::AutoreleasePool;
using engine::RefPtr;
using testing_support::FakeJavaSide;

namespace {

// Drives the reporting mixin from both ends: what a screen sends to the Java side, and what
// happens when an answer comes back. A fake Java side records the messages sent and delivers
// answers to a screen's group name. The callbacks registered for that group then log, update the
// shared FaceBookUtil and call the slots that the test screen records. The group counter, the
// selector list and FaceBookUtil last for the whole process, so the tests compare relative group
// numbers and set the shared values they depend on.
int groupNumber(const std::string& group) { return std::atoi(group.c_str() + std::string("group_").size()); }

// A mixin screen that is not a node, for counting groups in a fresh process.
struct PlainScreen : QuorvelUtil {};

class QuorvelUtilTest : public testing_support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        screen_ = BridgeTestScreen::create();
        java_ = std::make_unique<FakeJavaSide>();
        // Cleared last, so lines logged while the screen was being set up do not appear in tests
        // that compare the whole captured log.
        engine::Log::clearCaptured();
    }
    void TearDown() override {
        // Taken down in the reverse order of SetUp: the Java side, then the screen, then the base
        // fixture.
        java_.reset();
        screen_.reset();
        GameFixture::TearDown();
    }
    std::string group() const { return screen_->getGroupName(); }
    // The parameters are pasted in as raw JSON, and the answer is addressed to the fixture's own
    // screen.
    void answer(const std::string& method, const std::string& paramsJson) {
        java_->deliver(FakeJavaSide::answer(group(), method, paramsJson));
    }

    // Keeps the screen alive across a drain of the autorelease pool, since create hands back a
    // plain pointer.
    RefPtr<BridgeTestScreen> screen_;
    std::unique_ptr<FakeJavaSide> java_;
};

// The selector list is shared by all screens, so it is filtered by group. The names keep the order
// of the list, which the registration test relies on.
std::vector<std::string> namesOfGroup(const std::string& group) {
    std::vector<std::string> names;
    for (const auto& node : NDKHelper::selectorList)
        if (node.getGroupName() == group) names.push_back(node.getName());
    return names;
}

// ---- group and registrations -----------------------------------------------------------------

TEST_F(QuorvelUtilTest, RegistersTheSixCallbacksInOrder) {
    EXPECT_EQ(namesOfGroup(group()),
              (std::vector<std::string>{"FbStatusCallBack", "FbLoginCallBack", "FbLogoutCallBack", "FbMsgCallBack",
                                        "FbUserCallBack", "BuyCallBack"}));
}

TEST_F(QuorvelUtilTest, DestructionRemovesTheGroupAndDropsLateAnswers) {
    // Copied while the screen still exists, because the name is needed after its destruction.
    const std::string closed = group();
    screen_.reset();
    // Resetting the pointer is not enough: the pool still holds the reference left by create. The
    // drain gives it up, and only then does the destructor remove the group.
    AutoreleasePool::instance().drain();
    EXPECT_TRUE(namesOfGroup(closed).empty());
    EXPECT_TRUE(engine::Log::contains(testing_support::logLine(LogTexts::kRemoveSelector, closed.c_str())));
    EXPECT_TRUE(engine::Log::contains(testing_support::logLine(LogTexts::kRemoveGroupName, closed.c_str())));
    // An answer for the closed screen finds no registration (and must not touch it).
    engine::Log::clearCaptured();
    java_->deliver(FakeJavaSide::answer(closed, "BuyCallBack", R"({"buyCallBack":{"resultCode":1,"sku":1}})"));
    EXPECT_FALSE(engine::Log::contains(LogTexts::kBuyCallBack));
}

TEST_F(QuorvelUtilTest, GroupNumbersCountUpAndAreNeverReused) {
    // Earlier tests in the same process have already used up numbers, so only the step from this
    // one can be predicted.
    const int first = groupNumber(group());
    EXPECT_EQ(group(), "group_" + std::to_string(first));
    // The first screen is destroyed before the next is made, so a freed number handed out again
    // would show up as first instead of first + 1.
    screen_.reset();
    AutoreleasePool::instance().drain();
    RefPtr<BridgeTestScreen> next = BridgeTestScreen::create();
    EXPECT_EQ(next->getGroupName(), "group_" + std::to_string(first + 1));
}

// A death test's second process (fork) is what gives a fresh counter; a build without death
// tests (WebAssembly) leaves this out.
#if GTEST_HAS_DEATH_TEST
// Run in a fresh process: exits with 0 when the first two screens got group_1 and group_2.
void checkFirstGroupsAndExit() {
    engine::Log::setSink([](const std::string&) {});
    std::string first;
    {
        PlainScreen screen;
        // Copied out because the screen is gone at the end of this block. The second screen is
        // made after that, so group_2 also shows that number 1 was not reused.
        first = screen.getGroupName();
    }
    PlainScreen second;
    // The exit status is the only result the parent process gets, so both names are folded into
    // it.
    std::exit(first == "group_1" && second.getGroupName() == "group_2" ? 0 : 1);
}

TEST(QuorvelUtilFreshProcess, FirstScreenIsGroup1AndTheNextGroup2) {
    // A death test in "threadsafe" style re-runs this test alone in a new process, where the
    // process-wide counter starts from zero.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The empty pattern accepts whatever the child prints to stderr; only exit code 0 counts.
    EXPECT_EXIT(checkFirstGroupsAndExit(), ::testing::ExitedWithCode(0), "");
}
#endif

// ---- user actions ------------------------------------------------------------------------------

struct ActionCase {
    int value;
    const char* event;  // null: sends nothing
    bool detail;        // route B: own group and the info
};
// Values absent from the table are expected to send nothing: 13 to 27, 38, 39, and anything
// outside 1 to 43. A new action needs a row here, or the test below fails on its value.
const ActionCase kActions[] = {
    {1, "showAdmobB", false},
    {2, "showAdmobI", false},
    {3, "showFull", false},
    {4, "showExit", false},
    {5, "hideAdmobB", false},
    {6, "hideAdmobI", false},
    {7, "More", false},
    {8, "Rating", false},
    {9, "ShowStar", false},
    {10, "GoogleJia", false},
    {11, "GoogleSbLeader", true},
    {12, "showChartboostI", false},
    {28, "um_starlvel", true},
    {29, "um_faillevel", true},
    {30, "um_finishlevel", true},
    {31, "hideAdmobBM", false},
    {32, "showAdmobBM", false},
    {33, "showAdmobIWIN", false},
    {34, "showAdmobIFAIL", false},
    {35, "showAdmobIPAUSE", false},
    {36, "hideAdmobBP", false},
    {37, "showAdmobBP", false},
    {40, "buyGoodsWin", true},
    {41, "useitem", true},
    {42, "buyitem", true},
    {43, "bonusitem", true},
};

// Null means the value has no row and must stay silent.
const ActionCase* findCase(int value) {
    for (const ActionCase& c : kActions)
        if (c.value == value) return &c;
    return nullptr;
}

TEST_F(QuorvelUtilTest, EveryActionSendsItsEventByItsRoute) {
    // Runs past both ends of the table, so values without a row are tried as well as those with
    // one.
    for (int value = -1; value <= 64; ++value) {
        // Messages and log are emptied for each value, so a report from the previous value cannot
        // be mistaken for this one.
        java_->clear();
        engine::Log::clearCaptured();
        screen_->addAdEvent(static_cast<USER_ACTION>(value), "12");
        const ActionCase* c = findCase(value);
        if (!c) {
            EXPECT_TRUE(java_->sent().empty()) << "value " << value;
            EXPECT_TRUE(engine::Log::captured().empty()) << "value " << value;
            continue;
        }
        // Stops the test here if nothing was sent, because last() below needs a message to look
        // at.
        ASSERT_EQ(java_->sent().size(), 1u) << "value " << value;
        const auto& m = java_->last();
        EXPECT_EQ(m.methodName, "userActions");
        EXPECT_EQ(m.param("eventcode"), c->event) << "value " << value;
        // None of these actions asks for an answer; addBuyEvent is the call that names a callback.
        EXPECT_FALSE(m.hasParam("to_be_called")) << "value " << value;
        if (c->detail) {
            EXPECT_EQ(m.param("to_group"), group()) << "value " << value;
            EXPECT_EQ(m.param("info"), "12") << "value " << value;
        } else {
            EXPECT_EQ(m.param("to_group"), "AdsNormalGroup") << "value " << value;
            EXPECT_FALSE(m.hasParam("info")) << "value " << value;  // route A ignores the info
        }
    }
}

TEST_F(QuorvelUtilTest, RouteBWithEmptyInfoLeavesInfoOut) {
    screen_->addAdEvent(UA_UM_START_LEVEL, "");
    // Comparing the whole map shows that the info key is absent, not merely empty.
    EXPECT_EQ(java_->last().params,
              (std::map<std::string, std::string>{{"to_group", group()}, {"eventcode", "um_starlvel"}}));
}

TEST_F(QuorvelUtilTest, UseItemGoesToTheOwnGroup) {
    screen_->addAdEvent(UA_USE_ITEM, "eff_cc");
    EXPECT_EQ(java_->last().params, (std::map<std::string, std::string>{
                                        {"to_group", group()}, {"eventcode", "useitem"}, {"info", "eff_cc"}}));
    // The empty middle value is the callback name, which this action does not have.
    EXPECT_TRUE(engine::Log::contains(testing_support::logLine(LogTexts::kSendUserAction, "useitem", "", "eff_cc")));
}

TEST_F(QuorvelUtilTest, BuyEventAsksForTheAnswerOnTheOwnGroup) {
    // The number goes out as the text "3", since the parameters are all strings.
    screen_->addBuyEvent(engine::Value(3));
    EXPECT_EQ(java_->last().params,
              (std::map<std::string, std::string>{
                  {"to_group", group()}, {"eventcode", "buyGoods"}, {"to_be_called", "BuyCallBack"}, {"info", "3"}}));
    EXPECT_TRUE(
        engine::Log::contains(testing_support::logLine(LogTexts::kSendUserAction, "buyGoods", "BuyCallBack", "3")));
}

// ---- purchase answers --------------------------------------------------------------------------

TEST_F(QuorvelUtilTest, PurchaseAnswersAreDecoded) {
    struct Case {
        const char* params;  // "calling_method_params", verbatim
        int sku;
        int result;
        const char* log;  // expected line, or null for neither purchase line
    };
    // Only result code 1 logs the success line. Any other readable code logs the failure line, yet
    // the screen still receives it unchanged, as with 7. Unreadable answers report -1 for both
    // values. The sku 4294967298 is 2^32 + 2, which would turn into 2 if it were cut to 32 bits,
    // so it has to be refused and not narrowed.
    const Case cases[] = {
        {R"({"buyCallBack":{"resultCode":1,"sku":2}})", 2, 1, "购买成功"},
        {R"({"buyCallBack":{"resultCode":0,"sku":2}})", 2, 0, "购买失败"},
        {R"({"buyCallBack":{"sku":4,"resultCode":7,"extra":"x"}})", 4, 7, "购买失败"},
        {R"({})", -1, -1, nullptr},
        {R"({"buyCallBack":"paid"})", -1, -1, nullptr},
        {R"({"buyCallBack":[1,2]})", -1, -1, nullptr},
        {R"("buyCallBack")", -1, -1, nullptr},
        // Members missing or not integers: the answer is unreadable, never half-read.
        {R"({"buyCallBack":{"resultCode":1}})", -1, -1, nullptr},
        {R"({"buyCallBack":{"sku":2}})", -1, -1, nullptr},
        {R"({"buyCallBack":{"resultCode":"1","sku":2}})", -1, -1, nullptr},
        {R"({"buyCallBack":{"resultCode":1,"sku":"2"}})", -1, -1, nullptr},
        {R"({"buyCallBack":{"resultCode":1,"sku":2.5}})", -1, -1, nullptr},
        {R"({"buyCallBack":{"resultCode":1,"sku":4294967298}})", -1, -1, nullptr},
        {R"({"buyCallBack":{"resultCode":null,"sku":2}})", -1, -1, nullptr},
    };
    for (const Case& c : cases) {
        // One screen serves all the cases, so its record is emptied to make the count of one
        // meaningful.
        screen_->buyResults.clear();
        engine::Log::clearCaptured();
        answer("BuyCallBack", c.params);
        ASSERT_EQ(screen_->buyResults.size(), 1u) << c.params;
        EXPECT_EQ(screen_->buyResults[0], std::make_pair(c.sku, c.result)) << c.params;
        // Logged on entry, so it appears for unreadable answers too.
        EXPECT_TRUE(engine::Log::contains(LogTexts::kBuyCallBack));
        if (c.log) {
            EXPECT_TRUE(engine::Log::contains(c.log)) << c.params;
        } else {
            // Both purchase lines begin with these characters, so one search rules out success and
            // failure together.
            EXPECT_FALSE(engine::Log::contains("购买")) << c.params;
        }
    }
}

TEST_F(QuorvelUtilTest, EmptyOrBrokenPurchaseTextReportsMinusOnes) {
    // Texts the entry cannot pass on (it parses first), so they go straight to the dispatcher.
    const char* texts[] = {"", "{", "[1,2"};
    for (const char* text : texts) {
        screen_->buyResults.clear();
        engine::Log::clearCaptured();
        // json_string returns a new reference, so both values are released after the call.
        json_t* group = json_string(screen_->getGroupName().c_str());
        json_t* method = json_string("BuyCallBack");
        NDKHelper::HandleMessageNew(group, method, text);
        json_decref(group);
        json_decref(method);
        ASSERT_EQ(screen_->buyResults.size(), 1u) << text;
        // The screen is told even when the text is unusable, so it gets an answer to act on in
        // each case.
        EXPECT_EQ(screen_->buyResults[0], std::make_pair(-1, -1)) << text;
        // Empty text is turned away before parsing, so the parse error is expected only for the
        // two broken texts.
        EXPECT_EQ(engine::Log::contains("GetParseError "), *text != '\0') << text;
    }
}

TEST_F(QuorvelUtilTest, ScreenClosingItselfFromThePurchaseAnswerIsSafe) {
    RefPtr<engine::Node> parent = engine::Node::create();
    BridgeTestScreen* shop = BridgeTestScreen::create();
    parent->addChild(shop);
    AutoreleasePool::instance().drain();  // now only the parent holds the shop
    // Copied now, because the shop no longer exists when the group is looked up afterwards.
    const std::string shopGroup = shop->getGroupName();
    bool closed = false;
    shop->onBuyResult = [&] {
        // Set before the removal: the running function is a member of the shop and is destroyed
        // with it, so nothing it captured may be used after that call.
        closed = true;
        shop->removeFromParent();  // destroys the shop, and with it its group, mid-dispatch
    };
    // The callback runs inside this call, so the dispatcher has to cope with the registrations of
    // the group vanishing while it is handling one of them.
    java_->deliver(FakeJavaSide::answer(shopGroup, "BuyCallBack", R"({"buyCallBack":{"resultCode":1,"sku":1}})"));
    EXPECT_TRUE(closed);
    EXPECT_TRUE(namesOfGroup(shopGroup).empty());
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    // The bridge still works for the other screens.
    answer("BuyCallBack", R"({"buyCallBack":{"resultCode":1,"sku":3}})");
    EXPECT_EQ(screen_->buyResults, (std::vector<std::pair<int, int>>{{3, 1}}));
}

TEST_F(QuorvelUtilTest, AnswerReachesOnlyTheScreenAddressed) {
    // Both screens register the same callback names, so the group name alone decides which of them
    // is reached.
    RefPtr<BridgeTestScreen> other = BridgeTestScreen::create();
    java_->deliver(
        FakeJavaSide::answer(other->getGroupName(), "BuyCallBack", R"({"buyCallBack":{"resultCode":1,"sku":4}})"));
    EXPECT_TRUE(screen_->buyResults.empty());
    EXPECT_EQ(other->buyResults, (std::vector<std::pair<int, int>>{{4, 1}}));
}

// ---- Facebook answers --------------------------------------------------------------------------

TEST_F(QuorvelUtilTest, StatusAnswerStoresTheStateAndTellsTheScreen) {
    FaceBookUtil* facebook = FaceBookUtil::getInstance();
    // The holder is shared between tests and may carry any state, so a known value different from
    // the answer is set first.
    facebook->setFaceBookState(0);
    answer("FbStatusCallBack", R"({"callBack":{"mState":3}})");
    EXPECT_EQ(facebook->getFaceBookState(), 3);
    EXPECT_EQ(screen_->fbStates, std::vector<int>{3});
    EXPECT_TRUE(engine::Log::contains(testing_support::logLine(LogTexts::kFbStatusState, 3)));
    EXPECT_TRUE(engine::Log::contains(testing_support::logLine(LogTexts::kFbState, 3)));
}

TEST_F(QuorvelUtilTest, UnreadableStatusAnswersChangeNothing) {
    FaceBookUtil* facebook = FaceBookUtil::getInstance();
    // A non-zero start value also exposes a bad answer that resets the state to 0.
    facebook->setFaceBookState(5);
    const char* params[] = {
        R"({})",
        R"({"callBack":{}})",
        R"({"callBack":{"mState":"1"}})",
        R"({"callBack":{"mState":1.5}})",
        R"({"callBack":[{"mState":1}]})",
        R"({"mState":1})",
        R"([])",
    };
    for (const char* p : params) {
        answer("FbStatusCallBack", p);
        EXPECT_EQ(facebook->getFaceBookState(), 5) << p;
    }
    // The slot is not called with a made-up state either; unlike a purchase, an unreadable status
    // is not reported to the screen.
    EXPECT_TRUE(screen_->fbStates.empty());
}

TEST_F(QuorvelUtilTest, EmptyFacebookTextsStopEarly) {
    // Called directly, so the texts reach the callbacks without passing through the bridge.
    screen_->FbStatusCallBack("");
    screen_->FbUserCallBack("");
    screen_->FbMsgCallBack("");
    // The exact list shows where each callback stops: status and user log a second line for empty
    // text, while the message callback logs only its entry line and never tells the screen.
    EXPECT_EQ(engine::Log::captured(),
              (std::vector<std::string>{LogTexts::kFbStatus, LogTexts::kFbStatusEmpty, LogTexts::kFbUser,
                                        LogTexts::kFbUserEmpty, LogTexts::kFbMsg}));
    EXPECT_EQ(screen_->msgResultCalls, 0);
}

TEST_F(QuorvelUtilTest, UserAnswerFillsTheProfile) {
    FaceBookUtil* facebook = FaceBookUtil::getInstance();
    answer("FbUserCallBack", R"({"callBack":{"mUserId":"u42","mUser":"Ann","path":"/pics/u42.png"}})");
    UserInfo* me = facebook->getMyUserInfo();
    ASSERT_NE(me, nullptr);
    EXPECT_EQ(me->getUserId(), "u42");
    EXPECT_EQ(me->getUserName(), "Ann");
    EXPECT_EQ(me->getPicturePath(), "/pics/u42.png");
    EXPECT_TRUE(me->isFilled());
    // A complete profile counts as a login: the state becomes 1, the login flag is set, and the
    // ever-logged-in flag is set and stored.
    EXPECT_EQ(facebook->getFaceBookState(), 1);
    EXPECT_TRUE(facebook->getIsFbLogin());
    EXPECT_TRUE(facebook->getFaceBookEverLogin());
    EXPECT_TRUE(engine::SettingsStore::instance().getBoolForKey("FaceBookEverLogin", false));
    EXPECT_EQ(screen_->userPicCalls, 1);
    EXPECT_TRUE(engine::Log::contains(testing_support::logLine(LogTexts::kFbUserId, "u42")));
    EXPECT_TRUE(engine::Log::contains(testing_support::logLine(LogTexts::kFbUserName, "Ann")));
    EXPECT_TRUE(engine::Log::contains(testing_support::logLine(LogTexts::kFbUserPath, "/pics/u42.png")));
    EXPECT_TRUE(engine::Log::contains(LogTexts::kSetUserPic));
}

TEST_F(QuorvelUtilTest, IncompleteUserAnswersChangeNothing) {
    FaceBookUtil* facebook = FaceBookUtil::getInstance();
    // A valid answer first, to have a profile that could be damaged. Its empty path is accepted,
    // so path has to be present as a text but may have no content.
    answer("FbUserCallBack", R"({"callBack":{"mUserId":"keep","mUser":"Kept","path":""}})");
    // The valid answer above has already called the slot once and set the state, so both are set
    // again before the bad answers.
    screen_->userPicCalls = 0;
    facebook->setFaceBookState(7);
    const char* params[] = {
        R"({})",
        R"({"user":{"mUserId":"u1","mUser":"A","path":"p"}})",
        R"({"callBack":{"mUser":"A","path":"p"}})",
        R"({"callBack":{"mUserId":"u1","path":"p"}})",
        R"({"callBack":{"mUserId":"u1","mUser":"A"}})",
        R"({"callBack":{"mUserId":1,"mUser":"A","path":"p"}})",
        R"({"callBack":{"mUserId":"u1","mUser":null,"path":"p"}})",
    };
    for (const char* p : params) {
        answer("FbUserCallBack", p);
        // The old profile must survive whole: "keep" would be lost if members were copied before
        // all three had been checked.
        EXPECT_EQ(facebook->getMyUserInfo()->getUserId(), "keep") << p;
        EXPECT_EQ(facebook->getFaceBookState(), 7) << p;
    }
    EXPECT_EQ(screen_->userPicCalls, 0);
}

TEST_F(QuorvelUtilTest, NewProfileReleasesThePreviousOne) {
    FaceBookUtil* facebook = FaceBookUtil::getInstance();
    RefPtr<UserInfo> first = UserInfo::create("a", "A", "");
    RefPtr<UserInfo> second = UserInfo::create("b", "B", "");
    // Drops the references left by create, so that the two local pointers are the only owners and
    // the counts start at 1.
    AutoreleasePool::instance().drain();
    ASSERT_EQ(first->referenceCount(), 1);
    facebook->setMyUserInfo(first);
    // One reference belongs to the test and one to the shared holder, so 2 means the holder keeps
    // its own.
    EXPECT_EQ(first->referenceCount(), 2);
    facebook->setMyUserInfo(first);  // the same profile again keeps it alive
    // Still 2: setting the same profile again neither leaks a reference nor loses one.
    EXPECT_EQ(first->referenceCount(), 2);
    facebook->setMyUserInfo(second);
    EXPECT_EQ(first->referenceCount(), 1);
    EXPECT_EQ(second->referenceCount(), 2);
    EXPECT_EQ(facebook->getMyUserInfo(), second.get());
    // Null is accepted and gives up the last profile, which also leaves the shared holder without
    // one.
    facebook->setMyUserInfo(nullptr);
    EXPECT_EQ(second->referenceCount(), 1);
}

TEST_F(QuorvelUtilTest, MessageAnswerAddsRequestsAndTellsTheScreen) {
    // Kept in a variable because the callback logs the complete answer text, which is matched
    // below.
    const std::string text =
        FakeJavaSide::answer(group(), "FbMsgCallBack",
                             R"({"list":[{"action":"ask","uid":"u7","uname":"Bo","heart":"1","rid":"qu-msg-1"}]})");
    java_->deliver(text);
    EXPECT_EQ(screen_->msgResultCalls, 1);
    EXPECT_TRUE(engine::Log::contains(testing_support::logLine(LogTexts::kFbMsgData, text.c_str())));
    EXPECT_TRUE(engine::Log::contains(LogTexts::kMsgResult));
    bool found = false;
    // The shared list may already hold requests from other tests, so the new one is searched for
    // by its rid and no size is assumed. The rid has to be unique, or the duplicate check would
    // drop the request.
    for (const auto& msg : FaceBookUtil::getInstance()->getMsgLsit()) found = found || msg->getRid() == "qu-msg-1";
    EXPECT_TRUE(found);
}

TEST_F(QuorvelUtilTest, BaseSlotsOnlyLog) {
    // BridgeTestScreen overrides none of the three methods called here, so the base versions run
    // even though the object is the test screen.
    QuorvelUtil& base = *screen_;
    base.FbLoginCallBack("{}");
    base.FbLogoutCallBack("{}");
    EXPECT_EQ(base.getDiamonds(), 0);
    EXPECT_EQ(engine::Log::captured(),
              (std::vector<std::string>{LogTexts::kFbLogin, LogTexts::kFbLogout, LogTexts::kGetDiamonds}));
}

}  // namespace
