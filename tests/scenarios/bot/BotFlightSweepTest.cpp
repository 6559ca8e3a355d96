// The planner's fan of shots found all at once lands every direction exactly where flying that
// direction step by step lands it: on real chains of a level the bot is playing, from every
// base, with and without a bonus icon in the way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BotFixture.h"
#include "desktop/BotChainForecast.h"
#include "desktop/BotFlightSweep.h"
#include "desktop/BotPlayer.h"
#include "desktop/BotShotPlanner.h"
#include "desktop/BotVision.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "level/XmlUtil.h"
#include "play/PlayScene.h"

namespace {

using engine::Vec2;

// Every direction where the two ways disagree, as "direction: step-by-step / sweep".
std::string disagreements(const BotView& view, const Vec2& from) {
    const std::vector<Vec2>& dirs = BotShotPlanner::directions();
    const BotChainForecast forecast(view);
    const std::vector<BotFlightResult> swept = BotFlightSweep::all(view, forecast, from, dirs);
    std::string out;
    for (size_t d = 0; d < dirs.size(); ++d) {
        bool ahead = false, bonus = false;
        const int k = BotShotPlanner::flight(view, from, dirs[d], ahead, bonus);
        const bool sameAhead = k < 0 || ahead == swept[d].ahead;
        if (k != swept[d].hitIndex || !sameAhead || bonus != swept[d].bonus)
            out += std::to_string(d) + ": " + std::to_string(k) + (bonus ? "b" : "") + " / " +
                   std::to_string(swept[d].hitIndex) + (swept[d].bonus ? "b" : "") + "\n";
    }
    return out;
}

using BotFlightSweepTest = BotFixture;

TEST_F(BotFlightSweepTest, LandsEveryDirectionWhereTheStepByStepFlightDoes) {
    // A level with two bases and a level with a path break, played by the bot for a while.
    for (int level : {12, 18, 41}) {
        SCOPED_TRACE(level);
        engine::Director::instance().reset();
        std::string info;
        XmlUtil::LevelInfoStr(level, info);
        engine::Scene* scene = PlayScene::createScene(level - 1, info);
        ASSERT_NE(scene, nullptr);
        engine::Director::instance().runWithScene(scene);
        auto* play = dynamic_cast<PlayScene*>(scene->getChildren().front());
        ASSERT_NE(play, nullptr);
        BotPlayer bot;
        BotVision vision;
        int checked = 0;
        for (int frame = 1; frame <= 2400 && play->view().goals.levelResult == PlayScene::LevelResult::None; ++frame) {
            bot.act(*play);
            stepFrames(1);
            BotView view = vision.look(*play);  // every frame, so the speeds are seen
            if (frame % 400 != 0 || view.chain.empty()) continue;
            for (const Vec2& base : view.bases) {
                EXPECT_EQ(disagreements(view, base), "") << "frame " << frame;
                ++checked;
            }
            // A bonus icon over the middle of the board, in the way of many shots.
            view.bonusShown = true;
            view.bonusBox = engine::Rect(view.shooter.x - 120, view.shooter.y + 150, 240, 160);
            EXPECT_EQ(disagreements(view, view.shooter), "") << "frame " << frame << " with the bonus";
        }
        EXPECT_GT(checked, 0);
    }
}

}  // namespace
