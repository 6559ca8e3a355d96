/*
 * Checks DataUtil's calendar arithmetic, its elapsed-time calculations and the date strings it
 * keeps in the store. The calendar and parsing tests call plain functions with tables of worked
 * results. The others run on a fixture with a scratch store and a captured log; where a result
 * depends on the present, they first fix the clock, since DataUtil takes "now" from there. Some
 * calls also write to the store or the log, and those effects are checked as well.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include "app/LogTexts.h"

#include "engine/base/Clock.h"

#include "engine/base/Log.h"
#include "game/state/ScratchStore.h"
#include "state/DataUtil.h"
#include "state/StoredState.h"
#include "support/LogLine.h"

namespace {

// The store is a member, so it exists before SetUp starts the log capture and is destroyed after
// TearDown has ended it. Each test gets a new fixture and with it a new store.
class DataUtilTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::startCapture(); }
    void TearDown() override { engine::Log::stopCapture(); }
    ScratchStore store;
};

// Century years are leap years only when 400 divides them: 2000 is one, while 1900 and 2100 are
// not.
TEST(DataUtilCalendar, LeapYears) {
    const struct {
        long year;
        bool leap;
    } cases[] = {{2016, true}, {2017, false}, {1900, false}, {2000, true}, {2100, false}, {1968, true}};
    for (const auto& c : cases) EXPECT_EQ(DataUtil::leap(c.year), c.leap) << c.year;
}

// With 0 as its fourth argument count_day gives the days left after the date. For 15 January that
// is 16 in January plus 334, or 335 in a leap year. From 1 March on, both kinds of year agree,
// because the leap day is already past.
TEST(DataUtilCalendar, DaysLeftInTheYear) {
    const struct {
        int year, month, day, left;
    } cases[] = {
        {2017, 1, 15, 16 + 334}, {2016, 1, 15, 16 + 335}, {2017, 12, 31, 0},  {2016, 12, 31, 0},
        {2017, 3, 1, 305},       {2016, 3, 1, 305},       {2017, 2, 28, 306}, {2016, 2, 28, 307},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DataUtil::count_day(c.year, c.month, c.day, 0, false), c.left)
            << c.year << "-" << c.month << "-" << c.day;
}

// With 1 as its fourth argument the count runs from the start of the year and includes the day
// itself: 1 March 2016 is 31 + 29 + 1 = 61.
TEST(DataUtilCalendar, DayOfTheYear) {
    const struct {
        int year, month, day, ordinal;
    } cases[] = {{2017, 1, 1, 1}, {2017, 12, 31, 365}, {2016, 12, 31, 366}, {2016, 3, 1, 61}, {2017, 3, 1, 60}};
    for (const auto& c : cases)
        EXPECT_EQ(DataUtil::count_day(c.year, c.month, c.day, 1, false), c.ordinal) << c.year << "-" << c.month;
}

TEST(DataUtilCalendar, MonthOutsideTheCalendarStaysInTheTable) {
    // A date string with a missing month gives month 0; it must not read outside the month table.
    EXPECT_EQ(DataUtil::count_day(2017, 0, 5, 1, false), 5);
    // A month past December adds no days either, so day 31 leaves 0, just as 31 December does.
    EXPECT_EQ(DataUtil::count_day(2017, 13, 31, 0, false), 0);
}

// The count is positive when the second date is the later one and negative when it is earlier,
// also across a year's end. The two years from June 2015 hold 29 February 2016, hence 365 + 366 =
// 731.
TEST_F(DataUtilTest, DaysBetweenDates) {
    const struct {
        int y1, m1, d1, y2, m2, d2;
        long days;
    } cases[] = {
        {2016, 12, 31, 2017, 1, 1, 1}, {2016, 3, 15, 2016, 3, 16, 1}, {2017, 5, 5, 2017, 5, 5, 0},
        {2015, 6, 1, 2017, 6, 1, 731}, {2017, 1, 2, 2017, 1, 1, -1},  {2018, 1, 1, 2017, 12, 31, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DataUtil::count_year(c.y1, c.m1, c.d1, c.y2, c.m2, c.d2, false), c.days) << c.y1 << "-" << c.m1;
}

TEST_F(DataUtilTest, CountYearLogsItsTwoLines) {
    DataUtil::count_year(2016, 12, 31, 2017, 1, 1, false);
    EXPECT_TRUE(engine::Log::contains(testing_support::logLine(LogTexts::kDaysBetween, 2016, 12, 31, 2017, 1, 1, 1L)));
    // Emptied so that the next check can only be met by the second call, whose dates run
    // backwards.
    engine::Log::clearCaptured();
    DataUtil::count_year(2017, 1, 2, 2017, 1, 1, false);
    EXPECT_TRUE(engine::Log::contains(LogTexts::kTimeWrong));
}

TEST_F(DataUtilTest, DaysToToday) {
    // The clock stands at noon, but only the date counts: 31 December is one whole day ago, not
    // half of one.
    ScratchStore::setNow(2017, 1, 1, 12, 0, 0);
    EXPECT_EQ(DataUtil::diffCountData(2016, 12, 31, false), 1);
    EXPECT_EQ(DataUtil::diffCountData(2017, 1, 1, false), 0);
    EXPECT_EQ(DataUtil::diffCountData(2017, 1, 2, false), -1);
    // The default is a date in 1969, so a wheel that was never spun reads as last used long ago
    // and not as used today.
    EXPECT_EQ(DataUtil::diffDaysSince(StoreKeys::spinTime.defaultValue),
              DataUtil::count_year(1969, 12, 31, 2017, 1, 1, false));
    EXPECT_GT(DataUtil::diffDaysSince(StoreKeys::rewardTime.defaultValue), 0);
}

TEST_F(DataUtilTest, ElapsedSeconds) {
    const struct {
        const char* name;
        int stored[6];
        int now[6];
        long seconds;
    } cases[] = {
        {"over new year", {2016, 12, 31, 23, 59, 59}, {2017, 1, 1, 0, 0, 0}, 1},
        {"one day less an hour", {2016, 3, 15, 10, 0, 0}, {2016, 3, 16, 9, 0, 0}, 82800},
        {"five minutes", {2016, 3, 7, 9, 0, 0}, {2016, 3, 7, 9, 5, 0}, 300},
    };
    for (const auto& c : cases) {
        // diffTime takes only the stored moment and compares it with the clock, so the clock has
        // to be fixed before the call. In the second case 23 hours pass, which is 23 * 3600 =
        // 82800 seconds.
        ScratchStore::setNow(c.now[0], c.now[1], c.now[2], c.now[3], c.now[4], c.now[5]);
        const int* s = c.stored;
        EXPECT_EQ(DataUtil::diffTime(s[0], s[1], s[2], s[3], s[4], s[5]), c.seconds) << c.name;
    }
}

// On the days the clocks change, the seconds that really passed count, not the difference of the
// wall-clock fields (which gained an hour in spring and lost one in autumn).
TEST_F(DataUtilTest, ElapsedSecondsFollowTheTimeZoneAcrossDaylightSavingChanges) {
    const char* saved = std::getenv("TZ");
    // Copied at once, because the setenv below may invalidate the pointer that getenv returned.
    const std::string before = saved ? saved : "";
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    const struct {
        const char* name;
        int stored[6];  // a moment that is not ambiguous in local time
        long realSeconds;
    } cases[] = {
        {"spring: 01:55 to 03:05, ten minutes", {2026, 3, 29, 1, 55, 0}, 600},
        {"autumn: 01:50 to the second 02:10, eighty minutes", {2026, 10, 25, 1, 50, 0}, 4800},
        {"an ordinary day", {2026, 6, 1, 8, 0, 0}, 1200},
    };
    for (const auto& c : cases) {
        const int* s = c.stored;
        // "Now" is made by adding real seconds to the stored moment, so the doubled autumn hour
        // never has to be named in local time. In spring 01:55 plus 600 seconds reads 03:05, where
        // the fields alone would suggest 70 minutes; in autumn they would suggest 20 minutes
        // instead of 80.
        engine::Clock::setFixed(ScratchStore::localMoment(s[0], s[1], s[2], s[3], s[4], s[5]) + c.realSeconds);
        EXPECT_EQ(DataUtil::diffTime(s[0], s[1], s[2], s[3], s[4], s[5]), c.realSeconds) << c.name;
    }
    // A variable that was not set before is removed again, not left empty. The final tzset makes
    // the C library take up the restored zone for later tests.
    if (saved)
        setenv("TZ", before.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST_F(DataUtilTest, MomentNowOrLaterRestartsTheLivesMomentAndKeepsTheCount) {
    const struct {
        const char* name;
        int stored[6];
    } cases[] = {
        {"same moment", {2016, 3, 16, 9, 0, 0}},
        {"later today (clock set back)", {2016, 3, 16, 10, 0, 0}},
        {"tomorrow (clock set back a day)", {2016, 3, 17, 8, 0, 0}},
    };
    for (const auto& c : cases) {
        // All three values are set again in each round because diffTime itself rewrites the lives
        // moment. The old date from 2000 makes that rewrite visible, and the count of 2 differs
        // from the default of 5, so a reset would show.
        ScratchStore::setNow(2016, 3, 16, 9, 0, 0);
        StoredState::set(StoreKeys::lifeTime, "2000-1-1-0-0-0");
        StoredState::set(StoreKeys::lifeCount, 2);
        const int* s = c.stored;
        EXPECT_EQ(DataUtil::diffTime(s[0], s[1], s[2], s[3], s[4], s[5]), 0) << c.name;
        EXPECT_EQ(StoredState::get(StoreKeys::lifeTime), "2016-3-16-9-0-0") << c.name;
        EXPECT_EQ(StoredState::get(StoreKeys::lifeCount), 2) << c.name;
    }
}

TEST_F(DataUtilTest, ElapsedSecondsOfAStoredString) {
    ScratchStore::setNow(2017, 1, 1, 0, 0, 0);
    EXPECT_EQ(DataUtil::diffTimeSince("2016-12-31-23-59-59"), 1);
    // Missing items count as 0: "2016-12-31" is midnight at the start of that day.
    EXPECT_EQ(DataUtil::diffTimeSince("2016-12-31"), 86400);
    // The default lies before any real date, so the lives are full.
    EXPECT_GT(DataUtil::diffTimeSince(StoreKeys::lifeTime.defaultValue), 5 * 600);
}

// Numbers are written without leading zeros, so 09:05:00 becomes 9-5-0. The lives moment keeps all
// six fields, while recordTime keeps only the date.
TEST_F(DataUtilTest, WritesTheTwoDateFormats) {
    ScratchStore::setNow(2016, 3, 7, 9, 5, 0);
    DataUtil::recordLifeTime();
    EXPECT_EQ(StoredState::get(StoreKeys::lifeTime), "2016-3-7-9-5-0");
    DataUtil::recordTime(StoreKeys::spinTime);
    DataUtil::recordTime(StoreKeys::rewardTime);
    EXPECT_EQ(StoredState::get(StoreKeys::spinTime), "2016-3-7");
    EXPECT_EQ(StoredState::get(StoreKeys::rewardTime), "2016-3-7");
}

// The result holds exactly the requested number of items: missing ones become 0, surplus ones are
// dropped, and text that is no number reads as 0. Callers can therefore index it without checking
// its length.
TEST(DataUtilItems, ShortOrOddStringsNeverReadPastTheEnd) {
    const struct {
        const char* text;
        int count;
        std::vector<int> items;
    } cases[] = {
        {"2016-3-7-9-5-0", 6, {2016, 3, 7, 9, 5, 0}},
        {"2016-3", 6, {2016, 3, 0, 0, 0, 0}},
        {"", 3, {0, 0, 0}},
        {"24-3-7", 3, {24, 3, 7}},
        {"2016-3-7-9-5-0-44", 3, {2016, 3, 7}},
        {"x-3-7", 3, {0, 3, 7}},
    };
    for (const auto& c : cases) EXPECT_EQ(DataUtil::dateItems(c.text, c.count), c.items) << '"' << c.text << '"';
}

}  // namespace
