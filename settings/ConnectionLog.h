// The connection log: one entry per finished connection, NumVerbDaten slots
// kept in memory for the whole run and saved to the settings file VerbFName.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "settings/Fees.h"

namespace kvd {

// A damaged NumVerbDaten cannot make the log larger than this.
constexpr int kMaxVerbDaten = 10000;

struct ConnectionLogEntry {
    std::string zugang;    // up to 15 characters; empty marks a free slot
    std::string timeDate;  // "%d:%m:%Y-%T", up to 19 characters
    int16_t minutes = 0;
    std::string feeText;        // up to 19 characters
    std::string secondFeeText;  // up to 19 characters
};

std::vector<ConnectionLogEntry>& ConnectionLog();

// Makes the log count free slots (negative counts as 0, at most kMaxVerbDaten).
void AllocateConnectionLog(int count);
// Fills the slots from the file; a missing or empty name loads nothing.
void LoadConnectionLog(const std::string& fileName);
// Writes the log into the cached file VerbFName; nothing when it is not named.
void SaveConnectionLog();

// The minutes a connection of so many seconds is logged with.
int ConnectionLogMinutes(uint32_t elapsedSeconds);
// Records a connection in the first free slot; 0 when the log is full.
int AddConnectionLogEntry(std::string_view zugang, const FeeRecord& fees, int minutes);
void FreeConnectionLogEntry(ConnectionLogEntry& entry);

}  // namespace kvd
