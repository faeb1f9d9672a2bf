/*
 * Runs the macro menu: each file command asks for a name through Choose and acts only when one was
 * chosen. The macro state decides whether recording, stopping or the started event may go ahead.
 * InstallMacros supplies the functions through which macros show messages and load or print pages.
 */
#include "app/core/MacroCommands.h"

#include <cstdio>
#include <string>

#include "app/core/AppStatus.h"
#include "app/core/FileDialog.h"
#include "app/core/MessageById.h"
#include "app/core/ProtocolCommands.h"
#include "app/core/StatusLine.h"
#include "automation/MacroPlayer.h"
#include "automation/MacroRecorder.h"
#include "automation/MacroState.h"
#include "automation/RexxInterpreter.h"
#include "pages/print/PrintPage.h"
#include "settings/SystemSettings.h"

namespace kvd {

namespace {

constexpr int kTitleRecord = 25, kButtonRecord = 55;
constexpr int kTitlePlay = 60, kButtonPlay = 65;
constexpr int kTitleDelete = 58, kButtonDelete = 57;
constexpr int kWarning = 0x40;

bool Choose(int title, int button, std::string& file, FileDialogMode mode = FileDialogMode::Open)
{
    // All three commands share the settings' macro mask, so a directory chosen for recording is
    // offered again for playing and deleting.
    return FileDialog(title, button, Sys().fileMasks[MASK_MAKRO], file, mode) == 1;
}

}  // namespace

void RecordMacroCommand()
{
    // The speedbar's button asks even while the menu item is greyed.
    if (Macro().state != MACRO_IDLE || RexxProgramRunning()) return;
    std::string file;
    // Save mode lets the user name a file that does not exist yet.
    if (Choose(kTitleRecord, kButtonRecord, file, FileDialogMode::Save)) StartMacroRecord(file);
}

void StopMacroRecordCommand() { StopMacroRecord(); }

void PlayMacroCommand()
{
    std::string file;
    // The tests run left to right: a cancelled dialog plays nothing, and the event is raised only
    // if the macro is still playing once PlayMacro has returned.
    if (Choose(kTitlePlay, kButtonPlay, file) && PlayMacro(file) && Macro().state == MACRO_PLAYING)
        SetAppStatus(APPEV_MACRO_STARTED);
}

void StopMacroCommand()
{
    // Outside playback the command does nothing, so a recording is not touched by it.
    if (Macro().state == MACRO_PLAYING) StopMacro();
}

void DeleteMacroCommand()
{
    std::string file;
    if (Choose(kTitleDelete, kButtonDelete, file)) std::remove(file.c_str());
}

bool InstallMacros()
{
    // The hooks are set before the buffers are made and stay set even when that fails.
    SetMacroHooks({
        .statusMessage = ShowStatusMessage,
        .statusEvent = SetAppStatus,
        .messageBox = [](int id) { MessageById(id, kWarning, true); },
        .loadPicture = LoadPictureFile,
        .printGraphic = [](uint8_t option) { PrintGraphic(option); },
        .printText = [](uint8_t option) { PrintText(option); },
    });
    return CreateMacroObjects();
}

}  // namespace kvd
