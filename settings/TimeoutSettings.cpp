/*
 * Keeps the time-out settings in one shared record, moves them between it and the settings file,
 * and decides at each poll whether the wait is over. NoteUserInput and TimeoutStep share the time
 * of the last input; it starts at 0, so NoteUserInput has to run before the first poll for the
 * wait to count from there.
 */
#include "settings/TimeoutSettings.h"

#include <string>

#include "common/platform/Platform.h"
#include "common/profile/ProfileFile.h"
#include "settings/SystemSettings.h"

namespace kvd {

namespace {

constexpr const char* kSection = "TIMEOUT";
constexpr int kMinutesAtMost = 99;

int64_t g_lastInputMs = 0;

int ReadNumber(const char* key, const char* def)
{
    return ProfileReadInt(kSection, key, std::stoi(def), Sys().iniFile.c_str());
}

void WriteText(const char* key, const std::string& value)
{
    ProfileWriteString(kSection, key, value.c_str(), Sys().iniFile.c_str());
}

const char* Flag(int on) { return on ? "1" : "0"; }

}  // namespace

TimeoutSettingsRecord& TimeoutSettings()
{
    static TimeoutSettingsRecord settings;
    return settings;
}

int UsableTimeoutMinutes(int minutes, int replacement)
{
    return minutes <= 0 || minutes > kMinutesAtMost ? replacement : minutes;
}

void ReadTimeoutSettings()
{
    TimeoutSettingsRecord& t = TimeoutSettings();
    // A missing key gives 6 minutes, but a stored 0 or 100 gives 99, the longest wait.
    t.minutes = static_cast<uint16_t>(UsableTimeoutMinutes(ReadNumber("ZEIT", "6"), kMinutesAtMost));
    // TimeoutStep compares with this value, so changed minutes count only after a read; 6 minutes
    // give 360000 ms.
    t.milliseconds = t.minutes * 60000u;
    t.disconnect = ReadNumber("TRENNEN", "0");
    t.hold = ReadNumber("HALTEN", "0");
    t.on = ReadNumber("EIN", "0");
}

void WriteTimeoutSettings()
{
    const TimeoutSettingsRecord& t = TimeoutSettings();
    WriteText("ZEIT", std::to_string(t.minutes));
    WriteText("EIN", Flag(t.on));
    WriteText("TRENNEN", Flag(t.disconnect));
    WriteText("HALTEN", Flag(t.hold));
}

void NoteUserInput() { g_lastInputMs = Plat().MonotonicMs(); }

TimeoutAction TimeoutStep()
{
    const TimeoutSettingsRecord& t = TimeoutSettings();
    if (!t.on || (!t.disconnect && !t.hold)) return TIMEOUT_NONE;
    int64_t now = Plat().MonotonicMs();
    if (now - g_lastInputMs < static_cast<int64_t>(t.milliseconds)) return TIMEOUT_NONE;
    // Restarting the wait makes a due action come once per period, not at every further poll.
    g_lastInputMs = now;
    // With both flags set, disconnecting wins.
    return t.disconnect ? TIMEOUT_DISCONNECT : TIMEOUT_HOLD;
}

}  // namespace kvd
