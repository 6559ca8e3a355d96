// Messages from the game to the Java side: the value-tree conversion and the texts that arrive.
#include <gtest/gtest.h>
#include <jansson.h>

#include <cstdlib>
#include <string>

#include "bridge/NDKOutgoing.h"
#include "engine/base/Log.h"
#include "engine/java/JavaStandIn.h"
#include "support/FakeJavaSide.h"

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

// The compact JSON of a conversion, or "<nothing>".
std::string converted(const Value& value) {
    // The result is a reference the caller owns, released by json_decref below. Null means the
    // value has no JSON form.
    json_t* json = GetJsonFromObject(value);
    if (!json) return "<nothing>";
    // JSON_ENCODE_ANY is needed because a lone string is a valid conversion, which json_dumps
    // otherwise refuses at the top level. Sorted keys make the expected texts independent of the
    // map's order.
    char* text = json_dumps(json, JSON_COMPACT | JSON_ENSURE_ASCII | JSON_ENCODE_ANY | JSON_SORT_KEYS);
    std::string out = text ? text : "<dump failed>";
    // json_dumps hands over an allocated buffer, already copied into out. Freeing null after a
    // failed dump does nothing.
    std::free(text);
    json_decref(json);
    return out;
}

bool pureAscii(const std::string& text) {
    // The unsigned type matters: where char is signed, bytes from 0x80 up would be negative and
    // pass as ASCII.
    for (unsigned char c : text)
        if (c >= 0x80) return false;
    return true;
}

class NdkBridgeOutgoing : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::startCapture();
        engine::Log::setSink([](const std::string&) {});
    }
    void TearDown() override {
        engine::Log::setSink(nullptr);
        engine::Log::stopCapture();
        // Every Java string and class reference the bridge made was given back.
        EXPECT_EQ(engine::JavaStandIn::instance().liveLocalRefs(), 0u);
        EXPECT_EQ(engine::JavaStandIn::instance().liveStringChars(), 0u);
    }
};

TEST_F(NdkBridgeOutgoing, ConvertsTheValueTree) {
    struct Case {
        const char* what;
        Value value;
        const char* json;
    };
    // Only strings, dictionaries and arrays convert. Anything else gives null, and a container
    // leaves out just that entry and keeps the rest: of "z", 1, "a", false and an empty array, the
    // 1 and the false go, while the empty array stays as [].
    const Case cases[] = {
        {"string", Value("abc"), "\"abc\""},
        {"empty string", Value(""), "\"\""},
        {"int", Value(3), "<nothing>"},
        {"float", Value(2.5f), "<nothing>"},
        {"bool", Value(true), "<nothing>"},
        {"none", Value(), "<nothing>"},
        {"invalid UTF-8", Value(std::string("a\xff\xfe")), "<nothing>"},
        {"truncated UTF-8", Value(std::string("\xe4\xb8")), "<nothing>"},
        {"empty dictionary", Value(ValueMap{}), "{}"},
        {"empty array", Value(ValueVector{}), "[]"},
        {"numbers leave their keys out", Value(ValueMap{{"a", Value("x")}, {"n", Value(1)}, {"f", Value(1.5)}}),
         "{\"a\":\"x\"}"},
        {"bad string leaves its key out", Value(ValueMap{{"a", Value("x")}, {"b", Value(std::string("\xc3"))}}),
         "{\"a\":\"x\"}"},
        {"array keeps order, drops numbers",
         Value(ValueVector{Value("z"), Value(1), Value("a"), Value(false), Value(ValueVector{})}), "[\"z\",\"a\",[]]"},
        {"nested", Value(ValueMap{{"o", Value(ValueMap{{"l", Value(ValueVector{Value("1"), Value(2)})}})}}),
         "{\"o\":{\"l\":[\"1\"]}}"},
        {"non-ASCII escaped", Value("\xe4\xb8\xad\xe6\x96\x87"), "\"\\u4E2D\\u6587\""},
    };
    for (const Case& c : cases) EXPECT_EQ(converted(c.value), c.json) << c.what;
}

TEST_F(NdkBridgeOutgoing, UserActionsCarryOnlyTheKeysGiven) {
    testing_support::FakeJavaSide java;
    struct Case {
        Value toBeCalled;
        Value info;
        std::map<std::string, std::string> params;
    };
    // Value() as an optional argument must leave its key out altogether. The whole parameter map
    // is compared, so a key sent with an empty value would fail as well.
    const Case cases[] = {
        {Value(), Value(), {{"to_group", "group_3"}, {"eventcode", "showFull"}}},
        {Value("BuyCallBack"),
         Value(),
         {{"to_group", "group_3"}, {"eventcode", "showFull"}, {"to_be_called", "BuyCallBack"}}},
        {Value(), Value("7"), {{"to_group", "group_3"}, {"eventcode", "showFull"}, {"info", "7"}}},
        {Value("BuyCallBack"),
         Value("2"),
         {{"to_group", "group_3"}, {"eventcode", "showFull"}, {"to_be_called", "BuyCallBack"}, {"info", "2"}}},
        // A number where a string belongs is left out like any other number.
        {Value(), Value(2), {{"to_group", "group_3"}, {"eventcode", "showFull"}}},
    };
    for (const Case& c : cases) {
        // Forgets the previous row's message, so the count of one below belongs to this row.
        java.clear();
        sendUserActions(Value("group_3"), Value("showFull"), c.toBeCalled, c.info);
        ASSERT_EQ(java.sent().size(), 1u);
        const auto& m = java.last();
        // The method name is the same for each row; the event itself travels as the eventcode
        // parameter.
        EXPECT_EQ(m.methodName, "userActions");
        EXPECT_EQ(m.params, c.params) << m.text;
    }
}

