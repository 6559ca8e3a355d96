// The frame statistics' sums: percentiles of the frame time, the per-frame means, the shares of
// simulation, draw and present, and the overlay's window of recent frames.
#include "desktop/FrameStats.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The number after `key` in the text.
double valueAfter(const std::string& text, const std::string& key) {
    // Takes the first place the key occurs. A missing key is recorded as a failure and gives -1,
    // which lets the test go on. The number ends at the first character that cannot belong to it;
    // if none follows the key, stod throws.
    const std::size_t at = text.find(key);
    EXPECT_NE(at, std::string::npos) << key << " in " << text;
    return at == std::string::npos ? -1 : std::stod(text.substr(at + key.size()));
}

TEST(FrameStatsTest, PercentilesMeansAndSharesOfTheFrames) {
    FrameStats stats;
    stats.setRendererName("software");
    // 100 frames of 1..100 ms, each a quarter simulation, half draw and a quarter present.
    for (int i = 1; i <= 100; ++i) {
        const double s = i / 1000.0;
        // The second time includes the third. For the 100 ms frame they are 75 and 25, so
        // simulation is 100 - 75 = 25, draw 75 - 25 = 50 and present 25.
        stats.add({s, s * 0.75, s * 0.25, i % 2 ? 10 : 20, 100});
    }
    const std::string json = stats.reportJson();
    EXPECT_EQ(json.find("{\"stats\":{\"frames\":100,\"renderer\":\"software\""), 0u) << json;
    // With 100 sorted times the median is the one at zero-based place 50, which is 51 ms, and p99
    // is at place 99, which is 100 ms.
    EXPECT_NEAR(valueAfter(json, "\"median\":"), 51.0, 1e-9);
    EXPECT_NEAR(valueAfter(json, "\"p99\":"), 100.0, 1e-9);
    EXPECT_NEAR(valueAfter(json, "\"max\":"), 100.0, 1e-9);
    // Fifty odd frames make 10 calls and fifty even ones 20, so the mean is 15.
    EXPECT_NEAR(valueAfter(json, "\"draw_calls_per_frame\":"), 15.0, 1e-9);
    EXPECT_NEAR(valueAfter(json, "\"triangles_per_frame\":"), 100.0, 1e-9);
    EXPECT_NEAR(valueAfter(json, "\"simulation\":"), 0.25, 1e-3);
    EXPECT_NEAR(valueAfter(json, "\"draw\":"), 0.5, 1e-3);
    EXPECT_NEAR(valueAfter(json, "\"present\":"), 0.25, 1e-3);
}

TEST(FrameStatsTest, OverlayShowsOnlyTheRecentFrames) {
    FrameStats stats;
    for (int i = 0; i < 50; ++i) stats.add({0.040, 0.030, 0.0, 5, 10});  // an old slow stretch
    for (int i = 0; i < 10; ++i) stats.add({0.002, 0.001, 0.0, 7, 14});
    // A window of ten covers just the fast frames. One slow frame let in would raise the maximum
    // from 2 to 40 ms. Simulation is (2 - 1) / 2, or 50 percent.
    const std::string text = stats.overlayText(10);
    EXPECT_NEAR(valueAfter(text, "max "), 2.0, 1e-9) << text;
    EXPECT_NEAR(valueAfter(text, "draw calls "), 7.0, 1e-9) << text;
    EXPECT_NEAR(valueAfter(text, "simulation "), 50.0, 1e-9) << text;
}

TEST(FrameStatsTest, NoFramesGiveZerosNotNonsense) {
    // Means and shares divide by the frame count or total time, both zero here, and JSON has no
    // way to write nan or inf.
    const std::string json = FrameStats().reportJson();
    EXPECT_NE(json.find("\"frames\":0"), std::string::npos) << json;
    EXPECT_EQ(json.find("nan"), std::string::npos) << json;
    EXPECT_EQ(json.find("inf"), std::string::npos) << json;
}

}  // namespace

namespace {

TEST(FrameStatsTest, TheRendererIsNamedWithWhyItWasTaken) {
    FrameStats stats;
    // The reason holds quotes and a line break, which have to be escaped for the report to stay
    // valid JSON.
    stats.setRendererName("software", "auto: the GL driver \"llvmpipe\"\n rasterises on the CPU");
    stats.add({0.002, 0.001, 0.0005, 10, 100});
    const std::string json = stats.reportJson();
    EXPECT_EQ(json.find("{\"stats\":{\"frames\":1,\"renderer\":\"software\""), 0u) << json;
    const std::string reason =
        ",\"renderer_reason\":\"auto: the GL driver \\\"llvmpipe\\\"\\u000a rasterises on the CPU\"}}";
    // Compares the end of the report, so the reason must be the last field.
    EXPECT_EQ(json.substr(json.size() - reason.size()), reason) << json;
    EXPECT_EQ(stats.overlayText().find("software (auto: the GL driver"), 0u) << stats.overlayText();
}

}  // namespace
