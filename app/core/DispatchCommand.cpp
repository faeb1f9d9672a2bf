#include "app/core/DispatchCommand.h"

#include "app/core/AccessMenu.h"
#include "app/core/EditCommands.h"
#include "app/core/MessageById.h"
#include "app/core/DecoderWindowProc.h"
#include "app/core/PageCommands.h"
#include "app/core/ProtocolCommands.h"
#include "app/core/SaveWindowPos.h"
#include "common/platform/Platform.h"
#include "common/profile/ProfileFile.h"
#include "line/DialProcedure.h"
#include "pages/DirectoryDialog.h"
#include "pages/PageEntryDialog.h"
#include "pages/SlideShow.h"
#include "line/SendCode.h"
#include "settings/ConnectionLogDialog.h"
#include "settings/DisplayDialog.h"
#include "settings/FeeDialog.h"
#include "settings/SystemSettings.h"
#include "settings/TimeoutDialog.h"
#include "settings/TimeoutSettings.h"
#include "settings/Zugaenge.h"
#include "resources/HelpTable.h"

namespace kvd {

namespace {

constexpr int kMainFrameResourceId = 1000;
constexpr const char* kDefaultInfoPage = "1";

void SaveAndExit()
{
    SaveWindowPos();
    Plat().Post(TGT_MAIN_FRAME, WM_CLOSE, 0, 0);
}

// The service's information page, whose number is a setting.
void CurrentInformation()
{
    SendCode(0x13);
    SendText(ProfileReadText("System", "InfoSeite", kDefaultInfoPage, 40, Sys().iniFile));
    SendCode(0x1C);
}

void HelpOverview() { Plat().ShowHelpPanel(HELP_OVERVIEW); }
void Help() { Plat().ShowHelpPanel(HELP_USING_HELP); }
void ExtendedHelp() { Plat().ShowHelpPanel(ExtendedHelpPanel(kMainFrameResourceId)); }
void HelpIndex() { Plat().ShowHelpPanel(HELP_INDEX); }
void NoAction() {}

void ProductInformation()
{
    Plat().MessageBox("Produktinformation",
                      "KVD — Bildschirmtext-Terminal\n"
                      "Datex-J über Modem und Bildschirmtext-Dienste über TCP.",
                      MB_OK);
}

struct CommandEntry {
    int id;
    void (*run)();  // nullptr: not available in this build
};

// The whole command table; ids that are not here are dialing-submenu items
// or nothing.
const CommandEntry kCommands[] = {
    {1010, [] { DialAccess(1010); }}, {1015, HangupCommand}, {1017, CurrentInformation}, {1019, [] { ChooseDefaultAccess(); }}, {1020, [] { RunConnectionLogDialog(); }},
    {1195, EditDirectory}, {1200, TakeOverPage}, {1025, nullptr}, {1030, nullptr}, {1035, SaveAndExit},
    {1045, CopyCommand}, {1050, PasteCommand}, {1055, SelectAllCommand}, {1060, InsertFileCommand}, {1070, LoadPageCommand},
    {1075, SavePageCommand}, {1192, SaveTextCommand}, {1193, SaveOs2BitmapCommand}, {1194, SaveWindowsBitmapCommand}, {1185, DeletePageCommand},
    {1080, RevealCommand}, {1085, BasicDisplayCommand}, {1092, FortyColumnsCommand}, {1090, [] {
         LogoOff();
         SlideShowCommand();
     }}, {1100, RecordProtocolCommand},
    {1105, PauseProtocolCommand}, {1110, EndProtocolCommand}, {1115, ShowProtocolCommand}, {1120, DeleteProtocolCommand}, {1130, nullptr},
    {1135, nullptr}, {1140, nullptr}, {1141, nullptr}, {1190, nullptr}, {1196, nullptr},
    {1197, nullptr}, {1150, [] { RunFeeDialog(); }}, {1155, [] {
         RunTimeoutDialog();
         ReadTimeoutSettings();
     }}, {1160, nullptr}, {1162, nullptr},
    {1165, [] { ConfigureDisplay(); }}, {94, HelpOverview}, {95, Help}, {93, HelpIndex}, {92, ExtendedHelp},
    {1062, NoAction}, {1180, ProductInformation},
};

const CommandEntry* FindCommand(int id)
{
    for (const CommandEntry& c : kCommands)
        if (c.id == id) return &c;
    return nullptr;
}

}  // namespace

bool CommandAvailable(int commandId)
{
    const CommandEntry* c = FindCommand(commandId);
    return c && c->run;
}

void SetCommandEnabled(int commandId, bool enabled)
{
    const CommandEntry* c = FindCommand(commandId);
    Plat().EnableMenuItem(commandId, enabled && (!c || c->run));
}

void DisableUnavailableCommands()
{
    for (const CommandEntry& c : kCommands)
        if (!c.run) Plat().EnableMenuItem(c.id, false);
}

int DispatchCommand(int commandId)
{
    if (const CommandEntry* c = FindCommand(commandId)) {
        if (c->run) c->run();
        return 1;
    }
    if (commandId >= kDialMenuFirst && commandId < kDialMenuFirst + static_cast<int>(Zugaenge().size()))
        DialAccess(commandId);
    return 1;
}

}  // namespace kvd
