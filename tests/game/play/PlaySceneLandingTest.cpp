// A shot sliding into its slot lands where its slot is when the slide ends: next to the ball it
// hit, on the side it hit it, however the chain changed during the 0.1 s.
#include <functional>

#include "PlayTestSupport.h"

using namespace engine;
using play_test::levelInfo;

class PlaySceneLandingTest : public play_test::PlayFixture {
protected:
    PlayScene* level() { return startStraightLevel(30, levelInfo(31, 5000, 0, 0, -1, 0, 4, 30)); }
    // A shot of `color` that has just hit chain ball k, starting from beside it.
    Ball* shootInto(PlayScene* play, int k, const char* side, int color) {
        Ball* shot = Ball::createBall(color);
        play->addChild(shot);
        shot->setPosition(play->getBalls()[k]->getPosition() + Vec2(0, 45));
        play->insertBall(shot, k, side);
        return shot;
    }
    // The first pair of neighbours out of order, as text; empty when the chain is in order.
    static std::string disorder(const PlayScene* play) {
        for (size_t i = 0; i + 1 < play->getBalls().size(); ++i)
            if (play->getBalls()[i]->getPos() <= play->getBalls()[i + 1]->getPos())
                return "balls " + std::to_string(i) + " and " + std::to_string(i + 1) + " at " +
                       std::to_string(play->getBalls()[i]->getPos()) + " and " +
                       std::to_string(play->getBalls()[i + 1]->getPos());
        return "";
    }
};

TEST_F(PlaySceneLandingTest, AShotLandsNextToTheBallItHitAsTheChainIsWhenItsSlideEnds) {
    struct Shot {
        int k;
        const char* side;
    };
    struct Case {
        const char* what;
        std::vector<Shot> shots;  // the second, if any, leaves two frames after the first
        // Runs every frame of the slides.
        std::function<void(PlayScene*, int frame)> meanwhile;
    };
    const Case cases[] = {
        {"balls ahead burst during the slide",
         {{5, "next"}},
         [](PlayScene* play, int frame) {
             if (frame != 2) return;
             play->clearBall(0, {play->getBalls()[0], play->getBalls()[1], play->getBalls()[2]});
         }},
        {"the rear of a rolling-in chain passes the target",
         {{3, "next"}},
         [](PlayScene* play, int) { play->pushBallFrom(static_cast<int>(play->getBalls().size()) - 1, 22); }},
        {"another shot lands ahead of the slot first", {{1, "previous"}, {4, "previous"}}, [](PlayScene*, int) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Director::instance().reset();
        PlayScene* play = level();
        ASSERT_NE(play, nullptr);
        const int S = play->view().board.ballSpacing;
        // Colours that make no run with the shots (colour 5).
        setChain(play, {1, 2, 3, 4, 1, 2, 3, 4, 1, 2}, touching(1100, 10, S));
        std::vector<std::pair<Ball*, Ball*>> shots;  // the shot and the ball it hit
        for (int frame = 0; frame < 30; ++frame) {
            if (frame == 0 || (frame == 2 && c.shots.size() > 1)) {
                const Shot& s = c.shots[frame == 0 ? 0 : 1];
                Ball* hit = play->getBalls()[s.k].get();
                shots.emplace_back(shootInto(play, s.k, s.side, 5), hit);
            }
            if (frame < 8) c.meanwhile(play, frame);
            stepFrames(1);
            // In order on every frame, not only once things have settled.
            ASSERT_EQ(disorder(play), "") << "frame " << frame;
        }
        EXPECT_EQ(play->view().goals.ballsLost, 0) << "nothing was shoved into the hole";
        for (size_t n = 0; n < shots.size(); ++n) {
            const auto& [shot, hit] = shots[n];
            const bool inFront = std::string(c.shots[n].side) == "next";
            const int at = play->indexOfBall(shot);
            ASSERT_GE(at, 0) << "shot " << n << " landed";
            EXPECT_EQ(play->indexOfBall(hit), inFront ? at + 1 : at - 1) << "shot " << n << " beside the ball it hit";
            if (at > 0) {
                EXPECT_EQ(play->getBalls()[at - 1]->getPos() - shot->getPos(), S) << "room made ahead of shot " << n;
            }
        }
    }
}
