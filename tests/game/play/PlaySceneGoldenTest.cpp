#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "PlayTestSupport.h"

using namespace engine;
using play_test::levelInfo;

namespace {
uint64_t mix(uint64_t h, int64_t v) {
    for (int i = 0; i < 8; ++i) {
        h ^= static_cast<uint64_t>(v >> (8 * i)) & 0xffu;
        h *= 1099511628211ull;
    }
    return h;
}
}  // namespace

class PlaySceneGoldenTest : public play_test::PlayFixture {};

// Fixed seed (the fixture's), scripted shots at named frames, a fixed end frame: the chain and the
// score must come out the same on every run and every machine.
TEST_F(PlaySceneGoldenTest, ScriptedShotsGiveTheSameChainAndScore) {
    writeMap(30, play_test::straightPath());
    PlayScene* play = startLevel(30, levelInfo(31, 1000, 0, 0, -1, 1, 4, 30));
    ASSERT_NE(play, nullptr);
    // The script counts its frames from the start of the intro, after the target banner.
    ASSERT_TRUE(passBanner(play));
    const int kEndFrame = 1500;
    for (int frame = 0; frame < kEndFrame; ++frame) {
        // Every 45 frames: load the colour of the chain's second ball and shoot where it will be.
        if (frame >= 90 && frame % 45 == 0 && play->getBalls().size() > 2 && play->getFlog()->getCanShoot()) {
            Ball* aim = play->getBalls()[1].get();
            if (!aim->isTail()) play->getFlog()->getCurBallNode()->setBallColor(aim->getBallColor());
            // Lead the target by the 30 frames of flight at the chain's 3 points a frame.
            const int lead = std::min(aim->getPos() + 90, static_cast<int>(play->getPathPoints().size()) - 1);
            tap(aimTowards(play, play->getPathPoints()[lead]));
        }
        stepFrames(1);
    }
    uint64_t h = 1469598103934665603ull;
    for (const auto& b : play->getBalls()) {
        h = mix(h, b->getPos());
        h = mix(h, b->getBallColor());
    }
    h = mix(h, play->getScore());
    h = mix(h, static_cast<int64_t>(play->getBalls().size()));
    // The run reaches the danger smog, whose particles draw from the same random stream as the
    // shooter, so the smog is part of what this hash pins down.
    const uint64_t kGolden = 0x7992f4d4e7a68aa6ull;
    if (h != kGolden)
        std::printf("golden hash actual: 0x%llxull (balls %zu, score %d)\n", static_cast<unsigned long long>(h),
                    play->getBalls().size(), play->getScore());
    EXPECT_EQ(h, kGolden);
    EXPECT_GT(play->getScore(), 0);
}
