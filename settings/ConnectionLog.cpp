/*
 * Keeps the connection log in one vector shared by the whole process and mirrors it, slot by slot,
 * to numbered keys in a profile section. The vector must be sized before loading, because loading
 * and saving visit only the slots that exist. An empty access name marks a slot as free in memory
 * and in the file alike, so adding, loading and saving all test that field first.
 */
#include "settings/ConnectionLog.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "common/profile/ProfileFile.h"
#include "settings/OnlineClock.h"
#include "settings/SystemSettings.h"

namespace kvd {

namespace {

constexpr const char* kSection = "VerbDaten";
constexpr int kNameMax = 15;
constexpr int kTextMax = 19;

struct EntryKeys {
    std::string zugang, timeDate, numVerb, kvdGebuehr, datexGebuehr;
};

// Slot 3 gives "Entry3Zugang", "Entry3TimeDate" and so on. The initializers follow the member
// order of EntryKeys, so reorder both together.
EntryKeys KeysOf(int n)
{
    std::string e = "Entry" + std::to_string(n);
    return {e + "Zugang", e + "TimeDate", e + "NumVerb", e + "KvdGebuehr", e + "DatexGebuehr"};
}

// Limits before narrowing: 40000 becomes 32767, where a bare cast would wrap to -25536.
int16_t ClampMinutes(int minutes)
{
    return static_cast<int16_t>(
        std::clamp<int>(minutes, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

void LoadEntry(const std::string& file, int n, ConnectionLogEntry& entry)
{
    EntryKeys k = KeysOf(n);
    std::string zugang = ProfileReadText(kSection, k.zugang.c_str(), "", kNameMax, file);
    // Without a name the slot keeps what it held; the other keys are not read.
    if (zugang.empty()) return;
    entry.zugang = zugang;
    entry.timeDate = ProfileReadText(kSection, k.timeDate.c_str(), "", kTextMax, file);
    entry.minutes = ClampMinutes(ProfileReadInt(kSection, k.numVerb.c_str(), 1, file.c_str()));
    entry.feeText = ProfileReadText(kSection, k.kvdGebuehr.c_str(), "", kTextMax, file);
    entry.secondFeeText = ProfileReadText(kSection, k.datexGebuehr.c_str(), "", kTextMax, file);
}

void WriteEntry(const std::string& file, int n, const ConnectionLogEntry& entry)
{
    EntryKeys k = KeysOf(n);
    const char* f = file.c_str();
    ProfileWriteString(kSection, k.zugang.c_str(), entry.zugang.c_str(), f);
    ProfileWriteString(kSection, k.timeDate.c_str(), entry.timeDate.c_str(), f);
    ProfileWriteString(kSection, k.numVerb.c_str(), std::to_string(entry.minutes).c_str(), f);
    ProfileWriteString(kSection, k.kvdGebuehr.c_str(), entry.feeText.c_str(), f);
    ProfileWriteString(kSection, k.datexGebuehr.c_str(), entry.secondFeeText.c_str(), f);
}

bool SlotInFile(const std::string& file, int n)
{
    return !ProfileReadText(kSection, KeysOf(n).zugang.c_str(), "", kNameMax, file).empty();
}

// "%d:%m:%Y-%T" of the time the connection came up.
std::string StartTimeText(const ClockTime& t)
{
    char text[32];
    // Normal values give exactly 19 characters, the kTextMax that loading reads back.
    std::snprintf(text, sizeof text, "%02d:%02d:%04d-%02d:%02d:%02d", t.day, t.month, t.year, t.hours, t.minutes,
                  t.seconds);
    return text;
}

}  // namespace

std::vector<ConnectionLogEntry>& ConnectionLog()
{
    static std::vector<ConnectionLogEntry> log;
    return log;
}

void AllocateConnectionLog(int count)
{
    // Replaces the whole vector, so earlier entries are lost and references to them become
    // invalid.
    ConnectionLog().assign(static_cast<size_t>(std::clamp(count, 0, kMaxVerbDaten)), ConnectionLogEntry{});
}

void LoadConnectionLog(const std::string& fileName)
{
    if (fileName.empty()) return;
    std::vector<ConnectionLogEntry>& log = ConnectionLog();
    for (size_t n = 0; n < log.size(); ++n) LoadEntry(fileName, static_cast<int>(n), log[n]);
}

void SaveConnectionLog()
{
    const std::string& file = Sys().verbFName;
    if (file.empty()) return;
    const std::vector<ConnectionLogEntry>& log = ConnectionLog();
    for (size_t n = 0; n < log.size(); ++n) {
        int slot = static_cast<int>(n);
        // A free slot is written only if the file still names it, which blanks an entry deleted
        // since; slots free in both places add no keys.
        if (!log[n].zugang.empty())
            WriteEntry(file, slot, log[n]);
        else if (SlotInFile(file, slot))
            WriteEntry(file, slot, ConnectionLogEntry{});
    }
}

// 0 to 59 seconds give 1, 60 give 2.
int ConnectionLogMinutes(uint32_t elapsedSeconds) { return static_cast<int>(elapsedSeconds / 60 + 1); }

int AddConnectionLogEntry(std::string_view zugang, const FeeRecord& fees, int minutes)
{
    std::vector<ConnectionLogEntry>& log = ConnectionLog();
    // Freed slots are reused first, so slot order need not be order of time.
    auto slot = std::find_if(log.begin(), log.end(), [](const ConnectionLogEntry& e) { return e.zugang.empty(); });
    if (slot == log.end()) return 0;
    slot->zugang = std::string(zugang.substr(0, kNameMax));
    // Reads the shared clock, so its start must still be that of the connection being logged.
    slot->timeDate = StartTimeText(OnlineClock().start);
    slot->feeText = fees.text.substr(0, kTextMax);
    slot->secondFeeText.clear();
    slot->minutes = ClampMinutes(minutes);
    return 1;
}

// Only memory changes here; the other entries keep their slot numbers, and the next save blanks
// the keys.
void FreeConnectionLogEntry(ConnectionLogEntry& entry) { entry = ConnectionLogEntry{}; }

}  // namespace kvd
