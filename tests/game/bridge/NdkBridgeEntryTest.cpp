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
#include "support/FakeJavaSide.h"
#include "support/LogLine.h"

namespace {

class NdkBridgeEntry : public ::testing::Test {
protected:
    void SetUp() override {
        std::swap(saved_, NDKHelper::selectorList);
        engine::Log::startCapture();
        engine::Log::setSink([](const std::string&) {});
        NDKHelper::AddSelector("group_1", "BuyCallBack", [this](std::string text) { received_.push_back(text); });
        engine::Log::clearCaptured();
    }
    void TearDown() override {
        std::swap(saved_, NDKHelper::selectorList);
        engine::Log::setSink(nullptr);
        engine::Log::stopCapture();
        EXPECT_EQ(engine::JavaStandIn::instance().liveLocalRefs(), 0u);
        EXPECT_EQ(engine::JavaStandIn::instance().liveStringChars(), 0u);
    }

    // Delivers and returns what went to standard error.
    std::string deliverCapturingStderr(const std::string& text) {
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
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), testing_support::logLine(LogTexts::kHandleMessage, text.c_str()));
    EXPECT_EQ(lines.back(), "D/NDKHelper: data");
}

TEST_F(NdkBridgeEntry, InvalidTextWritesOneErrorLineAndNothingElse) {
    struct Case {
        const char* text;
        const char* errorLine;  // exact, or null to check the shape only
    };
    const Case cases[] = {
        {"{", "error: on line 1: string or '}' expected near end of file\n"},
        {"", nullptr},
        {"not json", nullptr},
        {"{\"to_group\":\"group_1\",\n\"calling_method_name\":", nullptr},
        {"{\"to_group\":\"group_1\"} trailing", nullptr},
        {"\"just a string\"", nullptr},
        {"{\"to_group\":\"\xff\"}", nullptr},
    };
    for (const Case& c : cases) {
        engine::Log::clearCaptured();
        const std::string err = deliverCapturingStderr(c.text);
        if (c.errorLine) {
            EXPECT_EQ(err, c.errorLine);
        }
        EXPECT_EQ(err.rfind("error: on line ", 0), 0u) << c.text << " -> " << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << c.text << " -> " << err;
        EXPECT_EQ(err.back(), '\n');
        EXPECT_TRUE(engine::Log::captured().empty()) << c.text;
        EXPECT_TRUE(received_.empty()) << c.text;
    }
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

TEST_F(NdkBridgeEntry, UnroutableTextLogsTheTextAndData) {
    const std::string text = R"({"calling_method_name":"BuyCallBack"})";
    EXPECT_EQ(deliverCapturingStderr(text), "");
    EXPECT_TRUE(received_.empty());
    EXPECT_EQ(engine::Log::captured(), (std::vector<std::string>{testing_support::logLine(LogTexts::kHandleMessage, text.c_str()),
                                                                 "D/NDKHelper: data"}));
}

}  // namespace
