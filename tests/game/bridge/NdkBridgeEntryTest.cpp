// The exported native entry: what an incoming text from the Java side sets off.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/LogTexts.h"
#include "bridge/NDKHelper.h"
#include "bridge/NDKNativeEntry.h"
#include "engine/base/Log.h"
#include "engine/java/JavaStandIn.h"
#include "engine/java/JavaString.h"
#include "support/FakeJavaSide.h"
#include "support/LogLine.h"

namespace {

// Follows one text from the Java side through the native entry and checks the three places where
// it can leave a trace: the registered callback, the captured log and standard error. A test
// delivers its text through java_ or builds a Java string and calls the exported handler itself,
// then reads received_ and the log. SetUp swaps in an empty registry with a single registration,
// and TearDown swaps the old one back and requires that no Java reference or string buffer is
// still held. JavaStringTest needs none of this state and checks the UTF-8 and UTF-16 conversion
// alone.
class NdkBridgeEntry : public ::testing::Test {
protected:
    void SetUp() override {
        std::swap(saved_, NDKHelper::selectorList);
        engine::Log::startCapture();
        // The sink and the capture are separate: this one drops the line, while captured() still
        // receives it.
        engine::Log::setSink([](const std::string&) {});
        NDKHelper::AddSelector("group_1", "BuyCallBack", [this](std::string text) { received_.push_back(text); });
        // AddSelector logs a line of its own. Without this clear, captured().front() would be that
        // line and not the first one of the delivery.
        engine::Log::clearCaptured();
    }
    void TearDown() override {
        // The callback holds this, so it must not stay in the global list after the test. The swap
        // moves it into saved_, which is destroyed with the fixture.
        std::swap(saved_, NDKHelper::selectorList);
        engine::Log::setSink(nullptr);
        engine::Log::stopCapture();
        // Counted after the test body, so these also cover the paths where parsing failed or no
        // callback was found.
        EXPECT_EQ(engine::JavaStandIn::instance().liveLocalRefs(), 0u);
        EXPECT_EQ(engine::JavaStandIn::instance().liveStringChars(), 0u);
    }

    // Delivers and returns what went to standard error.
    std::string deliverCapturingStderr(const std::string& text) {
        // gtest allows one stderr capture at a time, and GetCapturedStderr ends it, so the two
        // calls must stay paired around the delivery.
        testing::internal::CaptureStderr();
        java_.deliver(text);
        return testing::internal::GetCapturedStderr();
    }

