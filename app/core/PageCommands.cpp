/*
 * Carries out the page menu's commands, most of which ask for a file and then hand its name to a
 * loader, a writer or std::remove. A cancelled dialog ends the command with nothing done. Where a
 * command can be part of a macro, it is recorded after the choice and before the work, so a load
 * or save that then fails is still in the macro.
 */
#include "app/core/PageCommands.h"

#include <cstdio>
#include <string>

#include "app/core/DecoderWindowProc.h"
#include "app/core/FileDialog.h"
#include "app/core/MessageById.h"
#include "app/core/ProtocolCommands.h"
#include "automation/MacroFile.h"
#include "automation/MacroRecorder.h"
#include "decoder/DecoderScreen.h"
#include "decoder/PageFormat.h"
#include "decoder/render/DecoderPicture.h"
#include "decoder/render/PageRenderer.h"
#include "line/SendCode.h"
#include "pages/export/BitmapFiles.h"
#include "pages/export/SaveText.h"
#include "settings/SystemSettings.h"

namespace kvd {

namespace {

// The file dialog's title and button messages of each command.
constexpr int kTitleLoadPage = 35, kButtonLoad = 10;
constexpr int kTitleSavePage = 40, kButtonSave = 30;
constexpr int kTitleSaveText = 119;
constexpr int kTitleSaveOs2 = 118;
constexpr int kTitleSaveWindows = 122;
constexpr int kTitleSavePng = 125;
constexpr int kTitleDelete = 58, kButtonDelete = 57;
constexpr int kMessageBoxError = 0x40;

// True only when the dialog was confirmed, and only then do the callers use file. The mask is an
// index into the file masks of the system settings.
bool Choose(int title, int button, int mask, std::string& file, FileDialogMode mode = FileDialogMode::Open)
{
    return FileDialog(title, button, Sys().fileMasks[mask], file, mode) == 1;
}

// A failed export returns the number of the message that explains it, so the result goes straight
// to MessageById.
void ShowExportResult(int result)
{
    if (result != BITMAP_SAVED) MessageById(result, kMessageBoxError, true);
}

}  // namespace

void LoadPageCommand()
{
    std::string file;
    if (!Choose(kTitleLoadPage, kButtonLoad, MASK_SEITE, file)) return;
    MacroRecordFile(MACRO_LOAD_PICTURE, file);
    LoadPictureFile(file);
}

void SavePageCommand()
{
    std::string file;
    if (!Choose(kTitleSavePage, kButtonSave, MASK_SEITE, file, FileDialogMode::Save)) return;
    MacroRecordFile(MACRO_SAVE_PICTURE, file);
    DEC_SaveDecScreen(file);
}

void SaveTextCommand()
{
    std::string file;
    if (!Choose(kTitleSaveText, kButtonSave, MASK_TEXT, file, FileDialogMode::Save)) return;
    MacroRecordFile(MACRO_SAVE_TEXT, file);
    SaveText(file);
}

void SaveOs2BitmapCommand()
{
    std::string file;
    if (!Choose(kTitleSaveOs2, kButtonSave, MASK_OS2BMP, file, FileDialogMode::Save)) return;
    MacroRecordFile(MACRO_SAVE_OS2_BITMAP, file);
    ShowExportResult(SaveOs2Bitmap(file));
}

void SaveWindowsBitmapCommand()
{
    std::string file;
    if (!Choose(kTitleSaveWindows, kButtonSave, MASK_WINBMP, file, FileDialogMode::Save)) return;
    MacroRecordFile(MACRO_SAVE_WIN_BITMAP, file);
    ShowExportResult(SaveWindowsBitmap(file));
}

// PNG pictures go where the Windows bitmaps go; there is no mask of their own.
void SavePngCommand()
{
    std::string mask = Sys().fileMasks[MASK_WINBMP];
    mask = mask.substr(0, mask.rfind('/') + 1) + "*.PNG";
    std::string file;
    if (FileDialog(kTitleSavePng, kButtonSave, mask, file, FileDialogMode::Save) != 1) return;
    ShowExportResult(SavePngBitmap(file));
}

void DeletePageCommand()
{
    std::string file;
    // The file is removed as soon as the dialog is confirmed, with no further question, and the
    // result of std::remove is not looked at.
    if (Choose(kTitleDelete, kButtonDelete, MASK_SEITE, file)) std::remove(file.c_str());
}

void RevealCommand() { ToggleReveal(); }

void BasicDisplayCommand() { ToggleBasicDisplay(); }

void FortyColumnsCommand()
{
    // The format changes here at once and does not wait for the service to answer the text sent
    // next.
    DoFormDef(FORMAT_40X24);
    SendText("*00#");
}

}  // namespace kvd
