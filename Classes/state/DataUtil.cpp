#include "state/DataUtil.h"

#include <cstdio>
#include <ctime>

#include "app/LogTexts.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "play/CandyUtil.h"
#include "state/StoredState.h"

namespace {

// Row 1 is the leap year row, picked by leap(); the columns are months counted from 0.
const int kMonthDays[2][12] = {
    {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
    {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
};

// A month index into kMonthDays; a stored string with a missing or odd month must not read
// outside the table.
int monthSlot(int month) {
    if (month < 1) return 0;
    if (month > 12) return 11;
    return month - 1;
}

}  // namespace

bool DataUtil::leap(long year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// For 1 March 2024, mode 1 gives 1 + 31 + 29 = 61 and mode 0 gives 30 left in March + 275 after it
// = 305; together they make the year's 366 days.
int DataUtil::count_day(int year, int month, int day, int mode, bool /*flag*/) {
    const int* months = kMonthDays[leap(year) ? 1 : 0];
    const int slot = monthSlot(month);
    if (mode != 0) {
        int result = day;
        for (int m = 0; m < slot; ++m) result += months[m];
        return result;
    }
    int result = months[slot] - day;
    for (int m = slot + 1; m < 12; ++m) result += months[m];
    return result;
}

long DataUtil::count_year(int y1, int m1, int d1, int y2, int m2, int d2, bool flag) {
    long days = -1;
    if (y1 < y2) {
        days = count_day(y1, m1, d1, 0, flag);
        for (long y = static_cast<long>(y1) + 1; y < y2; ++y) days += leap(y) ? 366 : 365;
        days += count_day(y2, m2, d2, 1, flag);
    } else if (y1 == y2) {
        days = count_day(y2, m2, d2, 1, flag) - count_day(y1, m1, d1, 1, flag);
    }
    if (days < 0) {
        engine::log(LogTexts::kTimeWrong);
        return -1;
    }
    engine::log(LogTexts::kDaysBetween, y1, m1, d1, y2, m2, d2, days);
    return days;
}

long DataUtil::diffCountData(int year, int month, int day, bool flag) {
    const std::tm now = engine::Clock::localNow();
    return count_year(year, month, day, now.tm_year + 1900, now.tm_mon + 1, now.tm_mday, flag);
}

long DataUtil::diffTime(int year, int month, int day, int hour, int minute, int second) {
    const long days = diffCountData(year, month, day, false);
    long result = 0;
    if (days != -1) {
        // Through the local time zone's rules, not by subtracting wall-clock fields: on a
        // daylight-saving day the clock jumps an hour that did not pass (or passes one twice).
        std::tm then{};
        then.tm_year = year - 1900;
        then.tm_mon = month - 1;
        then.tm_mday = day;
        then.tm_hour = hour;
        then.tm_min = minute;
        then.tm_sec = second;
        then.tm_isdst = -1;  // the stored text does not say; the zone's rules decide
        result = static_cast<long>(engine::Clock::now() - std::mktime(&then));
    }
    if (result > 0) return result;
    // The moment is now or ahead of the clock: count regeneration from now, keep the count.
    recordLifeTime();
    return 0;
}

void DataUtil::recordLifeTime() {
    const std::tm now = engine::Clock::localNow();
    char text[96];
    std::snprintf(text, sizeof text, StoreKeys::longDateFormat, now.tm_year + 1900, now.tm_mon + 1, now.tm_mday,
                  now.tm_hour, now.tm_min, now.tm_sec);
    StoredState::set(StoreKeys::lifeTime, text);
}

void DataUtil::recordTime(const StringKey& key) {
    const std::tm now = engine::Clock::localNow();
    char text[64];
    std::snprintf(text, sizeof text, StoreKeys::shortDateFormat, now.tm_year + 1900, now.tm_mon + 1, now.tm_mday);
    StoredState::set(key, text);
}

std::vector<int> DataUtil::dateItems(const std::string& text, int count) {
    std::vector<std::string> pieces;
    CandyUtil::split(text, "-", pieces);
    // Sized by count rather than by the pieces found, so callers can index every item they asked
    // for.
    std::vector<int> items(count > 0 ? count : 0, 0);
    for (int k = 0; k < count && k < static_cast<int>(pieces.size()); ++k) items[k] = CandyUtil::str2int(pieces[k]);
    return items;
}

long DataUtil::diffTimeSince(const std::string& longDate) {
    const std::vector<int> t = dateItems(longDate, StoreKeys::longDateItems);
    return diffTime(t[0], t[1], t[2], t[3], t[4], t[5]);
}

long DataUtil::diffDaysSince(const std::string& shortDate) {
    const std::vector<int> d = dateItems(shortDate, StoreKeys::shortDateItems);
    return diffCountData(d[0], d[1], d[2], false);
}
