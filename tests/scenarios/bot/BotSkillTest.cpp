// The bot's skill models: each model's limits show in the shots it makes (the spread of its aim,
// the pause after a shot, the swaps), its planning stops where its depth says, a fixed seed
// replays the same game, and the revive is paid for only as the model says.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "BotFixture.h"
#include "engine/scene/Director.h"
#include "state/StoreKeys.h"
#include "state/StoredState.h"

#include "desktop/BotCascade.h"
#include "desktop/BotLevelRun.h"
#include "desktop/BotPlayer.h"
#include "desktop/BotSkill.h"
#include "state/Prices.h"

namespace {

constexpr long kLevelCap = 20000;

using BotSkillTest = BotFixture;

struct Played {
    std::vector<float> aimErrors;
    std::vector<int> shotGaps;
    int swaps = 0;
};

// The shots of a few short levels, so the spread is measured over a couple of hundred shots.
Played playLevels(const BotSkill& skill) {
    Played all;
    for (int level : {1, 2, 4, 6, 8, 9}) {
        engine::Director::instance().reset();
        const BotLevelResult r = BotLevelRun::play(level, 5, kLevelCap, skill);
        EXPECT_NE(r.result, "cap") << r.json();
        EXPECT_EQ(r.skill, skill.name);
        all.aimErrors.insert(all.aimErrors.end(), r.play.aimErrors.begin(), r.play.aimErrors.end());
        all.shotGaps.insert(all.shotGaps.end(), r.play.shotGaps.begin(), r.play.shotGaps.end());
        all.swaps += r.play.swaps;
    }
    return all;
}

double mean(const std::vector<float>& v) {
    return std::accumulate(v.begin(), v.end(), 0.0) / std::max<size_t>(1, v.size());
}

double spread(const std::vector<float>& v) {
    const double m = mean(v);
    double sum = 0;
    for (float x : v) sum += (x - m) * (x - m);
    return std::sqrt(sum / std::max<size_t>(1, v.size() - 1));
}

TEST_F(BotSkillTest, EachModelsAimAndPauseShowInTheShotsItMakes) {
    const BotSkill models[] = {BotSkill::expert(), BotSkill::good(), BotSkill::casual()};
    int expertSwaps = 0;
    for (const BotSkill& skill : models) {
        SCOPED_TRACE(skill.name);
        const Played p = playLevels(skill);
        ASSERT_GE(p.aimErrors.size(), 150u);
        if (skill.aimSpreadDegrees == 0.0f) {
            // The expert's finger lands exactly where it aims.
            for (float e : p.aimErrors) ASSERT_LT(std::fabs(e), 0.05f);
        } else {
            // The angle the game flew, against the one planned: centred, with the model's spread
            // (within the sampling error of a couple of hundred shots).
            EXPECT_LT(std::fabs(mean(p.aimErrors)), 0.3 * skill.aimSpreadDegrees);
            EXPECT_NEAR(spread(p.aimErrors), skill.aimSpreadDegrees, 0.15 * skill.aimSpreadDegrees);
        }
        const int quickest = *std::min_element(p.shotGaps.begin(), p.shotGaps.end());
        if (skill.reactionMax == 0.0f) {
            EXPECT_LT(quickest, 20) << "the expert shoots again as soon as the shooter is loaded";
            expertSwaps = p.swaps;
        } else {
            EXPECT_GE(quickest, std::lround(skill.reactionMin * 60.0f)) << "no shot comes before the reaction time";
            EXPECT_LT(p.swaps, expertSwaps) << "a person notices a better swap less often";
        }
    }
}

// A shot that bursts a run whose two sides then join twice over: the casual player sees the
// burst, a deeper look sees the whole chain reaction.
TEST_F(BotSkillTest, PlanningStopsAtTheModelsDepth) {
    struct Case {
        int maxJoins;
        int clears;
        int award;
    };
    const Case cases[] = {{0, 1, 0}, {1, 2, 1}, {-1, 3, 2}};
    for (const Case& c : cases) {
        BotChainModel chain;
        chain.colors = {1, 1, 2, 2, 3, 3, 2, 2, 1, 1};
        chain.touchesBehind.assign(chain.colors.size(), 1);
        const BotCascadeOutcome o = BotCascade::shoot(chain, 5, 3, true, c.maxJoins);
        EXPECT_EQ(o.clears, c.clears) << "joins followed: " << c.maxJoins;
        EXPECT_EQ(o.award, c.award) << "joins followed: " << c.maxJoins;
    }
}

TEST_F(BotSkillTest, AFixedSeedReplaysTheSameCasualGame) {
    const BotLevelResult first = BotLevelRun::play(2, 3, kLevelCap, BotSkill::casual());
    engine::Director::instance().reset();
    const BotLevelResult second = BotLevelRun::play(2, 3, kLevelCap, BotSkill::casual());
    BotLevelResult a = first, b = second;
    a.stars = b.stars = 0;  // the best stored so far
    EXPECT_EQ(a.json(), b.json());
    EXPECT_EQ(first.play.aimErrors, second.play.aimErrors);
    EXPECT_EQ(first.play.shotGaps, second.play.shotGaps);
    EXPECT_GT(first.play.shots, 0);
    // Another seed aims differently.
    engine::Director::instance().reset();
    const BotLevelResult other = BotLevelRun::play(2, 4, kLevelCap, BotSkill::casual());
    EXPECT_NE(other.play.aimErrors, first.play.aimErrors);
}

TEST_F(BotSkillTest, TheRevivesAModelPaysFor) {
    struct Case {
        BotSkill skill;
        int gold;
        bool firstOffer;
        bool secondOffer;
    };
    const Case cases[] = {
        {BotSkill::expert(), 100000, false, false},  // plays for the figures of play alone
        {BotSkill::casual(), 100000, true, false},   // one more go, once a level
        {BotSkill::good(), Prices::kRevive, true, false},
        {BotSkill::casual(), Prices::kRevive - 1, false, false},  // a new player has no gold for it
    };
    for (const Case& c : cases) {
        BotPlayer bot(c.skill, 1);
        EXPECT_EQ(bot.takesRevive(c.gold), c.firstOffer) << c.skill.name << " with " << c.gold;
        EXPECT_EQ(bot.takesRevive(c.gold), c.secondOffer) << c.skill.name << " with " << c.gold;
    }
}

// Level 36 is one the casual model often loses at the hole. On the first seed where it does,
// with no gold it declines the revive; with the gold it pays for one (through the offer's
// button) and plays on.
TEST_F(BotSkillTest, TheCasualModelRevivesOnceWhenItHasTheGold) {
    BotLevelResult poor;
    long seed = 1;
    for (; seed <= 12; ++seed) {
        engine::Director::instance().reset();
        StoredState::set(StoreKeys::goldNum, 0);
        poor = BotLevelRun::play(36, seed, kLevelCap, BotSkill::casual());
        if (poor.ballsLost >= 5) break;
    }
    ASSERT_GE(poor.ballsLost, 5) << "no seed lost at the hole: " << poor.json();
    EXPECT_EQ(poor.revives, 0);
    EXPECT_EQ(poor.result, "lose");
    engine::Director::instance().reset();
    StoredState::set(StoreKeys::goldNum, 100000);
    const BotLevelResult rich = BotLevelRun::play(36, seed, kLevelCap, BotSkill::casual());
    EXPECT_EQ(rich.revives, 1) << rich.json();
    EXPECT_GT(rich.frames, poor.frames) << "play went on after the revive";
    EXPECT_LT(StoredState::get(StoreKeys::goldNum), 100000) << "the revive was paid for";
}

TEST_F(BotSkillTest, ModelsByName) {
    BotSkill s;
    for (const char* name : {"expert", "good", "casual"}) {
        ASSERT_TRUE(BotSkill::named(name, s));
        EXPECT_EQ(s.name, name);
    }
    EXPECT_FALSE(BotSkill::named("pro", s));
}

}  // namespace
