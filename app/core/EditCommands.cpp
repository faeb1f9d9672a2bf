/*
 * Carries out the edit menu's entries on the clip region, the clipboard and the line. Select-all
 * marks the page by running the clip functions in the order start, drag, end; paste and insert
 * both end in sending.
 */
#include "app/core/EditCommands.h"

#include <string>

#include "app/core/AppStatus.h"
#include "app/core/DecoderWindowProc.h"
#include "app/core/FileDialog.h"
#include "automation/MacroRecorder.h"
#include "common/platform/Platform.h"
#include "decoder/DecoderScreen.h"
#include "decoder/render/PageRenderer.h"
#include "pages/ClipRegion.h"
#include "pages/SendFile.h"
#include "resources/CommandIds.h"
#include "settings/SystemSettings.h"

namespace kvd {

namespace {

constexpr int kTitleInsertFile = 45, kButtonInsert = 50;
// The whole page stays inverted this long, so the user sees what was marked.
constexpr int kSelectAllShowMs = 600;

bool Connected() { return AppStatus().connectionState == CONN_CONNECTED; }

}  // namespace

void CopyCommand()
{
    MacroRecordCopy();
    CopyGraphicToClipboard();
    CopyTextToClipboard();
}

void PasteCommand() { SendKeyText(Plat().ClipboardText()); }

void SelectAllCommand()
{
    LogoOff();
    ClipStart(TGT_DECODER, 0, 0, true);
    // The drag runs from the origin to the last column and row in pixels, which is why both are
    // multiplied by the cell size.
    ClipDrag(RenderCellWidth() * LastColumn(), RenderCellHeight() * LastRow());
    Plat().Sleep(kSelectAllShowMs);
    ClipEnd();
}

void InsertFileCommand()
{
    std::string file;
    // The settings' text mask goes in by reference, so a choice rewrites it for the next dialog.
    if (FileDialog(kTitleInsertFile, kButtonInsert, Sys().fileMasks[MASK_TEXT], file) == 1) DEC_SendFile(file);
}

void UpdateEditMenu()
{
    // The clipboard is read only while connected, since && stops at the first false.
    Plat().EnableMenuItem(CMD_PASTE, Connected() && !Plat().ClipboardText().empty());
    Plat().EnableMenuItem(CMD_INSERT_FILE, Connected());
    Plat().EnableMenuItem(CMD_COPY, TheClipRegion().exists);
}

}  // namespace kvd
