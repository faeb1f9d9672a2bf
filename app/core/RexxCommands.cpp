/*
 * Lets the user pick and run a REXX program, aborts one, and at start-up gives the REXX library
 * the shell functions it reaches through a table of hooks.
 */
#include "app/core/RexxCommands.h"

#include <string>

#include "app/core/AppStatus.h"
#include "app/core/DecoderWindowProc.h"
#include "app/core/FileDialog.h"
#include "app/core/ProtocolCommands.h"
#include "app/core/StatusLine.h"
#include "automation/DebugWindow.h"
#include "automation/RexxInterpreter.h"
#include "automation/RexxLibrary.h"
#include "settings/SystemSettings.h"

namespace kvd {

namespace {

constexpr int kTitleStart = 165, kButtonStart = 65;

}  // namespace

void StartRexxCommand()
{
    LogoOff();
    std::string file;
    // Any result other than 1 starts nothing.
    if (FileDialog(kTitleStart, kButtonStart, Sys().rexxMask, file) == 1) RunRexxProgram(file);
}

void CancelRexxCommand() { AbortRexxProgram(); }

void InstallRexx()
{
    RexxHooks hooks;
    // Hands out a reference, so whoever calls the hook works on the decoder window's own counter
    // and not on a copy.
    hooks.pageEndCounter = []() -> uint32_t& { return DecoderWindow().pageEnds; };
    hooks.statusMessage = ShowStatusMessage;
    hooks.statusText = ShowStatusMessageText;
    hooks.protocolMenuRecording = ProtocolMenuRecording;
    hooks.protocolMenuPaused = ProtocolMenuPaused;
    hooks.protocolMenuResumed = ProtocolMenuResumed;
    hooks.protocolMenuOnlineIdle = ProtocolMenuOnlineIdle;
    hooks.loadPicture = LoadPictureFile;
    hooks.statusEvent = SetAppStatus;
    SetRexxHooks(hooks);
    RegisterDebugWindow();
}

}  // namespace kvd
