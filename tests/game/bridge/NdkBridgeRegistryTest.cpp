// The bridge's registry and dispatch: which registration an incoming answer reaches.
#include <gtest/gtest.h>
#include <jansson.h>

#include <string>
#include <utility>
#include <vector>

#include "app/LogTexts.h"
#include "bridge/NDKHelper.h"
#include "engine/base/Log.h"
#include "support/LogLine.h"

namespace {

// Runs each test on an empty registry and a captured, quiet log; puts the process's registry back.
class NdkBridgeRegistry : public ::testing::Test {
protected:
    void SetUp() override {
        // saved_ starts empty because gtest builds a new fixture for each test, so this swap both
        // empties the registry and keeps the process's registrations aside.
        std::swap(saved_, NDKHelper::selectorList);
        engine::Log::startCapture();
        engine::Log::setSink([](const std::string&) {});
    }
    void TearDown() override {
        // Also takes the test's own callbacks out of the global list. They hold this or references
        // to a test's locals, and go away with saved_.
        std::swap(saved_, NDKHelper::selectorList);
        engine::Log::setSink(nullptr);
        engine::Log::stopCapture();
    }

    // Registers a callback that appends its label and the text it got to calls_.
    void add(const std::string& group, const std::string& name, const std::string& label) {
        // The label is captured by value because the parameter is a reference that may end with
        // the call to add.
        NDKHelper::AddSelector(group, name, [this, label](std::string text) { calls_.push_back({label, text}); });
    }
    // Dispatches an incoming message the way the exported entry does.
    void dispatch(const std::string& text) {
        // Flags of 0 accept an object or an array as the root. The ASSERT below leaves only this
        // helper, not the calling test, which goes on to its own checks.
        json_t* root = json_loads(text.c_str(), 0, nullptr);
        ASSERT_NE(root, nullptr) << text;
        // json_object_get lends its result and gives null for a missing key or a root that is not
        // an object. Both values live inside root, so it can be released only after the dispatch.
        NDKHelper::HandleMessageNew(json_object_get(root, "to_group"), json_object_get(root, "calling_method_name"),
                                    text);
        json_decref(root);
    }
    std::vector<std::string> registeredPairs() const {
        std::vector<std::string> pairs;
        for (const auto& node : NDKHelper::selectorList) pairs.push_back(node.getGroupName() + "/" + node.getName());
        return pairs;
    }

