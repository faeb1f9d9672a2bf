/*
 * Connects command ids with the functions that carry them out. DispatchCommand looks the id up in
 * one table and runs its function; ids outside it are tried as items of the dialing submenu. The
 * same table decides which menu items may be enabled, so the menu and the dispatcher cannot
 * disagree. SetAppStatus changes its items through SetCommandEnabled for this reason.
 */
#include "app/core/DispatchCommand.h"

#include "app/core/AccessMenu.h"
#include "app/core/AccessNotebook.h"
#include "app/core/ContextPasswordCommands.h"
#include "app/core/DecoderWindowProc.h"
#include "app/core/EditCommands.h"
#include "app/core/MacroCommands.h"
#include "app/core/MessageById.h"
#include "app/core/PageCommands.h"
#include "app/core/PrintCommands.h"
#include "app/core/ProtocolCommands.h"
#include "app/core/RexxCommands.h"
#include "app/core/SaveWindowPos.h"
#include "common/platform/Platform.h"
#include "common/profile/ProfileFile.h"
#include "line/DialProcedure.h"
#include "line/SendCode.h"
#include "pages/DirectoryDialog.h"
#include "pages/PageEntryDialog.h"
#include "pages/SlideShow.h"
#include "resources/CommandIds.h"
#include "resources/HelpTable.h"
#include "settings/ConnectionLogDialog.h"
#include "settings/DisplayDialog.h"
#include "settings/FeeDialog.h"
#include "settings/SystemSettings.h"
#include "settings/TimeoutDialog.h"
#include "settings/TimeoutSettings.h"
#include "settings/Zugaenge.h"

