// The online clock: the time of day and, while connected, the time online,
// shown in status field 5 and refreshed every 1200 ms.
#pragma once

#include <cstdint>
#include <string>

namespace kvd {

// A local date and time as the platform's clock gives it.
struct ClockTime {
    int hours = 0, minutes = 0, seconds = 0, hundredths = 0;
    int day = 1, month = 1, year = 1970;
    int timeZone = 0;  // minutes east of UTC
    int weekday = 4;   // 0 = Sunday ... 6 = Saturday
};

struct OnlineClockRecord {
    int running = 0;
    std::string text;  // up to 13 characters
    std::string previousText;
    ClockTime now;
    ClockTime start;
};

OnlineClockRecord& OnlineClock();

// The platform's wall clock converted to local time.
ClockTime ReadClockTime();
int SecondsOfDay(const ClockTime& t);
// Seconds from start's time of day to now's, across one midnight.
uint32_t SecondsBetween(const ClockTime& start, const ClockTime& now);

// The line's hooks on the connection coming up and going down.
void StartOnlineClock();
void StopOnlineClock();
void UpdateOnlineClock();
// 1 when the clock text differs from the one before the last update.
int OnlineClockChanged();

}  // namespace kvd
