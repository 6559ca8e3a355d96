// The bot plays real levels on several seeds with a careless player's random actions mixed in
// (shots anywhere, swaps, moves, power-ups, pause and resume, the back key, the revive paid or
// not), and what must hold after every frame holds; the checks themselves catch what they name.
#include <gtest/gtest.h>

#include <string>

#include "BotFixture.h"
#include "desktop/BotLevelRun.h"
#include "desktop/PlayInvariants.h"
#include "engine/scene/Director.h"
#include "game/play/PlayTestSupport.h"

namespace {

constexpr long kLevelCap = 60L * 60L * 6L;  // frames; random pauses make levels longer

using BotInvariantsTest = BotFixture;

TEST_F(BotInvariantsTest, RealLevelsWithRandomActionsKeepEveryInvariant) {
    const int levels[] = {2, 9, 21, 38, 47};
    const long seeds[] = {1, 2, 3};
    long actions = 0;
    for (long seed : seeds) {
        for (int level : levels) {
            SCOPED_TRACE("level " + std::to_string(level) + ", seed " + std::to_string(seed));
            engine::Director::instance().reset();
            const BotLevelResult r = BotLevelRun::playChecked(level, seed, 30, kLevelCap);
            EXPECT_EQ(r.violations, 0) << r.firstViolation;
            EXPECT_TRUE(r.result == "win" || r.result == "lose") << r.json();
            EXPECT_LT(r.largestOverlap, 2 * PlayScene::kRollInStep) << r.json();
            actions += r.randomActions;
        }
    }
    EXPECT_GT(actions, 100) << "the random player took part";
}

// A level the bot plays logs no missing file: every burst, the tail ball's too, asks only for
// particles that exist.
TEST_F(BotInvariantsTest, APlayedLevelLogsNoMissingFile) {
    const BotLevelResult r = BotLevelRun::play(2, 4, kLevelCap);
    ASSERT_TRUE(r.result == "win" || r.result == "lose") << r.json();
    for (const std::string& line : logLines()) {
        EXPECT_EQ(line.find("cannot use"), std::string::npos) << line;
        EXPECT_EQ(line.find("cannot load"), std::string::npos) << line;
        EXPECT_EQ(line.find("not found"), std::string::npos) << line;
    }
}

class PlayInvariantsTest : public play_test::PlayFixture {};

// Each check catches the fault it names on a hand-made level.
TEST_F(PlayInvariantsTest, EachCheckCatchesWhatItNames) {
    struct Case {
        const char* what;
        void (*spoil)(PlayScene*);
        const char* reported;
        bool paused = false;  // the pause dialog up from the start
    };
    const Case cases[] = {
        {"two balls out of order",
         [](PlayScene* play) { play->getBalls()[1]->setPos(play->getBalls()[0]->getPos() + 5); }, "out of order"},
        {"a ball moving under the pause",
         [](PlayScene* play) { play->getBalls()[2]->setPos(play->getBalls()[2]->getPos() + 1); },
         "moved while play was held", true},
        {"the score falling", [](PlayScene* play) { play->getPlayLayer()->setScore(-10); }, "score fell"},
        {"an empty finished board with no result",
         [](PlayScene* play) {
             PlaySetUp(*play).layChain({}, {});
             PlaySetUp(*play).setNothingMoreToCome();
             play->unschedule(PlayScene::kWatchBoard);
         },
         "no result"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Director::instance().reset();
        PlayScene* play = startStraightLevel(30, play_test::levelInfo(31, 5000, 0, 0, -1, 0, 4, 30));
        ASSERT_NE(play, nullptr);
        play->getPlayLayer()->setScore(100);
        setChain(play, {1, 2, 3, 4}, touching(900, 4, play->view().board.ballSpacing));
        if (c.paused) play->showPauseLayer();
        PlayInvariants invariants;
        invariants.check(*play);
        stepFrames(1);
        invariants.check(*play);
        ASSERT_EQ(invariants.violationCount(), 0);
        c.spoil(play);
        for (int frame = 0; frame < PlayInvariants::kResultFrames + 5; ++frame) {
            invariants.check(*play);
            stepFrames(1);
        }
        ASSERT_GT(invariants.violationCount(), 0);
        EXPECT_NE(invariants.violations().front().find(c.reported), std::string::npos)
            << invariants.violations().front();
    }
}

}  // namespace
