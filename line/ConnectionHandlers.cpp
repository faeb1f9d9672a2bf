/*
 * Handles the connection events and the dial time-out. A dial that times out posts the redial
 * event, whose handler hangs up; the offline event that follows closes the port and dials again
 * while attempts remain. The redial count and end message in Dialing() carry over between these
 * events.
 */
#include "line/ConnectionHandlers.h"

#include <string>

#include "common/platform/Platform.h"
#include "decoder/DecoderEvents.h"
#include "line/DialProcedure.h"
#include "line/DialState.h"
#include "line/LineHooks.h"
#include "line/LinePort.h"
#include "line/LoginScript.h"
#include "line/PortAccess.h"
#include "line/ReceiveStep.h"

namespace kvd {

void OnDecOnline()
{
    // Replaces what an earlier connection's end left in the status line.
    Hooks().showStatusMessage(kMessageLineUp);
    Hooks().resetPageEndCounter();
    Hooks().protocolMenuOnlineIdle();
    Hooks().startOnlineClock();
    // A line lost after this point is not redialled, since OnDecOffline dials again only while the
    // count is above zero.
    Dialing().redialCount = 0;
    Plat().StopTimer(TGT_DECODER, kDialTimeoutTimer);
    for (int i = 0; i < 2; ++i) {
        Plat().SetFocus(TGT_MAIN_CLIENT);
        Plat().PumpMessages();
    }
}

void OnDecOffline()
{
    DialState& d = Dialing();
    Hooks().showStatusMessage(d.endMessage != 0 ? d.endMessage : kMessageLineEnded);
    d.endMessage = 0;
    Hooks().stopOnlineClock();
    Hooks().setAppStatus(LC_DISCONNECTED);
    Hooks().uncheckAccessItem();
    Hooks().stopProtocol();
    Hooks().protocolMenuOfflineIdle();
    PortClose();
    Line().access.portHandle = 0;
    Hooks().macroConnectionEnded();
    // With a count of 3, three more dials follow the first: 3 to 2, 2 to 1, 1 to 0.
    if (d.redialCount <= 0) return;
    --d.redialCount;
    Hooks().setAppStatus(LC_DIALING);
    StartOnline(std::string(FieldText(Line().access.name)));
    Hooks().stopProtocol();
}

void OnDecRedial()
{
    Hangup();
    Hangup();
    ReceiveStep();
    Hooks().dispatchReceivedBlocks();
}

void OnDecLogStart() {}

void OnDecLogEnd()
{
    Hooks().macroLoginEnded();
    if (FolgeKommandoIsFile(true)) Hooks().setStartFile(std::string(FieldText(Line().access.folgeKommando)));
}

void OnDecPageEnd(int row, int column)
{
    Line().quickLoginPending = 0;
    Check4AutoLogin(row, column);
}

void OnDialTimeout()
{
    Plat().StopTimer(TGT_DECODER, kDialTimeoutTimer);
    // Kept for OnDecOffline, which would otherwise replace the time-out text with
    // kMessageLineEnded.
    Dialing().endMessage = kMessageDialTimedOut;
    Hooks().showStatusMessage(kMessageDialTimedOut);
    PostDecoderEvent(DEC_MSG_REDIAL);
}

int LoginStep() { return Dialing().loginStep; }

}  // namespace kvd
