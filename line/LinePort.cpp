/*
 * Holds the process's one line object and prepares it for an access. LinePortLoad() copies the
 * access record in, clears the run-time state and the frame queue, then sets what depends on the
 * record.
 */
#include "line/LinePort.h"

#include <cstring>

#include "common/profile/ProfileFile.h"
#include "line/FrameQueue.h"
#include "settings/SystemSettings.h"
#include "settings/Zugaenge.h"

namespace kvd {

namespace {

LinePort g_line{};

void ResetRunTimeFields(LinePort& line)
{
    // The record is put aside because the assignment below zeroes the whole object.
    const ZugangRecord access = line.access;
    line = LinePort{};
    line.access = access;
    line.dialStep = DIAL_IDLE;
    line.link.state = LINK_IDLE;
    line.link.answer = 0x10;
    line.link.ackChar = '0';
    FrameQueueClear(TheFrameQueue());
}

}  // namespace

LinePort& Line() { return g_line; }

void LoadErrorMatchers(LinePort& line, std::string_view answers)
{
    for (ErrorMatcher& m : line.matchers) m = ErrorMatcher{};
    int n = 0;
    while (!answers.empty() && n < kErrorMatchers) {
        const size_t comma = answers.find(',');
        const std::string_view item = answers.substr(0, comma);
        answers.remove_prefix(comma == std::string_view::npos ? answers.size() : comma + 1);
        if (item.empty()) continue;
        // Longer answers are cut to what the matcher holds.
        const size_t length = std::min(item.size(), kMatcherTextSize - 1);
        // The matcher was zeroed above and at most 39 characters are copied, so the text stays
        // terminated. From "BUSY,,NO_CARRIER" matchers 0 and 1 are filled.
        std::memcpy(line.matchers[n].text, item.data(), length);
        ++n;
    }
}

int LinePortLoad(std::string_view name)
{
    const int index = FindZugang(name);
    if (index < 0) return -1;
    LinePort& line = Line();
    line.access = Zugaenge()[index];
    ResetRunTimeFields(line);
    // This and the settings below must follow the reset, which would zero them.
    line.quickLoginPending = line.access.quickLogin;
    line.quickLoginDelay =
        static_cast<uint32_t>(ProfileReadInt("System", "QLogTime", kDefaultQuickLoginDelayMs, Sys().iniFile.c_str()));
    LoadErrorMatchers(line, FieldText(line.access.modemErrors));
    return 1;
}

}  // namespace kvd
