/*
 * Estimates the cost of a connection from its elapsed time and the tariff of the hour. StartFees
 * sets up the shared record from the access dialed and charges the first telephone unit; each
 * UpdateFees call then adds the units completed since the last one and renews the text.
 * FeesChanged compares that text with the one before the update, so it is meant to follow
 * UpdateFees. The online clock must be brought up to date before each update.
 */
#include "settings/Fees.h"

#include <charconv>
#include <cstdio>

namespace kvd {

namespace {

constexpr int kConnected = 1;
constexpr int kDisconnected = 2;

struct Holiday {
    int day, month;
};

// Day and month, compared without the year, so only holidays with a fixed date fit in here.
const Holiday kHolidays[] = {{1, 1}, {1, 5}, {3, 10}, {24, 12}, {25, 12}, {26, 12}, {31, 12}};

bool IsHoliday(const ClockTime& t)
{
    for (const Holiday& h : kHolidays)
        if (h.day == t.day && h.month == t.month) return true;
    return false;
}

uint16_t FieldValue(const ZugangRecord& access, FeeFieldIndex i)
{
    const FeeField& f = kFeeFields[i];
    return static_cast<uint16_t>(FeeFieldValue(FieldText(access.*f.field), f.def));
}

// Whole units of unitSeconds since the last accounted one. The seconds left
// over stay unaccounted and count towards the next unit; a clock that went
// back (a connection past a full day) charges nothing until it catches up.
uint32_t NewUnits(uint32_t elapsed, uint16_t unitSeconds, uint32_t& accounted, uint32_t& carry)
{
    // A unit of 0 arises when a Datex price is larger than its time unit (5 / 6 gives 0); it
    // charges nothing and avoids a division by zero.
    if (unitSeconds == 0 || elapsed < accounted) return 0;
    // With 480-second units, 480 seconds accounted and 1000 elapsed, n is 1, accounted becomes 960
    // and 40 seconds are carried.
    uint32_t n = (elapsed - accounted) / unitSeconds;
    accounted += n * unitSeconds;
    carry = elapsed - accounted;
    return n;
}

}  // namespace

// The order must match FeeFieldIndex, which is used as the index into this table.
const std::array<FeeField, FEE_FIELD_COUNT> kFeeFields = {{
    {&ZugangRecord::phoneUnitNormal, 480},
    {&ZugangRecord::phoneUnitCheap, 720},
    {&ZugangRecord::phoneUnitPrice, 23},
    {&ZugangRecord::datexUnitNormal, 60},
    {&ZugangRecord::datexUnitCheap, 60},
    {&ZugangRecord::datexPriceNormal, 6},
    {&ZugangRecord::datexPriceCheap, 2},
}};

FeeRecord& Fees()
{
    static FeeRecord fees;
    return fees;
}

int FeeFieldValue(std::string_view text, int def)
{
    int value = 0;
    // A failed conversion leaves value at 0 and so gives the default. Text after the digits is
    // ignored: "12a" counts as 12.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value > 0 ? value : def;
}

int IsNormalTariff(const ClockTime& t)
{
    bool workday = t.weekday >= 1 && t.weekday <= 5;
    // Hour 17 is included, so the normal tariff runs from 8:00 to 17:59.
    return t.hours >= 8 && t.hours <= 17 && workday && !IsHoliday(t) ? 1 : 0;
}

std::string FeeText(uint32_t pfennig)
{
    char text[24];
    std::snprintf(text, sizeof text, "DM %02u,%02u", pfennig / 100, pfennig % 100);
    return text;
}

void StartFees(const ZugangRecord& access)
{
    FeeRecord& f = Fees();
    // The old text survives the reset, so the display keeps it until the next update.
    std::string text = f.text;
    f = FeeRecord{};
    f.text = text;
    f.phoneUnitNormal = FieldValue(access, FEE_PHONE_UNIT_NORMAL);
    f.phoneUnitCheap = FieldValue(access, FEE_PHONE_UNIT_CHEAP);
    f.phoneUnitPrice = FieldValue(access, FEE_PHONE_UNIT_PRICE);
    // Seconds per Pfennig, rounded down: the defaults 60 and 6 give 10. The divisor cannot be 0,
    // as FieldValue replaces a zero by the default.
    f.datexSecondsNormal =
        static_cast<uint16_t>(FieldValue(access, FEE_DATEX_UNIT_NORMAL) / FieldValue(access, FEE_DATEX_PRICE_NORMAL));
    f.datexSecondsCheap =
        static_cast<uint16_t>(FieldValue(access, FEE_DATEX_UNIT_CHEAP) / FieldValue(access, FEE_DATEX_PRICE_CHEAP));
    // The first telephone unit is charged as the call is made.
    f.total = static_cast<uint32_t>(f.phoneUnitPrice);
}

void UpdateFees(int connectionState)
{
    FeeRecord& f = Fees();
    f.previousText = f.text;
    if (connectionState == kDisconnected) {
        f.text = kNoFeeText;
        return;
    }
    // While dialing or hanging up the text stays as it is, and FeesChanged reports no change.
    if (connectionState != kConnected) return;
    const OnlineClockRecord& clock = OnlineClock();
    f.cheapTariff = IsNormalTariff(clock.now) ? 0 : 1;
    f.elapsed = SecondsBetween(clock.start, clock.now);
    uint16_t s = f.cheapTariff ? f.datexSecondsCheap : f.datexSecondsNormal;
    f.datexIncrement = static_cast<int>(NewUnits(f.elapsed, s, f.datexAccounted, f.datexCarry));
    // One Datex unit is one Pfennig, so the count is the amount. With the defaults at normal
    // tariff, 480 seconds give 23 at the start, 48 here and 23 for the next telephone unit: "DM
    // 00,94".
    f.total += static_cast<uint32_t>(f.datexIncrement);
    uint16_t u = f.cheapTariff ? f.phoneUnitCheap : f.phoneUnitNormal;
    f.phoneIncrement = static_cast<int>(NewUnits(f.elapsed, u, f.phoneAccounted, f.phoneCarry)) * f.phoneUnitPrice;
    f.total += static_cast<uint32_t>(f.phoneIncrement);
    f.text = FeeText(f.total);
}

int FeesChanged() { return Fees().text != Fees().previousText ? 1 : 0; }

}  // namespace kvd