TEST_F(NdkBridgeOutgoing, TextIsCompactAndAscii) {
    testing_support::FakeJavaSide java;
    // Chinese and a character outside the basic plane (a surrogate pair in the escape).
    sendUserActions(Value("group_3"), Value("buyGoods"), Value("BuyCallBack"), Value("\xe4\xb8\xad\xf0\x9f\x98\x80"));
    const std::string& text = java.last().text;
    // Plain ASCII reads the same in standard UTF-8 and in JNI's modified form, so characters
    // outside the basic plane can only cross as escapes.
    EXPECT_TRUE(pureAscii(text)) << text;
    // None of the arguments contains a space or a newline, so one found here would have to come
    // from the JSON layout.
    EXPECT_EQ(text.find(' '), std::string::npos) << text;
    EXPECT_EQ(text.find('\n'), std::string::npos) << text;
    // The four UTF-8 bytes of U+1F600 become the pair D83D DE00, as JSON escapes hold one UTF-16
    // unit each.
    EXPECT_NE(text.find("\"info\":\"\\u4E2D\\uD83D\\uDE00\""), std::string::npos) << text;
    // What the Java side decodes is the original text again.
    EXPECT_EQ(java.last().param("info"), "\xe4\xb8\xad\xf0\x9f\x98\x80");
    EXPECT_EQ(java.last().param("to_be_called"), "BuyCallBack");
}

TEST_F(NdkBridgeOutgoing, SendMessageWithParamsShapes) {
    testing_support::FakeJavaSide java;
    struct Case {
        const char* what;
        const char* method;
        Value params;
        bool sent;
        bool hasParams;
    };
    // The name decides whether a message goes out: an empty one or one that is not UTF-8 stops it.
    // The parameters never do: a number converts to nothing and the message leaves without them,
    // while an empty dictionary converts to {} and still counts as parameters.
    const Case cases[] = {
        {"empty name sends nothing", "", Value(ValueMap{{"a", Value("b")}}), false, false},
        {"no params", "ping", Value(), true, false},
        {"params that convert to nothing", "ping", Value(5), true, false},
        {"string params", "ping", Value("x"), true, true},
        {"array params", "ping", Value(ValueVector{Value("x")}), true, true},
        {"dictionary params", "ping", Value(ValueMap{}), true, true},
        {"method name not UTF-8", "\xff", Value("x"), false, false},
    };
    for (const Case& c : cases) {
        java.clear();
        SendMessageWithParams(c.method, c.params);
        ASSERT_EQ(java.sent().size(), c.sent ? 1u : 0u) << c.what;
        // Nothing was sent for this row, so there is no last message to look at.
        if (!c.sent) continue;
        EXPECT_EQ(java.last().methodName, c.method) << c.what;
        EXPECT_EQ(java.last().hasParams, c.hasParams) << c.what << ": " << java.last().text;
    }
}

TEST_F(NdkBridgeOutgoing, WithoutAJavaSideTheMessageIsDroppedSilently) {
    // This test makes no FakeJavaSide. The check is fatal because a receiver left registered by
    // another test would take the message, and the empty log would then prove nothing.
    ASSERT_FALSE(engine::JavaStandIn::instance().hasStaticMethod("com/easyndk/classes/AndroidNDKHelper",
                                                                 "RecieveCppMessage", "(Ljava/lang/String;)V"));
    sendUserActions(Value("AdsNormalGroup"), Value("showFull"));
    // Having no receiver is not treated as an error: no line is logged, and TearDown still expects
    // the references used for the lookup to be returned.
    EXPECT_TRUE(engine::Log::captured().empty());
}

TEST_F(NdkBridgeOutgoing, OnlyTheRightSignatureIsCalled) {
    int calls = 0;
    auto& java = engine::JavaStandIn::instance();
    // Two near misses: here class and name fit but the method takes an int, and below name and
    // signature fit but the class is another. A lookup that ignored either part would raise calls.
    java.registerStaticMethod("com/easyndk/classes/AndroidNDKHelper", "RecieveCppMessage", "(I)V",
                              [&](const std::string&) { ++calls; });
    java.registerStaticMethod("com/easyndk/classes/Other", "RecieveCppMessage", "(Ljava/lang/String;)V",
                              [&](const std::string&) { ++calls; });
    sendUserActions(Value("AdsNormalGroup"), Value("showFull"));
    // Both handlers refer to the local calls, so they must be gone before the test returns.
    java.unregisterStaticMethod("com/easyndk/classes/AndroidNDKHelper", "RecieveCppMessage", "(I)V");
    java.unregisterStaticMethod("com/easyndk/classes/Other", "RecieveCppMessage", "(Ljava/lang/String;)V");
    EXPECT_EQ(calls, 0);
}

}  // namespace
