/*
 * Checks the text helpers, the random colour runs and the star total of CandyUtil. The text tests
 * are tables of input and expected output and need no set-up. The run tests depend on the shared
 * random generator: they seed it, let randNum fill its slots, then seed it again and repeat the
 * draws to predict each slot. The star test writes single levels to a scratch store and compares
 * the sum.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "game/state/ScratchStore.h"
#include "play/CandyUtil.h"
#include "state/StoredState.h"

namespace {

TEST(CandyUtilText, Int2Str) {
    EXPECT_EQ(CandyUtil::int2str(-7), "-7");
    EXPECT_EQ(CandyUtil::int2str(0), "0");
    EXPECT_EQ(CandyUtil::int2str(5000), "5000");
}

// Each character of the separator text separates on its own, so "#-" cuts at either one. The first
// piece is kept even when empty, as "#a" shows, but later runs of separators count as one and a
// trailing one adds nothing.
TEST(CandyUtilText, Split) {
    const struct {
        const char* text;
        const char* separator;
        std::vector<std::string> pieces;
    } cases[] = {
        {"a#b", "#", {"a", "b"}},
        {"a##b#", "#", {"a", "b"}},
        {"#a", "#", {"", "a"}},
        {"", "#", {""}},
        {"###", "#", {""}},
        {"24-3-7", "-", {"24", "3", "7"}},
        {"a#-b-c", "#-", {"a", "b", "c"}},
        {"7#5000#0#0#-1#2#20#40", "#", {"7", "5000", "0", "0", "-1", "2", "20", "40"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> out;
        CandyUtil::split(c.text, c.separator, out);
        EXPECT_EQ(out, c.pieces) << '"' << c.text << '"';
    }
}

// split never clears its output, so a caller that reuses a vector must empty it first.
TEST(CandyUtilText, SplitAppends) {
    std::vector<std::string> out = {"x"};
    CandyUtil::split("a#b", "#", out);
    EXPECT_EQ(out, (std::vector<std::string>{"x", "a", "b"}));
}

// Reading stops at the first character that is not part of the number, and text without a number
// gives 0. A value too large for an int is held at 2147483647 instead of wrapping round.
TEST(CandyUtilText, Str2Int) {
    const struct {
        const char* text;
        int value;
    } cases[] = {{"42", 42}, {"-1", -1}, {"12abc", 12}, {"abc", 0}, {"", 0}, {" 7", 7}, {"99999999999", 2147483647}};
    for (const auto& c : cases) EXPECT_EQ(CandyUtil::str2int(c.text), c.value) << '"' << c.text << '"';
}

class CandyUtilRuns : public ::testing::Test {
protected:
    void SetUp() override {
        // The seed lock is shared by the whole process, so its state is remembered here and put
        // back in TearDown for the tests that follow.
        wasLocked_ = engine::Random::seedLocked();
        engine::Random::lockSeed(false);
    }
    void TearDown() override { engine::Random::lockSeed(wasLocked_); }

    // Colours run from 1 to 5, so the first 0 marks the end of the filled part. The bound keeps
    // the count inside the array even if no slot is 0.
    static int filled(const int* slots) {
        int n = 0;
        while (n < CandyUtil::kColourSlots && slots[n] != 0) ++n;
        return n;
    }

private:
    bool wasLocked_ = false;
};

TEST_F(CandyUtilRuns, RunsOfOneFillExactly79) {
    for (long seed : {1L, 7L, 12345L}) {
        engine::Random::seed(seed);
        const auto slots = CandyUtil::randNum(1);
        EXPECT_EQ(filled(slots.get()), 79) << seed;
        EXPECT_EQ(slots[79], 0) << seed;
    }
}

TEST_F(CandyUtilRuns, ColourThenLengthDrawnPerRun) {
    for (int maxRun : {2, 4}) {
        for (long seed : {3L, 99L, 2024L}) {
            engine::Random::seed(seed);
            const auto slots = CandyUtil::randNum(maxRun);
            const int n = filled(slots.get());
            // With runs of up to 4 slots, for instance, the filled part must end between 76 and
            // 79, so the last slot is never used.
            EXPECT_GE(n, 80 - maxRun);
            EXPECT_LE(n, 79);
            for (int k = n; k < CandyUtil::kColourSlots; ++k) EXPECT_EQ(slots[k], 0);
            // Replaying the generator: each run is a colour draw followed by a length draw.
            engine::Random::seed(seed);
            int at = 0;
            while (at < n) {
                // The two draws stay in separate statements because their order is part of what is
                // checked. Neighbouring runs may share a colour, so run lengths cannot be read
                // from the slots alone.
                const int colour = static_cast<int>(engine::Random::nextLong() % 5) + 1;
                const int run = static_cast<int>(engine::Random::nextLong() % maxRun) + 1;
                ASSERT_LE(at + run, n);
                for (int k = 0; k < run; ++k) ASSERT_EQ(slots[at + k], colour) << "slot " << at + k;
                at += run;
            }
        }
    }
}

TEST(CandyUtilStars, SumsStoredStarsOfIndexes0To79) {
    ScratchStore store;
    EXPECT_EQ(CandyUtil::allStarNum(), 0);
    StoredState::set(StoreKeys::levelStar(0), 3);
    StoredState::set(StoreKeys::levelStar(59), 2);
    EXPECT_EQ(CandyUtil::allStarNum(), 5);
    StoredState::set(StoreKeys::levelStar(79), 1);
    // Index 80 lies just past the summed range, so its 3 stars must not count: 3 + 2 + 1 gives 6,
    // not 9.
    StoredState::set(StoreKeys::levelStar(80), 3);
    EXPECT_EQ(CandyUtil::allStarNum(), 6);
}

}  // namespace
