/*
 * Moves waiting bytes from the port through the dialing watchers into the link layer and has the
 * resulting blocks dispatched. ReceiveWaiting repeats ReceiveStep within its limits, and each step
 * reads one buffer. A step that finds nothing checks for a data timeout instead, and one that
 * finds the far end gone asks for a hang-up. The line object carries buffer, carrier state and
 * receive time from step to step.
 */
#include "line/ReceiveStep.h"

#include <cstring>

#include "common/platform/Platform.h"
#include "decoder/AnsiMode.h"
#include "decoder/CeptParser.h"
#include "decoder/DecoderEvents.h"
#include "decoder/DecoderScreen.h"
#include "line/DialWatchers.h"
#include "line/LineHooks.h"
#include "line/LineOpen.h"
#include "line/LinePort.h"
#include "line/LinkLayer.h"
#include "line/PortAccess.h"
#include "line/PortIo.h"
#include "line/SerialDevice.h"

namespace kvd {

namespace {

// The far end closed the line: the terminal hangs up as when the service ends
// the connection, once.
void LineGone()
{
    LinePort& line = Line();
    if (line.lineGone) return;
    line.lineGone = true;
    Trace("ReceiveStep: Leitung von der Gegenseite beendet");
    Hooks().requestHangUp();
}

void NothingWaiting()
{
    LinePort& line = Line();
    if (Plat().WallClockSeconds() < line.lastReceiveTime + kDataTimeoutSeconds) return;
    if (InAnsiMode()) PostDecoderEvent(DEC_MSG_DCT, CursorParam(CursorRow(), CursorColumn()));
    PostDecoderEvent(DEC_MSG_DATATIMEOUT);
    // Keeps the timeout from being posted again at every poll: with the last byte at second 100 it
    // is posted at 102, and next at 3702 unless bytes arrive and reset the time.
    line.lastReceiveTime += 3600;
}

void WatchCarrier()
{
    LinePort& line = Line();
    if (line.network || !SerialCarrierChanged(static_cast<int>(line.access.portHandle), line.carrierSeen)) return;
    // Flips between 0 and 1. The send format then replaces the format the port was opened with.
    line.carrierFlag = static_cast<uint16_t>(1 - line.carrierFlag);
    SetLinePara(FieldText(line.access.sendFormat));
}

void RunWatchers(const uint8_t* bytes, int n)
{
    const int state = Hooks().connectionState();
    if (state == LC_DIALING) {
        WatchConnect(bytes, n);
        WatchErrors(bytes, n);
    }
    // The state is asked again, so a connection made while the watchers ran counts for these same
    // bytes.
    if (Hooks().connectionState() == LC_CONNECTED && Line().quickLoginPending) QuickLogin(bytes, n);
}

}  // namespace

int ReceiveStep()
{
    if (!LineIsOpen()) return 0;
    LinePort& line = Line();
    std::memset(line.receiveBuffer, 0, sizeof line.receiveBuffer);
    const int waiting = PortBytesWaiting(static_cast<int>(line.access.portHandle), line.network);
    if (waiting < 0) {
        LineGone();
        return 0;
    }
    if (waiting == 0) {
        NothingWaiting();
        return 0;
    }
    line.lastReceiveTime = Plat().WallClockSeconds();
    const bool watchCarrier = line.access.dcdFlag != 0;
    if (watchCarrier) WatchCarrier();
    line.bytesRead = static_cast<uint32_t>(
        PortReadBytes(static_cast<int>(line.access.portHandle), line.receiveBuffer, kReceiveBufferSize));
    // Without carrier the bytes are read but dropped, so they do not pile up in the port.
    if (watchCarrier && line.carrierFlag == 0) return 0;
    const int n = static_cast<int>(line.bytesRead);
    RunWatchers(line.receiveBuffer, n);
    for (line.receivePos = 0; line.receivePos < line.bytesRead; ++line.receivePos)
        LinkByte(line.receiveBuffer[line.receivePos]);
    // Bytes gathered outside a frame are delivered now; an unfinished frame waits for the next
    // step.
    if (line.link.kind == FRAME_OUTSIDE && line.link.count > 0) DeliverBlock();
    return 1;
}

int ReceiveWaiting()
{
    static bool receiving = false;
    // Dispatching can lead back here, and a nested read would overwrite the buffer state of the
    // step in progress.
    if (receiving) return 0;
    receiving = true;
    const int64_t start = Plat().MonotonicMs();
    int steps = 0;
    while (steps < kNetworkStepsPerPoll && (ReceiveStep() & 0xFFFF)) {
        ++steps;
        Hooks().dispatchReceivedBlocks();
        // The time is checked after a step, so at least one runs and the last may exceed the
        // budget.
        if (!Line().network || Plat().MonotonicMs() - start >= kNetworkReadBudgetMs) break;
    }
    receiving = false;
    return steps;
}

}  // namespace kvd
