#include "line/DialProcedure.h"

#include <string>

#include "common/platform/Platform.h"
#include "decoder/AnsiMode.h"
#include "decoder/DecoderEvents.h"
#include "line/DialState.h"
#include "line/LineHooks.h"
#include "line/LineOpen.h"
#include "line/LinePort.h"
#include "line/LoginScript.h"
#include "line/ModemString.h"
#include "line/NetworkPort.h"
#include "line/PortAccess.h"
#include "line/UsagePassword.h"
#include "resources/CommandIds.h"
#include "settings/SystemSettings.h"
#include "settings/Zugaenge.h"

namespace kvd {

namespace {

void CloseLine()
{
    PortClose();
    Line().access.portHandle = 0;
    ForgetLoginData();
}

// The access a dial command names, with its dialing-submenu item.
bool AccessOfCommand(int command, std::string& name, int& item)
{
    const std::vector<ZugangRecord>& all = Zugaenge();
    if (command == CMD_DIAL) {
        name = Sys().defaultZugang;
        const int index = FindZugang(name);
        item = CMD_DIAL_FIRST + (index < 0 ? 0 : index);
        return true;
    }
    const int index = command - CMD_DIAL_FIRST;
    if (index < 0 || index >= static_cast<int>(all.size())) return false;
    name = std::string(FieldText(all[index].name));
    item = command;
    return true;
}

bool LoginDataEmpty(const ZugangRecord& a)
{
    return FieldText(a.anschlussKennung).empty() && FieldText(a.kennwort).empty() &&
           FieldText(a.teilnehmerNummer).empty() && FieldText(a.mitbenutzerNummer).empty();
}

// Accesses without login data reach plain hosts: the page becomes an 80-column
// ANSI terminal with the cursor on its last row.
void PrepareDecoder(const std::string& name)
{
    const int index = FindZugang(name);
    StartConnectionPage(TheDecoder(), Sys().ceptLoginOnly == 0 && index >= 0 && LoginDataEmpty(Zugaenge()[index]));
}

void ConnectedAtOnce()
{
    const ZugangRecord& a = Line().access;
    Hooks().setAppStatus(LC_CONNECTED);
    if (FieldText(a.dialFormat) != FieldText(a.sendFormat)) SetLinePara(FieldText(a.sendFormat));
    PostDecoderEvent(DEC_MSG_ONLINE);
}

void StepOpenPort()
{
    LinePort& line = Line();
    const int opened = ComInit();
    // A network connection is made over the next polls.
    if (opened == kNetworkOpening) return;
    if (opened != 0) {
        CloseLine();
        Hooks().setAppStatus(LC_DISCONNECTED);
        line.dialStep = DIAL_IDLE;
        return;
    }
    if (!line.network) {
        line.dialStep = DIAL_RESET;
        return;
    }
    // Over TCP the connection is made with the socket, and the service may
    // send its first page at once: the login starts before any of it is read.
    Dialing().loginStep = 1;
    line.dialStep = DIAL_DIALED;
    ConnectedAtOnce();
}

void StepDial()
{
    LinePort& line = Line();
    SendModemString(FieldText(line.access.dialCommand));
    Dialing().loginStep = 1;
    line.dialStep = DIAL_DIALED;
    line.connectPos = 0;
    if (FieldText(line.access.connectAnswer).empty()) ConnectedAtOnce();
}

}  // namespace

DialState& Dialing()
{
    static DialState state;
    return state;
}

void DialAccess(int command)
{
    if (Hooks().connectionState() != LC_DISCONNECTED) return;
    std::string name;
    int item = 0;
    if (!AccessOfCommand(command, name, item)) return;
    Hooks().logoOff();
    Plat().SetPointer(PTR_WAIT);
    Hooks().checkAccessItem(name, item);
    Hooks().setAppStatus(LC_DIALING);
    Hooks().recordDial(name);
    const int index = FindZugang(name);
    Dialing().redialCount = index < 0 ? 0 : static_cast<int16_t>(Zugaenge()[index].dialAttempts);
    PrepareDecoder(name);
    Hooks().stopProtocol();
    Hooks().dialStarting();
    StartOnline(name);
    Plat().SetPointer(PTR_ARROW);
}

void StartOnline(std::string_view accessName)
{
    if (LineIsOpen()) {
        Hangup();
        FinishModemStringNow();
        CloseLine();
    }
    if (LinePortLoad(accessName) < 0) {
        // Dialing with what the line object held before would reach the wrong service.
        Trace("StartOnline: kein Zugang %.*s", static_cast<int>(accessName.size()), accessName.data());
        Hooks().setAppStatus(LC_DISCONNECTED);
        return;
    }
    if (AskUsagePassword() != 1) return;
    DialStep();
    const uint16_t timeout = Line().access.timeout;
    if (timeout != 0) Plat().StartTimer(TGT_DECODER, kDialTimeoutTimer, timeout * 1000);
}

void DialStep()
{
    LinePort& line = Line();
    // Each modem command with its pauses is over before the next step.
    if (ModemStringPending()) return;
    if (Hooks().connectionState() == LC_DIALING && line.dialStep == DIAL_IDLE) line.dialStep = DIAL_OPEN_PORT;
    switch (line.dialStep) {
    case DIAL_OPEN_PORT: StepOpenPort(); return;
    case DIAL_RESET:
        SendModemString(FieldText(line.access.resetCommand));
        line.dialStep = DIAL_INIT;
        return;
    case DIAL_INIT:
        SendModemString(FieldText(line.access.initCommand));
        line.dialStep = DIAL_DIAL;
        return;
    case DIAL_DIAL: StepDial(); return;
    default: return;
    }
}

int Hangup()
{
    if (Hooks().connectionState() == LC_HANGING_UP) return 0;
    Hooks().setAppStatus(LC_HANGING_UP);
    // The line closes once the modem has had the whole command.
    SendModemString(FieldText(Line().access.hangupCommand), [] { PostDecoderEvent(DEC_MSG_OFFLINE); });
    return 1;
}

void HangupCommand()
{
    const int state = Hooks().connectionState();
    if (state != LC_CONNECTED && state != LC_DIALING) return;
    Hooks().recordHangup();
    if (LineIsOpen()) {
        Hangup();
    } else if (state == LC_DIALING) {
        // A connection still being made is given up with its time-out.
        NetworkOpenCancel();
        Plat().StopTimer(TGT_DECODER, kDialTimeoutTimer);
        Hooks().setAppStatus(LC_DISCONNECTED);
    }
    Dialing().redialCount = 0;
}

}  // namespace kvd
