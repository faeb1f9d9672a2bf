// The headless platform on a wall clock the test sets in UTC.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "common/platform/HeadlessPlatform.h"

namespace kvd {

class ClockFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("TZ", "UTC", 1);
        tzset();
        SetPlatform(&plat);
    }
    void TearDown() override { SetPlatform(nullptr); }
    // Sets the wall clock to a UTC date and time.
    void SetNow(int year, int month, int day, int hours, int minutes, int seconds = 0)
    {
        struct tm t {};
        t.tm_year = year - 1900;
        t.tm_mon = month - 1;
        t.tm_mday = day;
        t.tm_hour = hours;
        t.tm_min = minutes;
        t.tm_sec = seconds;
        plat.wallClockSeconds = timegm(&t) - plat.MonotonicMs() / 1000;
    }
    void AdvanceSeconds(int seconds) { plat.Advance(int64_t{seconds} * 1000); }

    HeadlessPlatform plat;
};

}  // namespace kvd
