/*
 * Builds a status text of two parts, the local time and the time online, from one reading of the
 * wall clock per update. All functions share one static record: starting stores the current
 * reading as the start, and each later update measures from it. Only the time of day enters the
 * measurement; the date plays no part.
 */
#include "settings/OnlineClock.h"

#include <cstdio>
#include <ctime>

#include "common/platform/Platform.h"

namespace kvd {

namespace {

constexpr int kSecondsPerDay = 86400;
constexpr uint32_t kLongestShown = 86340;  // 23:59

std::string TwoDigits(int hours, int minutes)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", hours, minutes);
    return text;
}

std::string TimeOnlineText(uint32_t t)
{
    if (t > kLongestShown) t = kLongestShown;
    int h = static_cast<int>(t / 3600);
    int m = static_cast<int>((t - h * 3600) / 60);
    // 86280 s (23:58) and more give this mark, which is as wide as a time; 86279 s still gives
    // 23:57.
    if (h == 23 && m > 57) return ">1Tg.";
    return TwoDigits(h, m);
}

}  // namespace

OnlineClockRecord& OnlineClock()
{
    static OnlineClockRecord clock;
    return clock;
}

ClockTime ReadClockTime()
{
    time_t seconds = static_cast<time_t>(Plat().WallClockSeconds());
    struct tm local {};
    localtime_r(&seconds, &local);
    ClockTime t;
    t.hours = local.tm_hour;
    t.minutes = local.tm_min;
    t.seconds = local.tm_sec;
    t.day = local.tm_mday;
    t.month = local.tm_mon + 1;
    t.year = local.tm_year + 1900;
    t.timeZone = static_cast<int>(local.tm_gmtoff / 60);
    t.weekday = local.tm_wday;
    return t;
}

int SecondsOfDay(const ClockTime& t) { return t.hours * 3600 + t.minutes * 60 + t.seconds; }

uint32_t SecondsBetween(const ClockTime& start, const ClockTime& now)
{
    int t = SecondsOfDay(now) - SecondsOfDay(start);
    // Past midnight the difference is negative: from 23:50:00 (85800) to 00:10:00 (600) it is
    // -85200, and one day more makes 1200 s.
    if (t < 0) t += kSecondsPerDay;
    return static_cast<uint32_t>(t);
}

void StartOnlineClock()
{
    // The update must come first: it reads the clock into now, which then becomes the start.
    UpdateOnlineClock();
    OnlineClockRecord& c = OnlineClock();
    c.running = 1;
    c.start = c.now;
}

void StopOnlineClock() { OnlineClock().running = 0; }

void UpdateOnlineClock()
{
    OnlineClockRecord& c = OnlineClock();
    // Kept before text is rebuilt, since OnlineClockChanged compares the two.
    c.previousText = c.text;
    c.now = ReadClockTime();
    std::string online = c.running ? TimeOnlineText(SecondsBetween(c.start, c.now)) : "00:00";
    c.text = TwoDigits(c.now.hours, c.now.minutes) + " " + online;
}

int OnlineClockChanged() { return OnlineClock().text != OnlineClock().previousText ? 1 : 0; }

}  // namespace kvd
