#include "app/core/LineWiring.h"

#include "app/core/AppMain.h"
#include "app/core/AppStatus.h"
#include "app/core/DecoderWindowProc.h"
#include "automation/MacroPlayer.h"
#include "automation/MacroRecorder.h"
#include "decoder/DecoderSink.h"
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
#include "settings/OnlineClock.h"
#include "settings/TimeoutSettings.h"

namespace kvd {

namespace {

void StopProtocol() { ProtocolCommand(PROT_STOP, ProtocolFileName()); }

}  // namespace

void InstallLineHooks()
{
    LineHooks hooks = Hooks();
    hooks.connectionState = [] { return static_cast<int>(AppStatus().connectionState); };
    hooks.setAppStatus = SetAppStatus;
    hooks.checkAccessItem = CheckAccessItem;
    hooks.uncheckAccessItem = UncheckAccessItem;
    hooks.protocolMenuOnlineIdle = ProtocolMenuOnlineIdle;
    hooks.protocolMenuOfflineIdle = ProtocolMenuOfflineIdle;
    hooks.logoOff = LogoOff;
    hooks.setStartFile = [](const std::string& path) { App().startFile = path.substr(0, kStartFileMax); };
    hooks.resetPageEndCounter = [] { DecoderWindow().pageEnds = 0; };
    hooks.stopProtocol = StopProtocol;
    hooks.dispatchReceivedBlocks = DispatchReceivedBlocks;
    // The clock has started with the connected status already.
    hooks.startOnlineClock = [] {
        if (!OnlineClock().running) StartOnlineClock();
        NoteUserInput();
    };
    hooks.stopOnlineClock = StopOnlineClock;
    hooks.recordDial = [](const std::string& name) { MacroRecordDial(name); };
    hooks.recordHangup = [] { MacroRecordHangup(); };
    hooks.recordCode = [](int code) { MacroRecordCode(code); };
    hooks.macroConnectionEnded = MacroConnectionEnded;
    hooks.macroLoginEnded = MacroLoginEnded;
    SetLineHooks(hooks);

    DecoderSink sink = Sink();
    sink.writeLine = [](const uint8_t* data, size_t n) { SendBytes(data, n, false); };
    sink.lineOpen = LineIsOpen;
    SetDecoderSink(sink);
    SetScreenObjectSender(SendText);

    LoadSendTable();
    LoadExtractTable();
    SetExtractTable(&ExtractTable());
}

void CloseLineAtExit()
{
    if (!LineIsOpen()) return;
    Hangup();
    Hangup();
    FinishModemStringNow();
    if (ReceiveStep() & 0xFFFF) DispatchReceivedBlocks();
    PortClose();
    Line().access.portHandle = 0;
}

}  // namespace kvd
