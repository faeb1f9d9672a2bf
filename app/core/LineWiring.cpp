#include "app/core/LineWiring.h"

#include "app/core/AppMain.h"
#include "app/core/AppStatus.h"
#include "app/core/DecoderWindowProc.h"
#include "app/core/SessionBrowser.h"
#include "app/core/StatusLine.h"
#include "automation/MacroPlayer.h"
#include "automation/MacroRecorder.h"
#include "common/platform/Platform.h"
#include "decoder/DecoderSink.h"
#include "decoder/PageText.h"
#include "decoder/render/ScreenText.h"
#include "line/DialProcedure.h"
#include "line/LineHooks.h"
#include "line/LineOpen.h"
#include "line/LinePort.h"
#include "line/ModemString.h"
#include "line/PortAccess.h"
#include "line/ReceiveStep.h"
#include "line/SendCode.h"
#include "line/SendTable.h"
#include "pages/ProtocolCommand.h"
#include "pages/ProtocolRecorder.h"
#include "pages/ReceivedBlocks.h"
#include "resources/CommandIds.h"
#include "settings/OnlineClock.h"
#include "settings/SystemSettings.h"
#include "settings/TimeoutSettings.h"

namespace kvd {

namespace {

// The file name is fetched at the moment of stopping, so it is the one current then.
void StopProtocol() { ProtocolCommand(PROT_STOP, ProtocolFileName()); }

}  // namespace

void InstallLineHooks()
{
    SetLineHooks({
        .connectionState = [] { return static_cast<int>(AppStatus().connectionState); },
        .setAppStatus = SetAppStatus,
        .checkAccessItem = CheckAccessItem,
        .uncheckAccessItem = UncheckAccessItem,
        .protocolMenuOnlineIdle = ProtocolMenuOnlineIdle,
        .protocolMenuOfflineIdle = ProtocolMenuOfflineIdle,
        .requestHangUp = [] { Plat().Post(TGT_MAIN_FRAME, WM_COMMAND, CMD_HANG_UP, 0); },
        .logoOff = LogoOff,
        .setStartFile = [](const std::string& path) { App().startFile = path.substr(0, kStartFileMax); },
        .resetPageEndCounter = [] { DecoderWindow().pageEnds = 0; },
        .stopProtocol = StopProtocol,
        .dialStarting = CloseBrowser,
        .dispatchReceivedBlocks = DispatchReceivedBlocks,
        // The clock has started with the connected status already.
        .startOnlineClock =
            [] {
                if (!OnlineClock().running) StartOnlineClock();
                NoteUserInput();
            },
        .stopOnlineClock = StopOnlineClock,
        .recordDial = [](const std::string& name) { MacroRecordDial(name); },
        .recordHangup = [] { MacroRecordHangup(); },
        .recordCode = [](int code) { MacroRecordCode(code); },
        .macroConnectionEnded = MacroConnectionEnded,
        .macroLoginEnded = MacroLoginEnded,
        .showStatusMessage = ShowStatusMessage,
    });

    SetDecoderLine({.write = [](const uint8_t* data, size_t n) { SendBytes(data, n, false); }, .isOpen = LineIsOpen});
    SetScreenObjectSender(SendText);

    LoadSendTable();
    LoadExtractTable(Sys().programDir + "ASC2KVD.TAB");
}

void CloseLineAtExit()
{
    // With no open line there is neither a connection to end nor a port to close.
    if (!LineIsOpen()) return;
    Hangup();
    Hangup();
    FinishModemStringNow();
    // Only the low 16 bits tell whether something was received. It is dispatched while the port is
    // still open.
    if (ReceiveStep() & 0xFFFF) DispatchReceivedBlocks();
    PortClose();
    // Cleared after closing, so that the record does not keep the handle of a closed port.
    Line().access.portHandle = 0;
}

}  // namespace kvd
