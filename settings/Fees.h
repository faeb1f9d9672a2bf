// The running estimate of a connection's charges: the telephone units of the
// call plus the Datex-J time charge, each by the tariff of the time of day.
// Shown in status field 7 and refreshed every 1200 ms after the clock.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "settings/OnlineClock.h"
#include "settings/ZugangRecord.h"

namespace kvd {

constexpr const char* kNoFeeText = "DM 00,00";

// An access's fee fields in record order, each with the value an empty or
// unusable field stands for.
struct FeeField {
    char (ZugangRecord::*field)[4];
    int def;
};

enum FeeFieldIndex : int {
    FEE_PHONE_UNIT_NORMAL,
    FEE_PHONE_UNIT_CHEAP,
    FEE_PHONE_UNIT_PRICE,
    FEE_DATEX_UNIT_NORMAL,
    FEE_DATEX_UNIT_CHEAP,
    FEE_DATEX_PRICE_NORMAL,
    FEE_DATEX_PRICE_CHEAP,
    FEE_FIELD_COUNT,
};

extern const std::array<FeeField, FEE_FIELD_COUNT> kFeeFields;

struct FeeRecord {
    std::string text = kNoFeeText;  // up to 13 characters
    std::string previousText;
    uint32_t elapsed = 0;
    int cheapTariff = 0;
    uint16_t phoneUnitCheap = 0, phoneUnitNormal = 0;
    uint16_t datexSecondsCheap = 0, datexSecondsNormal = 0;  // seconds per Pfennig
    int datexIncrement = 0;
    uint32_t total = 0;  // Pfennig
    uint32_t datexAccounted = 0, datexCarry = 0;
    int phoneIncrement = 0;
    uint32_t phoneAccounted = 0, phoneCarry = 0;
    int phoneUnitPrice = 0;
};

FeeRecord& Fees();

// A fee field's value: its decimal number, or the default when it is empty or 0.
int FeeFieldValue(std::string_view text, int def);
int IsNormalTariff(const ClockTime& t);
std::string FeeText(uint32_t pfennig);

// Connection event: restarts the record with the fee fields of the access dialed.
void StartFees(const ZugangRecord& access);
// Takes the connection state (1 connected, 2 disconnected, 3 dialing, 4 hanging
// up) and the clock as UpdateOnlineClock just left it.
void UpdateFees(int connectionState);
// 1 when the fee text differs from the one before the last update.
int FeesChanged();

}  // namespace kvd
