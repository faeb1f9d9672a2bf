// The menu trees. The disabled marks give the look of a disconnected program
// with no protocol, macro or REXX program running and a 40-column page, which
// is what the status setter establishes at start-up anyway; the window then
// shows no wrong state before that runs.
#include "resources/MenuTable.h"

#include <array>

#include "resources/CommandIds.h"

namespace kvd {

namespace {

// Short names keep the rows of the tables below readable as columns.
constexpr MenuItemKind I = MenuItemKind::Item;
// One value is copied into each table that needs a line. Its submenu is empty, so FindIn finds
// nothing below it.
constexpr MenuItem kSeparator = {MenuItemKind::Separator, 0, ""};

// The disabled flag is the fifth field, so a row without a submenu has to write {} in fourth place
// before D.
constexpr bool D = true;  // disabled in the resource

// The single blank entry gives CMD_DIAL a non-empty submenu, which marks it as an item that opens
// one. Looking up CMD_DIAL_FIRST + 1 in this tree finds nothing.
const MenuItem kDialMenu[] = {
    {I, CMD_DIAL_FIRST, " "},
};

// Each submenu array is defined above the array that refers to it, and the span points at it
// without copying. The key names after the tab are display text only: the keys themselves are
// bound in kAccelerators, so F3, F4 and Strg+S have to be changed in both places.
const MenuItem kKvdMenu[] = {
    {I, CMD_DIAL, "~Anwahl \tF3", kDialMenu},
    {I, CMD_HANG_UP, "A~bwahl \tF4", {}, D},
    {I, CMD_CURRENT_INFORMATION, "Aktuelle ~Information", {}, D},
    kSeparator,
    {I, CMD_DEFAULT_ACCESS, "Standardzugang festlegen..."},
    {I, CMD_CONNECTION_LOG, "~Verbindungsdaten..."},
    kSeparator,
    {I, CMD_EDIT_DIRECTORY, "Seitenver~zeichnis bearbeiten..."},
    {I, CMD_TAKE_OVER_PAGE, "~Seite übernehmen...\tStrg+S", {}, D},
    kSeparator,
    {I, CMD_PRINT, "~Drucken..."},
    {I, CMD_PRINTER_SETUP, "Drucker~einrichtung..."},
    kSeparator,
    {I, CMD_SAVE_AND_EXIT, "Speichern & ~Beenden"},
};

// Only selecting everything is enabled at the start. The labels of this menu name no keys,
// although kAccelerators binds Ctrl+C to CMD_COPY.
const MenuItem kEditMenu[] = {
    {I, CMD_COPY, "~Kopieren ", {}, D},
    {I, CMD_PASTE, "~Einfügen ", {}, D},
    {I, CMD_SELECT_ALL, "A~lles markieren "},
    kSeparator,
    {I, CMD_INSERT_FILE, "Einfügen von ~Datei...", {}, D},
};

const MenuItem kSaveMenu[] = {
    {I, CMD_SAVE_TEXT, "als Text..."},
    {I, CMD_SAVE_OS2_BITMAP, "als OS/2 2.x Bitmap..."},
    {I, CMD_SAVE_WINDOWS_BITMAP, "als Windows 3.x Bitmap..."},
    {I, CMD_SAVE_PNG, "als PNG-Bild..."},
    {I, CMD_SAVE_PAGE, "als Korvel-Dekoderbild..."},
};

const MenuItem kPageMenu[] = {
    {I, CMD_LOAD_PAGE, "~Laden..."},
    // The item that opens the save submenu has an id of its own: the command
    // CMD_SAVE_PAGE (the speedbar's "Speichern") is its last entry.
    {I, CMD_SAVE_MENU, "~Speichern...", kSaveMenu},
    {I, CMD_DELETE_PAGE, "~Löschen..."},
    kSeparator,
    {I, CMD_REVEAL, "~Aufdecken \tF5"},
    {I, CMD_BASIC_DISPLAY, "Grund~darstellung \tF6"},
    {I, CMD_40_COLUMNS, "~40 Zeichen ", {}, D},
    kSeparator,
    {I, CMD_SLIDE_SHOW, "~Bilderschow..."},
};

// The rows stand two to a line and are read left to right, so the separator is the fourth entry,
// between ending a recording and showing one.
const MenuItem kProtocolMenu[] = {
    {I, CMD_RECORD_PROTOCOL, "~Aufzeichnen...", {}, D}, {I, CMD_PAUSE_PROTOCOL, "~Pause ", {}, D},
    {I, CMD_END_PROTOCOL, "~Beenden ", {}, D},          kSeparator,
    {I, CMD_SHOW_PROTOCOL, "~Darstellen..."},           {I, CMD_DELETE_PROTOCOL, "~Löschen..."},
};

const MenuItem kMacroMenu[] = {
    {I, CMD_RECORD_MACRO, "~Aufzeichnen..."},
    {I, CMD_END_MACRO_RECORDING, "Aufzeichnung ~beenden", {}, D},
    {I, CMD_PLAY_MACRO, "Wieder~geben..."},
    {I, CMD_CANCEL_MACRO, "Wiedergabe abb~rechen", {}, D},
    {I, CMD_DELETE_MACRO, "~Löschen..."},
    kSeparator,
    {I, CMD_START_REXX, "REXX-Programm ~starten..."},
    {I, CMD_CANCEL_REXX, "REXX-Programm abbrec~hen...", {}, D},
};

const MenuItem kOptionsMenu[] = {
    {I, CMD_FEES, "~Verbindungsgebühren..."},
    {I, CMD_TIMEOUT, "~Timeout..."},
    {I, CMD_MODEM_SETTINGS, "~Modemeinstellungen..."},
    {I, CMD_PASSWORD_SETTINGS, "~Passworteinstellungen..."},
    {I, CMD_SEND_CONTEXT_PASSWORD, "Kontextpasswort ~senden\tF8"},
    kSeparator,
    {I, CMD_DISPLAY_CONFIGURATION, "Anzeige konfigurieren..."},
};

const MenuItem kHelpMenu[] = {
    {I, CMD_HELP_OVERVIEW, "Übersicht"},
    {I, CMD_EXTENDED_HELP, "Erweiterte Hilfe"},
    kSeparator,
    {I, CMD_PRODUCT_INFORMATION, "Produktinformation..."},
};

// The bar entries have ids of their own although they only open menus; the status line help uses
// them, as with CMD_KVD_MENU, 1005, whose text is message 2005.
const MenuItem kMainBar[] = {
    {I, CMD_KVD_MENU, "KV~D", kKvdMenu},       {I, CMD_EDIT_MENU, "~Bearbeiten", kEditMenu},
    {I, CMD_PAGE_MENU, "Se~ite", kPageMenu},   {I, CMD_PROTOCOL_MENU, "~Protokoll", kProtocolMenu},
    {I, CMD_MACRO_MENU, "~Makro", kMacroMenu}, {I, CMD_OPTIONS_MENU, "~Optionen", kOptionsMenu},
    {I, CMD_HELP_MENU, "~Hilfe", kHelpMenu},
};

// The debug window's ids are numbered apart from CommandId. Lookups start from one MenuTemplate,
// so the two sets do not mix.
const MenuItem kDebugFileMenu[] = {
    {I, kDebugMenuQuit, "~Beenden"},
};

const MenuItem kDebugEditMenu[] = {
    {I, kDebugMenuClear, "~Inhalt löschen"},
};

const MenuItem kDebugBar[] = {
    {I, kDebugMenuFile, "~Datei", kDebugFileMenu},
    {I, kDebugMenuEdit, "~Bearbeiten", kDebugEditMenu},
};

// MenuTemplate is spelled out in each row because the array deduces its element type and length
// from them.
const std::array kMenus = {
    MenuTemplate{kMainMenuId, kMainBar},
    MenuTemplate{kDebugMenuId, kDebugBar},
};

// Tests an item before going into its submenu, and an empty submenu ends the recursion. For
// CMD_SAVE_PNG in the main menu it passes through the KVD and edit menus, enters the page menu,
// and finds the id below CMD_SAVE_MENU. The result points into the constant tables, so it stays
// valid but shows the initial disabled mark, not the current state.
const MenuItem* FindIn(std::span<const MenuItem> items, int id)
{
    for (const MenuItem& item : items) {
        if (item.kind == MenuItemKind::Item && item.id == id) return &item;
        if (const MenuItem* found = FindIn(item.submenu, id)) return found;
    }
    return nullptr;
}

}  // namespace

const MenuTemplate* FindMenu(int id)
{
    for (const MenuTemplate& menu : kMenus)
        if (menu.id == id) return &menu;
    return nullptr;
}

const MenuItem* FindMenuItem(const MenuTemplate& menu, int id)
{
    // Id 0 belongs to separators and names no item, so the walk is skipped. FindIn also checks the
    // kind, which keeps separators out of any result.
    if (id == 0) return nullptr;
    return FindIn(menu.items, id);
}

}  // namespace kvd
