// One connection to the service, from the first login page to the logout: the terminal's bytes go in,
// the service's bytes come out. The transports (modem on a pty, TCP) carry them.
#pragma once

#include "tools/simulator/LinkSender.h"
#include "tools/simulator/ServiceDialogue.h"
#include "tools/simulator/SimClock.h"
#include "tools/simulator/SimOptions.h"
#include "tools/simulator/TerminalInput.h"

#include <string>
#include <string_view>

namespace kvd {

struct SimSession {
    const SimOptions* options = nullptr;
    TerminalInput input;
    ServiceDialogue dialogue;
    LinkSender link;
    std::string out;
    bool stalled = false;
    bool loggedOut = false;      // DLE EOT is queued after the last page
    SimTime hangupDue = kNever;  // the line goes down then unless the terminal hangs up first
};

void SessionBegin(SimSession& session, const SimOptions& options, SimTime now);
void SessionReceive(SimSession& session, std::string_view bytes, SimTime now);
void SessionTick(SimSession& session, SimTime now);
SimTime SessionDeadline(const SimSession& session);
std::string SessionTakeOutput(SimSession& session);
int SessionPagesSent(const SimSession& session);
// The link gave up, or the terminal did not hang up after the logout: the line is to be dropped.
bool SessionOver(const SimSession& session, SimTime now);

}  // namespace kvd
