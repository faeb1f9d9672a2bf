/*
 * Runs a modem as a state machine driven from outside: ModemReceive feeds it terminal bytes,
 * ModemTick lets time pass, ModemTakeOutput collects what goes back, and ModemDeadline tells when
 * the next tick matters. A dial ends in DialOutcome, which may open a session and go online; an
 * escape keeps that session while commands are read. ModemStart must come first, because the
 * options are reached through a pointer. Replies and service bytes share one buffer, which keeps
 * their order.
 */
#include "tools/simulator/HayesModem.h"

#include "tools/simulator/SimLog.h"

#include <algorithm>

namespace kvd {

namespace {

constexpr char CR = '\r', LF = '\n', BS = 0x08, DEL = 0x7F, kEscape = '+';
// Time for the terminal to read what came before the pty goes away; a closing master discards it.
constexpr int kClosePtyLingerMs = 200;

struct ResultText {
    ModemResult result;
    const char* digits;
    const char* words;
};

// Each ModemResult needs a row here, because ModemReply uses what it finds without testing for a
// miss.
const ResultText kResults[] = {
    {ModemResult::Ok, "0", "OK"},
    {ModemResult::Connect, "1", "CONNECT"},
    {ModemResult::NoCarrier, "3", "NO CARRIER"},
    {ModemResult::Error, "4", "ERROR"},
    {ModemResult::Busy, "7", "BUSY"},
    {ModemResult::Connect2400, "10", "CONNECT 2400"},
};

void EndSession(HayesModem& modem)
{
    modem.session.reset();
    modem.pluses = 0;
    modem.state = HayesModem::State::Command;
}

// The carrier went away without the terminal asking for it.
void CarrierLost(HayesModem& modem, const char* why)
{
    SimLog("modem: carrier lost (%s)", why);
    EndSession(modem);
    ModemReply(modem, ModemResult::NoCarrier);
}

// The running dial count picks the outcome: with busy at 2 and noCarrier at 1, dials 1 and 2 are
// busy, dial 3 gets no carrier, and from dial 4 on noAnswer decides between silence and a
// connection.
void DialOutcome(HayesModem& modem, SimTime now)
{
    const int attempt = ++modem.dials;
    // An unanswered dial stays in Dialing, so without this the next tick would run another
    // outcome.
    modem.dialDue = kNever;
    if (attempt <= modem.options->busy) {
        SimLog("modem: dial %d: busy", attempt);
        modem.state = HayesModem::State::Command;
        return ModemReply(modem, modem.resultLevel >= 3 ? ModemResult::Busy : ModemResult::NoCarrier);
    }
    if (attempt <= modem.options->busy + modem.options->noCarrier) {
        SimLog("modem: dial %d: no carrier", attempt);
        modem.state = HayesModem::State::Command;
        return ModemReply(modem, ModemResult::NoCarrier);
    }
    if (modem.options->noAnswer) {
        SimLog("modem: dial %d: nobody answers", attempt);
        return;
    }
    SimLog("modem: dial %d: connected", attempt);
    // The session must exist before the state becomes Online, where it is dereferenced unchecked.
    modem.session.emplace();
    SessionBegin(*modem.session, *modem.options, now);
    modem.drop = LineDrop{modem.options->dropAfter, 0};
    ModemGoOnline(modem, now);
}

void CommandByte(HayesModem& modem, char c, SimTime now)
{
    if (modem.echo) modem.out += c;
    if (c == CR) {
        std::string line;
        // Taking the line out first leaves the member empty for the next command.
        line.swap(modem.line);
        ModemCommandLine(modem, line, now);
    } else if (c == BS || c == DEL) {
        if (!modem.line.empty()) modem.line.pop_back();
    } else if (c != LF && modem.line.size() < 255) {
        // Characters past the 255th are echoed but not kept.
        modem.line += c;
    }
}

// A character from the terminal stops the dial; the line end after the dial command does not.
void DialingByte(HayesModem& modem, char c)
{
    if (c == CR || c == LF) return;
    SimLog("modem: dial aborted by a key");
    modem.dialDue = kNever;
    modem.state = HayesModem::State::Command;
    ModemReply(modem, ModemResult::NoCarrier);
}

// Three escape characters, the first after a guard time without input and each within a guard time
// of the one before, are held back; the escape happens when another guard time passes.
void OnlineBytes(HayesModem& modem, std::string_view bytes, SimTime now)
{
    std::string data;
    for (char c : bytes) {
        // With a guard time of 1000 ms, a plus at 5000 counts as the first if the last input came
        // at 4000 or earlier; the second must then arrive before 6000.
        const bool escapeChar = c == kEscape && modem.pluses < 3 &&
                                (modem.pluses == 0 ? now - modem.lastInput >= modem.options->guardMs
                                                   : now - modem.plusTime < modem.options->guardMs);
        if (escapeChar) {
            ++modem.pluses;
            modem.plusTime = now;
            continue;
        }
        // A byte that breaks the sequence releases the held pluses ahead of itself, so the service
        // gets "++a" whole and in order.
        data.append(static_cast<size_t>(modem.pluses), kEscape);
        modem.pluses = 0;
        data += c;
        modem.lastInput = now;
    }
    if (!data.empty()) SessionReceive(*modem.session, data, now);
}

void EscapeCheck(HayesModem& modem, SimTime now)
{
    if (modem.pluses == 3 && now - modem.plusTime >= modem.options->guardMs) {
        SimLog("modem: escape to command mode");
        modem.pluses = 0;
        modem.state = HayesModem::State::OnlineCommand;
        ModemReply(modem, ModemResult::Ok);
    }
}

void OnlineTick(HayesModem& modem, SimTime now)
{
    EscapeCheck(modem, now);
    // After an escape the session is neither ticked nor checked for its end until the modem is
    // online again.
    if (modem.state != HayesModem::State::Online) return;
    SessionTick(*modem.session, now);
    if (SessionOver(*modem.session, now)) CarrierLost(modem, "the service ended the session");
}

}  // namespace

void ModemStart(HayesModem& modem, const SimOptions& options)
{
    // Resets everything, the dial count included; the options are kept by address and must outlive
    // the modem.
    modem = HayesModem();
    modem.options = &options;
}

void ModemReply(HayesModem& modem, ModemResult result)
{
    if (modem.quiet) return;
    const auto text = std::find_if(std::begin(kResults), std::end(kResults),
                                   [result](const ResultText& r) { return r.result == result; });
    // Connect2400 comes out as CONNECT 2400 between line ends in words, but as 10 with a bare
    // carriage return in digits.
    if (modem.verbose)
        modem.out += std::string("\r\n") + text->words + "\r\n";
    else
        modem.out += std::string(text->digits) + "\r";
}

void ModemHangUp(HayesModem& modem, const char* why)
{
    if (modem.session) SimLog("modem: hung up by %s", why);
    EndSession(modem);
}

void ModemDial(HayesModem& modem, std::string_view number, SimTime now)
{
    ModemHangUp(modem, "a new dial");
    SimLog("modem: dialing \"%s\"", std::string(number).c_str());
    modem.state = HayesModem::State::Dialing;
    modem.dialDue = now + modem.options->dialDelayMs;
}

void ModemGoOnline(HayesModem& modem, SimTime now)
{
    modem.state = HayesModem::State::Online;
    // Counting from now makes the first escape wait a full guard time after going online.
    modem.lastInput = now;
    modem.pluses = 0;
    ModemReply(modem, modem.resultLevel == 0 ? ModemResult::Connect : ModemResult::Connect2400);
}

void ModemReceive(HayesModem& modem, std::string_view bytes, SimTime now)
{
    for (size_t i = 0; i < bytes.size(); ++i) {
        // The state is read again for each byte, since a carriage return can start a dial in the
        // middle of the buffer; once online, the rest is handed over in one piece.
        switch (modem.state) {
        case HayesModem::State::Command:
        case HayesModem::State::OnlineCommand: CommandByte(modem, bytes[i], now); break;
        case HayesModem::State::Dialing: DialingByte(modem, bytes[i]); break;
        case HayesModem::State::Online: return OnlineBytes(modem, bytes.substr(i), now);
        }
    }
}

void ModemTick(HayesModem& modem, SimTime now)
{
    if (modem.state == HayesModem::State::Dialing && now >= modem.dialDue)
        DialOutcome(modem, now);
    else if (modem.state == HayesModem::State::Online)
        OnlineTick(modem, now);
}

SimTime ModemDeadline(const HayesModem& modem)
{
    SimTime deadline = kNever;
    // Only a third plus sets an escape deadline, as fewer cannot complete one by waiting.
    if (modem.state == HayesModem::State::Dialing)
        deadline = modem.dialDue;
    else if (modem.state == HayesModem::State::Online)
        deadline = std::min(modem.pluses == 3 ? modem.plusTime + modem.options->guardMs : kNever,
                            SessionDeadline(*modem.session));
    return std::min(deadline, modem.closePtyDue);
}

void ModemLineClosed(HayesModem& modem)
{
    if (modem.session || modem.state == HayesModem::State::Dialing) SimLog("modem: DTR dropped, hanging up");
    // Dials are counted over the whole run, and a pty due to close still closes.
    const SimOptions& options = *modem.options;
    const int dials = modem.dials;
    const SimTime closePtyDue = modem.closePtyDue;
    // The reference above names the options object itself, not the modem's pointer, so it stays
    // valid through this reset.
    ModemStart(modem, options);
    modem.dials = dials;
    modem.closePtyDue = closePtyDue;
}

// The service's bytes pass the --drop-after and --close-pty faults on their way out; once the pty is
// to close nothing more is sent.
std::string ModemTakeOutput(HayesModem& modem, SimTime now)
{
    if (modem.state == HayesModem::State::Online && modem.closePtyDue == kNever) {
        std::string data = SessionTakeOutput(*modem.session);
        const bool dropped = LineDropCut(modem.drop, data);
        // The cut data is queued before CarrierLost adds its reply, so NO CARRIER follows the last
        // service byte.
        modem.out += data;
        // Without a drop limit, the first page sent is what triggers the closing of the pty.
        const bool firstPageOut = modem.options->dropAfter < 0 && SessionPagesSent(*modem.session) > 0;
        if (modem.options->closePty && (dropped || firstPageOut))
            modem.closePtyDue = now + kClosePtyLingerMs;
        else if (dropped)
            CarrierLost(modem, "--drop-after");
    }
    std::string out;
    out.swap(modem.out);
    return out;
}

bool ModemClosesPty(const HayesModem& modem, SimTime now) { return now >= modem.closePtyDue; }

}  // namespace kvd
