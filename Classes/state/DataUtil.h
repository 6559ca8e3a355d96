// DataUtil.h -- calendar days and elapsed seconds between a stored local date and now, and the
// writers of the two stored date formats. All "now" comes from engine::Clock.
#pragma once

#include <string>
#include <vector>

#include "state/StoreKeys.h"

class DataUtil {
public:
    // Gregorian leap year.
    static bool leap(long year);
    // mode != 0: day of the year (1 January is 1); mode 0: days left in the year after the date
    // (31 December gives 0). flag is unused. Months outside 1..12 are taken as the nearest month.
    static int count_day(int year, int month, int day, int mode, bool flag);
    // Days from date 1 to date 2, or -1 (logged) when date 1 lies after date 2. Only flag = false
    // is supported (every caller passes it).
    static long count_year(int y1, int m1, int d1, int y2, int m2, int d2, bool flag);
    // Whole calendar days from the date to today; -1 when the date lies in the future.
    static long diffCountData(int year, int month, int day, bool flag);
    // Whole seconds from the local moment to now, never negative. When the moment is now or later
    // (the clock was set back) the stored lives moment is restarted at now and 0 is returned.
    static long diffTime(int year, int month, int day, int hour, int minute, int second);

    // Stores now in "LifeTime" in the long format.
    static void recordLifeTime();
    // Stores today under key in the short format ("spin_time", "reward_time").
    static void recordTime(const StringKey& key);

    // The first `count` items of a stored date string split at "-", each converted as a leading
    // decimal number. Items the string does not have count as 0, so a short or empty string can
    // never be read past its end.
    static std::vector<int> dateItems(const std::string& text, int count);
    // diffTime of a long-format string, diffCountData of a short-format string.
    static long diffTimeSince(const std::string& longDate);
    static long diffDaysSince(const std::string& shortDate);

    DataUtil() = delete;
};
