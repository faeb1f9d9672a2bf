// The modem at the service's end of the pseudo terminal: AT commands in command mode (echo, result
// codes in words or digits, quiet), dialing with the outcome the options choose, the connection with
// the service behind it, and the escape "+++" between guard times back to command mode.
#pragma once

#include "tools/simulator/LineDrop.h"
#include "tools/simulator/SimClock.h"
#include "tools/simulator/SimOptions.h"
#include "tools/simulator/SimSession.h"

#include <optional>
#include <string>
#include <string_view>

namespace kvd {

enum class ModemResult : std::uint8_t { Ok, Connect, NoCarrier, Error, Busy, Connect2400 };

struct HayesModem {
    enum class State : std::uint8_t { Command, Dialing, Online, OnlineCommand };

    const SimOptions* options = nullptr;
    State state = State::Command;
    bool echo = true;
    bool quiet = false;
    bool verbose = true;
    int resultLevel = 4;  // ATX: below 3 a busy line is reported as NO CARRIER
    std::string line;     // command line typed so far
    SimTime dialDue = kNever;
    int dials = 0;
    std::optional<SimSession> session;
    LineDrop drop;
    SimTime lastInput = 0;  // last byte from the terminal while online
    int pluses = 0;         // escape characters seen after a guard time
    SimTime plusTime = 0;
    SimTime closePtyDue = kNever;  // --close-pty: when the pty itself goes away
    std::string out;
};

void ModemStart(HayesModem& modem, const SimOptions& options);
void ModemReceive(HayesModem& modem, std::string_view bytes, SimTime now);
void ModemTick(HayesModem& modem, SimTime now);
SimTime ModemDeadline(const HayesModem& modem);
// The terminal closed its end of the line, which drops DTR.
void ModemLineClosed(HayesModem& modem);
// Result codes, echo and, while online, the service's bytes.
std::string ModemTakeOutput(HayesModem& modem, SimTime now);
bool ModemClosesPty(const HayesModem& modem, SimTime now);

// Used by the command interpreter.
void ModemReply(HayesModem& modem, ModemResult result);
void ModemHangUp(HayesModem& modem, const char* why);
void ModemDial(HayesModem& modem, std::string_view number, SimTime now);
void ModemGoOnline(HayesModem& modem, SimTime now);
void ModemCommandLine(HayesModem& modem, std::string_view line, SimTime now);

}  // namespace kvd
