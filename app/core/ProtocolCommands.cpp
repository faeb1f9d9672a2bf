/*
 * Drives recording, pausing and playback of protocols and keeps the menu and status line in step
 * with them. The state lives in Recorder(), and ProtocolFileName() supplies the name for commands
 * on the current protocol. InstallOpenActions hands the same loading and browsing functions to the
 * code that opens files by extension, so it must run before such a file is opened.
 */
#include "app/core/ProtocolCommands.h"

#include <cstdio>
#include <string>

#include "app/core/AppMain.h"
#include "app/core/AppStatus.h"
#include "app/core/DecoderWindowProc.h"
#include "app/core/FileDialog.h"
#include "app/core/SessionBrowser.h"
#include "app/core/StatusLine.h"
#include "automation/MacroFile.h"
#include "automation/MacroPlayer.h"
#include "automation/MacroRecorder.h"
#include "automation/RexxInterpreter.h"
#include "decoder/DecoderScreen.h"
#include "decoder/render/DecoderPicture.h"
#include "decoder/render/PageRenderer.h"
#include "pages/OpenByExtension.h"
#include "pages/ProtocolCommand.h"
#include "pages/ProtocolRecorder.h"
#include "pages/ShowProtocol.h"
#include "settings/SystemSettings.h"

namespace kvd {

namespace {

constexpr int kTitleRecord = 15, kButtonCreate = 20;
constexpr int kTitleShow = 5, kButtonLoad = 10;
constexpr int kTitleDelete = 58, kButtonDelete = 57;
constexpr int kMessageRecording = 70;
constexpr int kMessagePaused = 108;
constexpr int kMessageEnded = 107;
constexpr int kMessagePlaybackEnded = 2405;

std::string& ProtMask() { return Sys().fileMasks[MASK_PROT]; }

// Which idle menu applies depends on the connection, so its state is read at each call.
void ProtocolMenuIdle()
{
    if (AppStatus().connectionState == CONN_CONNECTED)
        ProtocolMenuOnlineIdle();
    else
        ProtocolMenuOfflineIdle();
}

}  // namespace

void LoadPictureFile(const std::string& fileName)
{
    LogoOff();
    Plat().InvalidateWindow(TGT_DECODER);
    // The rows are redrawn only after a successful load, which is reported as 1.
    if (DEC_LoadDecScreen(fileName) == 1) RedrawRows(0, LastRow());
}

bool ProtocolPlaying() { return Recorder().state == PROT_PLAYING; }

void ContinueProtocol()
{
    if (ProtocolCommand(PROT_CONTINUE, ProtocolFileName()) == PROT_ENDED) ShowStatusMessage(kMessagePlaybackEnded);
    // Comes after the playback step because the browser selects its page by the place playback has
    // reached.
    BrowserFollowPlayback();
}

void RecordProtocolCommand()
{
    std::string file;
    if (FileDialog(kTitleRecord, kButtonCreate, ProtMask(), file, FileDialogMode::Save) != 1) return;
    // The current protocol is stopped only once a new file is chosen, so cancelling the dialog
    // leaves it running. If the new recording cannot start, the menu and the status line are left
    // alone.
    ProtocolCommand(PROT_STOP, ProtocolFileName());
    if (ProtocolCommand(PROT_RECORD, file) != PROT_OK) return;
    ProtocolMenuRecording();
    ShowStatusMessage(kMessageRecording);
}

void PauseProtocolCommand()
{
    if (Recorder().state == PROT_RECORDING) {
        ProtocolCommand(PROT_PAUSE, ProtocolFileName());
        ProtocolMenuPaused();
        ShowStatusMessage(kMessagePaused);
    } else if (Recorder().state == PROT_PAUSED) {
        // Resuming is PROT_RECORD again with the current file's name. In states other than
        // recording and paused the command does nothing.
        ProtocolCommand(PROT_RECORD, ProtocolFileName());
        ProtocolMenuResumed();
        ShowStatusMessage(kMessageRecording);
    }
}

void EndProtocolCommand()
{
    ProtocolCommand(PROT_STOP, ProtocolFileName());
    ProtocolMenuOnlineIdle();
    ShowStatusMessage(kMessageEnded);
}

void ShowProtocolCommand()
{
    std::string file;
    if (FileDialog(kTitleShow, kButtonLoad, ProtMask(), file) != 1) return;
    MacroRecordFile(MACRO_SHOW_PROTOCOL, file);
    LogoOff();
    ShowProtocol(file);
    // The browser gets the same path as the playback, since it follows along only while its own
    // path equals ProtocolFileName().
    BrowseProtocol(file);
}

void DeleteProtocolCommand()
{
    std::string file;
    if (FileDialog(kTitleDelete, kButtonDelete, ProtMask(), file) == 1) std::remove(file.c_str());
}

void InstallOpenActions()
{
    // The lambdas fit the functions to the hook signatures: PlayMacro's 1 becomes true, and
    // BrowseProtocol's result is dropped.
    SetOpenActions({
        .playMacro = [](const std::string& file) { return PlayMacro(file) == 1; },
        .macroPlaybackStarted = [] { SetAppStatus(APPEV_MACRO_STARTED); },
        .protocolMenuIdle = ProtocolMenuIdle,
        .loadDecoderPicture = LoadPictureFile,
        .clearStartFile = [] { App().startFile.clear(); },
        .startRexxProgram = [](const std::string& file) { RunRexxProgram(file); },
        .browseProtocol = [](const std::string& file) { BrowseProtocol(file); },
    });
}

}  // namespace kvd
