// desktop/BotChainForecast.h -- for the bot only: where every ball of the chain will be at each
// frame of a shot's flight, predicted from the speeds seen. The same for every direction tried
// from one spot, so it is worked out once per plan.
#pragma once

#include <vector>

#include "BotVision.h"
#include "play/PlayScene.h"

struct BotChainForecast {
    static constexpr float kFlightStep = PlayScene::kFlightStep;  // the game's: design units a shot moves per frame
    static constexpr int kMaxFlightFrames = 200;

    struct Seen {
        int index;  // into the chain
        int pos;    // predicted path index
        engine::Vec2 at;
    };
    std::vector<std::vector<Seen>> frames;  // [t - 1], tail balls left out
    int lastFrame = 0;                      // a shot has left the play area by then

    explicit BotChainForecast(const BotView& view);

    // Whether a shot that reaches `seen` at `p` goes in front of it (towards the head): it is
    // nearer the path half a spacing ahead of the ball than half a spacing behind.
    static bool landsAhead(const BotView& view, const Seen& seen, const engine::Vec2& p);
};