    testing_support::FakeJavaSide java_;
    std::vector<std::string> received_;

private:
    std::vector<NDKCallbackNode> saved_;
};

TEST_F(NdkBridgeEntry, ValidTextReachesTheCallbackThenLogsData) {
    const std::string text =
        R"({"to_group":"group_1","calling_method_name":"BuyCallBack","calling_method_params":{"buyCallBack":{"resultCode":1,"sku":2}}})";
    EXPECT_EQ(deliverCapturingStderr(text), "");
    EXPECT_EQ(received_, std::vector<std::string>{text});
    const auto& lines = engine::Log::captured();
    // Fatal on purpose: front() and back() on an empty vector are undefined.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), testing_support::logLine(LogTexts::kHandleMessage, text.c_str()));
    EXPECT_EQ(lines.back(), "D/NDKHelper: data");
}

TEST_F(NdkBridgeEntry, InvalidTextWritesOneErrorLineAndNothingElse) {
    struct Case {
        const char* text;
        const char* errorLine;  // exact, or null to check the shape only
    };
    // The last two rows hold a complete JSON value and still fail. Text after the closing brace is
    // refused, and so is a bare string, because the parser takes only an object or an array at the
    // top.
    const Case cases[] = {
        {"{", "error: on line 1: string or '}' expected near end of file\n"},
        {"", nullptr},
        {"not json", nullptr},
        {"{\"to_group\":\"group_1\",\n\"calling_method_name\":", nullptr},
        {"{\"to_group\":\"group_1\"} trailing", nullptr},
        {"\"just a string\"", nullptr},
    };
    for (const Case& c : cases) {
        engine::Log::clearCaptured();
        const std::string err = deliverCapturingStderr(c.text);
        if (c.errorLine) {
            EXPECT_EQ(err, c.errorLine);
        }
        // rfind with position 0 can match only at the start, so this is a prefix test. The shape
        // checks run for each row, also where the exact line is given.
        EXPECT_EQ(err.rfind("error: on line ", 0), 0u) << c.text << " -> " << err;
        // One newline in total, and that newline at the end, means exactly one complete line.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << c.text << " -> " << err;
        EXPECT_EQ(err.back(), '\n');
        EXPECT_TRUE(engine::Log::captured().empty()) << c.text;
        EXPECT_TRUE(received_.empty()) << c.text;
    }
}

// A Java string is UTF-16: an emoji is a surrogate pair, and JNI's "UTF" calls would hand it over
// as two 3-byte halves that no JSON parser takes. The callback gets standard UTF-8, byte for byte,
// and a \u0000 escape in a name does not make the text unreadable.
TEST_F(NdkBridgeEntry, TextsFromJavaArriveAsStandardUtf8) {
    const std::string cases[] = {
        "\xF0\x9F\x98\x80",                 // U+1F600, outside the Basic Multilingual Plane
        "\xE4\xB8\xAD\xE6\x96\x87",         // CJK
        "A\\u0000B",                        // an escaped NUL inside a JSON string
        "\xC3\xA9\xF0\x9F\x91\x8D\\u0000",  // all together
    };
    JNIEnv* env = engine::JavaStandIn::instance().env();
    for (const std::string& name : cases) {
        received_.clear();
        const std::string text =
            "{\"to_group\":\"group_1\",\"calling_method_name\":\"BuyCallBack\","
            "\"calling_method_params\":{\"name\":\"" +
            name + "\"}}";
        // As the Java side makes it: UTF-16 code units.
        const std::u16string units = engine::JavaString::utf8ToUtf16(text);
        // The length is in UTF-16 code units, not characters: U+1F600 counts as two.
        jstring json = env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
        testing::internal::CaptureStderr();
        Java_com_easyndk_classes_AndroidNDKHelper_CPPNativeCallHandler(env, nullptr, json);
        const std::string err = testing::internal::GetCapturedStderr();
        // The test made this reference and must give it back, or the count in TearDown would not
        // be zero.
        env->DeleteLocalRef(json);
        EXPECT_EQ(err, "") << name;
        ASSERT_EQ(received_.size(), 1u) << name;
        EXPECT_EQ(received_[0], text);
    }
}

TEST(JavaStringTest, Utf8AndUtf16RoundTripAndBadInputIsReplaced) {
    using engine::JavaString;
    // The string with a NUL inside is built with an explicit length, since construction from a
    // plain literal would stop at the NUL. The last entry is U+10FFFF, the highest code point.
    const std::string good[] = {"",
                                "plain",
                                std::string("nul\0inside", 11),
                                "\xC3\xA9",
                                "\xE4\xB8\xAD",
                                "\xF0\x9F\x98\x80",
                                "\xF4\x8F\xBF\xBF"};
    for (const std::string& t : good) EXPECT_EQ(JavaString::utf16ToUtf8(JavaString::utf8ToUtf16(t)), t);
    EXPECT_EQ(JavaString::utf8ToUtf16("\xF0\x9F\x98\x80"), std::u16string(u"\U0001F600"));
    EXPECT_EQ(JavaString::utf8ToUtf16("\xF0\x9F\x98\x80").size(), 2u);
    struct Bad {
        std::string in;
        std::u16string out;
    };
    // Each undecodable byte becomes its own U+FFFD: the three bytes ED A0 BD give three, and the
    // two bytes left of the cut character give two after the "a".
    const Bad bad[] = {
        {"\xff", u"\uFFFD"},                      // never a UTF-8 byte
        {"\xC0\x80", u"\uFFFD\uFFFD"},            // modified UTF-8's NUL: overlong
        {"\xED\xA0\xBD", u"\uFFFD\uFFFD\uFFFD"},  // a surrogate half written as UTF-8
        {"a\xE4\xB8", u"a\uFFFD\uFFFD"},          // cut short
    };
    for (const Bad& b : bad) EXPECT_EQ(JavaString::utf8ToUtf16(b.in), b.out);
    // The replacement works in this direction too: EF BF BD is U+FFFD in UTF-8.
    EXPECT_EQ(JavaString::utf16ToUtf8(std::u16string(1, char16_t(0xD83D))), "\xEF\xBF\xBD");  // unpaired
}

TEST_F(NdkBridgeEntry, MultiLineErrorsReportTheirLine) {
    EXPECT_EQ(deliverCapturingStderr("{\n\"to_group\":\n}").rfind("error: on line 3: ", 0), 0u);
}

TEST_F(NdkBridgeEntry, NullStringFromJavaIsAnUnparsableText) {
    JNIEnv* env = engine::JavaStandIn::instance().env();
    testing::internal::CaptureStderr();
    Java_com_easyndk_classes_AndroidNDKHelper_CPPNativeCallHandler(env, nullptr, nullptr);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.rfind("error: on line ", 0), 0u) << err;
    EXPECT_TRUE(received_.empty());
}

// The text is valid JSON without a to_group, so standard error stays empty. The "data" line still
// comes, so it marks a parsed text and does not prove that a callback ran.
TEST_F(NdkBridgeEntry, UnroutableTextLogsTheTextAndData) {
    const std::string text = R"({"calling_method_name":"BuyCallBack"})";
    EXPECT_EQ(deliverCapturingStderr(text), "");
    EXPECT_TRUE(received_.empty());
    EXPECT_EQ(engine::Log::captured(),
              (std::vector<std::string>{testing_support::logLine(LogTexts::kHandleMessage, text.c_str()),
                                        "D/NDKHelper: data"}));
}

}  // namespace