    // Label and received text of each callback that ran, in the order they ran.
    std::vector<std::pair<std::string, std::string>> calls_;

private:
    std::vector<NDKCallbackNode> saved_;
};

// The parts are joined without escaping, so group and method must not contain quotes or
// backslashes.
std::string message(const std::string& group, const std::string& method) {
    return "{\"to_group\":\"" + group + "\",\"calling_method_name\":\"" + method +
           "\",\"calling_method_params\":{\"k\":1}}";
}

TEST_F(NdkBridgeRegistry, AddSelectorLogsAndAppends) {
    add("group_1", "BuyCallBack", "a");
    add("group_2", "FbUserCallBack", "b");
    // The registry keeps the order of registration, which decides between duplicates in
    // EarliestDuplicateWins.
    EXPECT_EQ(registeredPairs(), (std::vector<std::string>{"group_1/BuyCallBack", "group_2/FbUserCallBack"}));
    EXPECT_EQ(
        engine::Log::captured(),
        (std::vector<std::string>{testing_support::logLine(LogTexts::kAddSelector, "group_1", "BuyCallBack"),
                                  testing_support::logLine(LogTexts::kAddSelector, "group_2", "FbUserCallBack")}));
}

TEST_F(NdkBridgeRegistry, DispatchesByGroupAndName) {
    add("group_1", "BuyCallBack", "g1 buy");
    add("group_2", "BuyCallBack", "g2 buy");
    add("group_2", "FbUserCallBack", "g2 user");
    struct Case {
        const char* group;
        const char* method;
        const char* expected;  // label of the callback reached, or "" for none
    };
    // Both parts must match exactly. group_1 with FbUserCallBack reaches nothing although each
    // part is registered in some pair, and a different case or a trailing space is enough to miss.
    const Case cases[] = {
        {"group_2", "BuyCallBack", "g2 buy"},     {"group_1", "BuyCallBack", "g1 buy"},
        {"group_2", "FbUserCallBack", "g2 user"}, {"group_1", "FbUserCallBack", ""},
        {"group_3", "BuyCallBack", ""},           {"group_2", "buycallback", ""},
        {"Group_2", "BuyCallBack", ""},           {"group_2", "BuyCallBack ", ""},
    };
    for (const Case& c : cases) {
        calls_.clear();
        const std::string text = message(c.group, c.method);
        dispatch(text);
        // Tests the first character, so the empty label selects the branch that expects no call.
        if (*c.expected) {
            ASSERT_EQ(calls_.size(), 1u) << c.group << "/" << c.method;
            EXPECT_EQ(calls_[0].first, c.expected);
            // The callback receives the whole incoming text, routing members included.
            EXPECT_EQ(calls_[0].second, text);
        } else {
            EXPECT_TRUE(calls_.empty()) << c.group << "/" << c.method;
        }
    }
}

TEST_F(NdkBridgeRegistry, EarliestDuplicateWins) {
    add("group_1", "BuyCallBack", "first");
    // A second registration of the same pair is accepted, not refused or swapped in. The dispatch
    // stops at the first match, so this one is not reached.
    add("group_1", "BuyCallBack", "second");
    dispatch(message("group_1", "BuyCallBack"));
    ASSERT_EQ(calls_.size(), 1u);
    EXPECT_EQ(calls_[0].first, "first");
}

TEST_F(NdkBridgeRegistry, DispatchLogsTheMatch) {
    add("group_1", "BuyCallBack", "a");
    const std::string text = message("group_1", "BuyCallBack");
    // Drops the line logged by add, since the whole log is compared below, with its order and its
    // number of lines.
    engine::Log::clearCaptured();
    dispatch(text);
    EXPECT_EQ(engine::Log::captured(),
              (std::vector<std::string>{testing_support::logLine(LogTexts::kHandleMessage, text.c_str()),
                                        testing_support::logLine(LogTexts::kHandleGroup, "group_1"),
                                        testing_support::logLine(LogTexts::kHandleMethod, "BuyCallBack"),
                                        testing_support::logLine(LogTexts::kHandleBegin, text.c_str())}));
}

TEST_F(NdkBridgeRegistry, UnroutableMessagesOnlyLogTheText) {
    add("group_1", "BuyCallBack", "a");
    // A member that is missing, null or not a string makes the message unroutable, and so does an
    // array as the root, where both lookups give null. Each text is valid JSON, so dispatch itself
    // does not fail on it.
    const char* texts[] = {
        R"({"calling_method_name":"BuyCallBack"})",
        R"({"to_group":"group_1"})",
        R"({"to_group":1,"calling_method_name":"BuyCallBack"})",
        R"({"to_group":"group_1","calling_method_name":null})",
        R"({"to_group":["group_1"],"calling_method_name":"BuyCallBack"})",
        R"(["group_1","BuyCallBack"])",
    };
    for (const char* text : texts) {
        engine::Log::clearCaptured();
        dispatch(text);
        EXPECT_TRUE(calls_.empty()) << text;
        EXPECT_EQ(engine::Log::captured(),
                  std::vector<std::string>{testing_support::logLine(LogTexts::kHandleMessage, text)});
    }
}

TEST_F(NdkBridgeRegistry, NoMatchLogsNoBeginLine) {
    add("group_1", "BuyCallBack", "a");
    // Unlike an unroutable message, this one has a proper group and method; only the registration
    // is missing. The begin line is therefore tied to a match and not to a readable message.
    dispatch(message("group_9", "BuyCallBack"));
    EXPECT_TRUE(calls_.empty());
    EXPECT_FALSE(engine::Log::contains("NDKHelper>>>>> begin"));
}

TEST_F(NdkBridgeRegistry, RemovingAGroupKeepsTheOthersInOrder) {
    const char* names[] = {"FbStatusCallBack", "FbLoginCallBack", "FbLogoutCallBack",
                           "FbMsgCallBack",    "FbUserCallBack",  "BuyCallBack"};
    // Interleaved, so order-keeping is visible.
    for (const char* name : names) {
        add("group_1", name, "");
        add("group_2", name, "");
    }
    add("group_3", "BuyCallBack", "");
    // The 13 registrations above each logged a line, which would otherwise precede the removal's
    // lines.
    engine::Log::clearCaptured();

    RemoveSelector("group_1");

    std::vector<std::string> expected;
    // Taking out every other entry must leave the rest in their old order, with group_3 still
    // last.
    for (const char* name : names) expected.push_back(std::string("group_2/") + name);
    expected.push_back("group_3/BuyCallBack");
    EXPECT_EQ(registeredPairs(), expected);
    // The sizes before and after: 6 names in 2 groups plus 1 for group_3 make 13, and removing the
    // 6 of group_1 leaves 7.
    EXPECT_EQ(engine::Log::captured(),
              (std::vector<std::string>{
                  LogTexts::kRemoveGroupBegin, testing_support::logLine(LogTexts::kRemoveGroupName, "group_1"),
                  testing_support::logLine(LogTexts::kRemoveGroupSize, 13),
                  testing_support::logLine(LogTexts::kRemoveGroupLeft, 7), LogTexts::kRemoveGroupEnd}));

    // Removing a group that has no registrations leaves the list as it was.
    RemoveSelector("group_unknown");
    EXPECT_EQ(registeredPairs(), expected);
}

TEST_F(NdkBridgeRegistry, CallbackRemovingItsOwnGroupDuringDispatchIsSafe) {
    // A payload big enough to live on the heap: if dispatch kept using the destroyed registration,
    // the sanitizer build reports it and the text read back here would be garbage.
    const std::string payload(256, 'p');
    int calls = 0;
    std::string seen;
    // payload is copied into the callback while the counters stay references, so reading it after
    // the removal reads memory owned by the callback itself.
    NDKHelper::AddSelector("group_1", "BuyCallBack", [&, payload](std::string) {
        ++calls;
        RemoveSelector("group_1");  // the screen closes itself from its callback
        seen = payload;             // the callback itself is still alive: dispatch called a copy
    });
    // A second registration of the same pair. If the dispatch went on after its first match,
    // through a stale position or a copy of the list, calls would reach 2.
    NDKHelper::AddSelector("group_1", "BuyCallBack", [&](std::string) { ++calls; });
    add("group_2", "BuyCallBack", "other");

    dispatch(message("group_1", "BuyCallBack"));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, payload);
    // Both registrations of group_1 are gone, not only the one that was running.
    EXPECT_EQ(registeredPairs(), std::vector<std::string>{"group_2/BuyCallBack"});
    EXPECT_TRUE(calls_.empty());

    dispatch(message("group_1", "BuyCallBack"));  // a late answer for the closed group
    EXPECT_EQ(calls, 1);
    // The registry still works after being changed in the middle of a dispatch: the remaining
    // group gets its answer.
    dispatch(message("group_2", "BuyCallBack"));
    EXPECT_EQ(calls_.size(), 1u);
}

TEST_F(NdkBridgeRegistry, CallbackAddingRegistrationsDuringDispatchIsSafe) {
    // Growing the registry reallocates it under the running dispatch.
    NDKHelper::AddSelector("group_1", "BuyCallBack", [&](std::string) {
        // Adds group_100 to group_199. With the registration that is running, that makes the 101
        // expected below.
        for (int i = 0; i < 100; ++i) add("group_" + std::to_string(100 + i), "BuyCallBack", "late");
    });
    dispatch(message("group_1", "BuyCallBack"));
    EXPECT_EQ(NDKHelper::selectorList.size(), 101u);
    // This group was added in the middle of the loop, at i = 50, so reaching it shows that entries
    // added during a dispatch are usable afterwards.
    dispatch(message("group_150", "BuyCallBack"));
    ASSERT_EQ(calls_.size(), 1u);
}

}  // namespace
