// ScratchStore.h -- a fresh settings store file for one test and a fixed clock; both undone after.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <string>

#include "engine/base/Clock.h"
#include "engine/io/SettingsStore.h"

// The settings store and the clock are shared by the whole process, so two of these must not be
// alive at once: the second would redirect the first one's store.
class ScratchStore {
public:
    ScratchStore() {
        char pattern[] = "/tmp/quorvel-store-XXXXXX";
        const int fd = mkstemp(pattern);
        if (fd >= 0) close(fd);
        path_ = pattern;
        // mkstemp is used for its unique name. The empty file it creates is removed again, so the
        // store opens on a path with no file.
        std::remove(path_.c_str());
        engine::SettingsStore::instance().open(path_);
    }
    ~ScratchStore() {
        engine::SettingsStore::instance().close();
        std::remove(path_.c_str());
        engine::Clock::useSystem();
    }
    // A copy would close the store and delete the file a second time.
    ScratchStore(const ScratchStore&) = delete;
    ScratchStore& operator=(const ScratchStore&) = delete;

    // Freezes the clock at a local date and time.
    static void setNow(int year, int month, int day, int hour, int minute, int second) {
        engine::Clock::setFixed(localMoment(year, month, day, hour, minute, second));
    }
    static std::time_t localMoment(int year, int month, int day, int hour, int minute, int second) {
        std::tm t{};
        t.tm_year = year - 1900;
        t.tm_mon = month - 1;
        t.tm_mday = day;
        t.tm_hour = hour;
        t.tm_min = minute;
        t.tm_sec = second;
        // A negative value lets mktime work out whether daylight saving applies on that date.
        t.tm_isdst = -1;
        return std::mktime(&t);
    }

private:
    std::string path_;
};