namespace kvd {

namespace {

constexpr int kMainFrameResourceId = 1000;
constexpr const char* kDefaultInfoPage = "1";

void SaveAndExit()
{
    // The position is saved while the main frame still exists; the close is only posted and is
    // handled later by the message loop.
    SaveWindowPos();
    Plat().Post(TGT_MAIN_FRAME, WM_CLOSE, 0, 0);
}

// The service's information page, whose number is a setting.
void CurrentInformation()
{
    // The page number has to go out between these two codes, so the order of the three sends
    // matters. "1" is the fallback for the entry InfoSeite.
    SendCode(0x13);
    SendText(ProfileReadText("System", "InfoSeite", kDefaultInfoPage, 40, Sys().iniFile));
    SendCode(0x1C);
}

void HelpOverview() { Plat().ShowHelpPanel(HELP_OVERVIEW); }
void Help() { Plat().ShowHelpPanel(HELP_USING_HELP); }
void ExtendedHelp() { Plat().ShowHelpPanel(ExtendedHelpPanel(kMainFrameResourceId)); }
void HelpIndex() { Plat().ShowHelpPanel(HELP_INDEX); }
// Gives CMD_CTRL_P a function, so that it counts as available and is found in the table although
// nothing happens.
void NoAction() {}

void ProductInformation()
{
    Plat().MessageBox("Produktinformation",
                      "KVD — Bildschirmtext-Terminal\n"
                      "Datex-J über Modem und Bildschirmtext-Dienste über TCP.",
                      MB_OK);
}

// The function takes no arguments and returns nothing; calls that need an argument, such as
// SendContextPassword(false), are wrapped in a lambda without captures.
struct CommandEntry {
    int id;
    void (*run)();  // nullptr: not available in this build
};

// The whole command table; ids that are not here are dialing-submenu items
// or nothing.
const CommandEntry kCommands[] = {
    {CMD_DIAL, DialDefaultAccess},
    {CMD_HANG_UP, HangupCommand},
    {CMD_CURRENT_INFORMATION, CurrentInformation},
    {CMD_DEFAULT_ACCESS, [] { ChooseDefaultAccess(); }},
    {CMD_CONNECTION_LOG, [] { RunConnectionLogDialog(); }},
    {CMD_EDIT_DIRECTORY, EditDirectory},
    {CMD_TAKE_OVER_PAGE, TakeOverPage},
    {CMD_PRINT, PrintCommand},
    {CMD_PRINTER_SETUP, PrinterSetupCommand},
    {CMD_SAVE_AND_EXIT, SaveAndExit},
    {CMD_COPY, CopyCommand},
    {CMD_PASTE, PasteCommand},
    {CMD_SELECT_ALL, SelectAllCommand},
    {CMD_INSERT_FILE, InsertFileCommand},
    {CMD_LOAD_PAGE, LoadPageCommand},
    {CMD_SAVE_PAGE, SavePageCommand},
    {CMD_SAVE_TEXT, SaveTextCommand},
    {CMD_SAVE_OS2_BITMAP, SaveOs2BitmapCommand},
    {CMD_SAVE_WINDOWS_BITMAP, SaveWindowsBitmapCommand},
    {CMD_SAVE_PNG, SavePngCommand},
    {CMD_DELETE_PAGE, DeletePageCommand},
    {CMD_REVEAL, RevealCommand},
    {CMD_BASIC_DISPLAY, BasicDisplayCommand},
    {CMD_40_COLUMNS, FortyColumnsCommand},
    {CMD_SLIDE_SHOW,
     [] {
         // Must come first, or the start-up logo would still be painted over the slides.
         LogoOff();
         SlideShowCommand();
     }},
    {CMD_RECORD_PROTOCOL, RecordProtocolCommand},
    {CMD_PAUSE_PROTOCOL, PauseProtocolCommand},
    {CMD_END_PROTOCOL, EndProtocolCommand},
    {CMD_SHOW_PROTOCOL, ShowProtocolCommand},
    {CMD_DELETE_PROTOCOL, DeleteProtocolCommand},
    {CMD_RECORD_MACRO, RecordMacroCommand},
    {CMD_END_MACRO_RECORDING, StopMacroRecordCommand},
    {CMD_PLAY_MACRO, PlayMacroCommand},
    {CMD_CANCEL_MACRO, StopMacroCommand},
    {CMD_DELETE_MACRO, DeleteMacroCommand},
    {CMD_START_REXX, StartRexxCommand},
    {CMD_CANCEL_REXX, CancelRexxCommand},
    {CMD_FEES, [] { RunFeeDialog(); }},
    {CMD_TIMEOUT,
     [] {
         // The settings are read again after the dialog whatever its outcome, so the values in use
         // follow what it has stored.
         RunTimeoutDialog();
         ReadTimeoutSettings();
     }},
    {CMD_MODEM_SETTINGS, OpenAccessNotebook},
    {CMD_PASSWORD_SETTINGS, OpenContextPasswordNotebook},
    {CMD_SEND_CONTEXT_PASSWORD, [] { SendContextPassword(false); }},
    {CMD_DISPLAY_CONFIGURATION, [] { ConfigureDisplay(); }},
    {CMD_HELP_OVERVIEW, HelpOverview},
    {CMD_HELP, Help},
    {CMD_HELP_INDEX, HelpIndex},
    {CMD_EXTENDED_HELP, ExtendedHelp},
    {CMD_CTRL_P, NoAction},
    {CMD_PRODUCT_INFORMATION, ProductInformation},
};

// The first match wins, so a second entry with the same id would never run. nullptr tells the
// callers that the id is not in the table, which is different from an entry without a function.
const CommandEntry* FindCommand(int id)
{
    for (const CommandEntry& c : kCommands)
        if (c.id == id) return &c;
    return nullptr;
}

}  // namespace

bool CommandAvailable(int commandId)
{
    // Also false for the items of the dialing submenu, as they have no table entry.
    const CommandEntry* c = FindCommand(commandId);
    return c && c->run;
}

void SetCommandEnabled(int commandId, bool enabled)
{
    // A table command without a function stays disabled even when enabled is true. An id outside
    // the table, such as a dialing item, simply follows enabled.
    const CommandEntry* c = FindCommand(commandId);
    Plat().EnableMenuItem(commandId, enabled && (!c || c->run));
}

void DisableUnavailableCommands()
{
    // Only ever disables; the items of commands that can run keep the state they have.
    for (const CommandEntry& c : kCommands)
        if (!c.run) Plat().EnableMenuItem(c.id, false);
}

int DispatchCommand(int commandId)
{
    if (const CommandEntry* c = FindCommand(commandId)) {
        // An entry without a function still ends the search here and is not tried as a dialing
        // item.
        if (c->run) c->run();
        return 1;
    }
    // The accesses are numbered from CMD_DIAL_FIRST without gaps: with three of them, the ids up
    // to CMD_DIAL_FIRST + 2 dial. The size is taken at each call, so the range follows changes to
    // the list; other ids are ignored.
    if (commandId >= CMD_DIAL_FIRST && commandId < CMD_DIAL_FIRST + static_cast<int>(Zugaenge().size()))
        DialAccess(commandId);
    // The result is 1 for unknown ids too, so callers cannot tell from it whether anything ran;
    // CommandAvailable answers that for table commands.
    return 1;
}

}  // namespace kvd
