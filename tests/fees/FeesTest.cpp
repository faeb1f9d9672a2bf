/*
 * Checks the online clock and the connection fees against a clock the tests set by hand. Connect
 * starts clock and fees at the current time, and Tick updates both, the clock first, for a given
 * line state. Results are read from the shared records OnlineClock() and Fees(), which outlive a
 * test and are therefore reset in SetUp.
 */
#include <gtest/gtest.h>

#include "settings/Fees.h"
#include "settings/OnlineClock.h"
#include "tests/fees/ClockFixture.h"

namespace kvd {

namespace {

constexpr int kConnected = 1, kDisconnected = 2, kDialing = 3;

class FeesTest : public ClockFixture {
protected:
    void SetUp() override
    {
        ClockFixture::SetUp();
        OnlineClock() = OnlineClockRecord{};
        Fees() = FeeRecord{};
    }
    void Connect(const ZugangRecord& access)
    {
        StartOnlineClock();
        StartFees(access);
    }
    void Tick(int state = kConnected)
    {
        UpdateOnlineClock();
        UpdateFees(state);
    }
    ZugangRecord access{};
};

TEST_F(FeesTest, ClockShowsTimeOfDayAndTimeOnline)
{
    SetNow(2026, 3, 10, 23, 50);
    UpdateOnlineClock();
    EXPECT_EQ(OnlineClock().text, "23:50 00:00");
    StartOnlineClock();
    // Thirty minutes from 23:50 cross midnight, so the time of day wraps to 00:20 while the time
    // online goes on to 00:30.
    AdvanceSeconds(30 * 60);
    UpdateOnlineClock();
    EXPECT_EQ(OnlineClock().text, "00:20 00:30");
    EXPECT_TRUE(OnlineClockChanged());
    UpdateOnlineClock();
    EXPECT_FALSE(OnlineClockChanged());
    AdvanceSeconds(23 * 3600 + 28 * 60);  // 23:58 online in all
    UpdateOnlineClock();
    EXPECT_EQ(OnlineClock().text, "23:48 >1Tg.");
    StopOnlineClock();
    UpdateOnlineClock();
    EXPECT_EQ(OnlineClock().text, "23:48 00:00");
}

TEST_F(FeesTest, TariffByHourWeekdayAndHoliday)
{
    // On a working day the normal tariff includes hour 8 and hour 17 but not hour 18. 23 December
    // is the counter-check for the two late December days.
    struct Case {
        int month, day, hours;
        int normal;
    } cases[] = {
        {3, 10, 7, 0},  {3, 10, 8, 1},  {3, 10, 17, 1}, {3, 10, 18, 0},  // a Tuesday
        {3, 14, 10, 0}, {3, 15, 10, 0},                                  // Saturday, Sunday
        {1, 1, 10, 0},  {5, 1, 10, 0},  {10, 3, 10, 0}, {12, 24, 10, 0}, {12, 31, 10, 0}, {12, 23, 10, 1},
    };
    for (const Case& c : cases) {
        SetNow(2026, c.month, c.day, c.hours, 0);
        EXPECT_EQ(IsNormalTariff(ReadClockTime()), c.normal) << c.month << "/" << c.day << " " << c.hours;
    }
}

TEST_F(FeesTest, DefaultFeesByTariff)
{
    struct Case {
        int month, day, hours, seconds;
        const char* text;
    } cases[] = {
        {3, 10, 10, 0, "DM 00,23"},   {3, 10, 10, 480, "DM 00,94"},  // two units, 48 Pf. time
        {3, 10, 20, 480, "DM 00,39"},                                // one unit, 16 Pf. time
        {3, 10, 20, 720, "DM 00,70"},                                // two units, 24 Pf. time
        {10, 3, 10, 720, "DM 00,70"},
    };
    for (const Case& c : cases) {
        SetNow(2026, c.month, c.day, c.hours, 0);
        // Connect is the one reset between rows: StartFees must drop the previous total and charge
        // the first phone unit at once, hence 23 Pf. after 0 seconds.
        Connect(access);
        AdvanceSeconds(c.seconds);
        Tick();
        EXPECT_EQ(Fees().text, c.text) << c.month << "/" << c.day << " " << c.hours << " +" << c.seconds;
    }
}

TEST_F(FeesTest, FrequentUpdatesChargeTheTariffNotMore)
{
    SetNow(2026, 3, 10, 10, 0);
    Connect(access);
    for (int s = 0; s < 95; ++s) {
        AdvanceSeconds(1);
        Tick();
    }
    // Updating every second must not round up each time: 95 s at 10 s a Pfennig give 9, and the 5
    // s left over wait in datexCarry.
    EXPECT_EQ(Fees().total, 23u + 9u);  // one unit, 9 whole ten-second steps
    EXPECT_EQ(Fees().datexCarry, 5u);
}

TEST_F(FeesTest, FieldsOfTheAccessAndTheirDefaults)
{
    EXPECT_EQ(FeeFieldValue("", 480), 480);
    EXPECT_EQ(FeeFieldValue("0", 480), 480);
    EXPECT_EQ(FeeFieldValue("x", 480), 480);
    EXPECT_EQ(FeeFieldValue("90", 480), 90);
    SetField(access.phoneUnitPrice, "10");
    SetField(access.datexUnitNormal, "60");
    SetField(access.datexPriceNormal, "3");  // 20 s a Pfennig
    SetNow(2026, 3, 10, 10, 0);
    Connect(access);
    EXPECT_EQ(Fees().datexSecondsNormal, 20);
    EXPECT_EQ(Fees().datexSecondsCheap, 30);
    AdvanceSeconds(100);
    Tick();
    // One phone unit at 10 Pf. plus 100 s / 20 s = 5 Pf. of time make 15.
    EXPECT_EQ(Fees().text, "DM 00,15");
}

TEST_F(FeesTest, StatesOtherThanConnected)
{
    SetNow(2026, 3, 10, 10, 0);
    Connect(access);
    AdvanceSeconds(60);
    // A minute passes, yet an update while dialing adds nothing to the first unit.
    Tick(kDialing);
    EXPECT_EQ(Fees().total, 23u);
    Tick(kDisconnected);
    EXPECT_EQ(Fees().text, kNoFeeText);
    EXPECT_EQ(FeeText(123456), "DM 1234,56");
}

}  // namespace

}  // namespace kvd
