// The menu trees. The disabled marks give the look of a disconnected program
// with no protocol, macro or REXX program running and a 40-column page, which
// is what the status setter establishes at start-up anyway; the window then
// shows no wrong state before that runs.
#include "resources/MenuTable.h"

#include <array>

namespace kvd {

namespace {

constexpr MenuItemKind I = MenuItemKind::Item;
constexpr MenuItem kSeparator = {MenuItemKind::Separator, 0, ""};

constexpr bool D = true;  // disabled in the resource

const MenuItem kDialMenu[] = {
    {I, kDialMenuFirstId, " "},
};

const MenuItem kKvdMenu[] = {
    {I, 1010, "~Anwahl \tF3", kDialMenu},
    {I, 1015, "A~bwahl \tF4", {}, D},
    {I, 1017, "Aktuelle ~Information", {}, D},
    kSeparator,
    {I, 1019, "Standardzugang festlegen..."},
    {I, 1020, "~Verbindungsdaten..."},
    kSeparator,
    {I, 1195, "Seitenver~zeichnis bearbeiten..."},
    {I, 1200, "~Seite übernehmen...\tStrg+S", {}, D},
    kSeparator,
    {I, 1025, "~Drucken..."},
    {I, 1030, "Drucker~einrichtung..."},
    kSeparator,
    {I, 1035, "Speichern & ~Beenden"},
};

const MenuItem kEditMenu[] = {
    {I, 1045, "~Kopieren ", {}, D},
    {I, 1050, "~Einfügen ", {}, D},
    {I, 1055, "A~lles markieren "},
    kSeparator,
    {I, 1060, "Einfügen von ~Datei...", {}, D},
};

const MenuItem kSaveMenu[] = {
    {I, 1192, "als Text..."},
    {I, 1193, "als OS/2 2.x Bitmap..."},
    {I, 1194, "als Windows 3.x Bitmap..."},
    {I, 1075, "als Korvel-Dekoderbild..."},
};

const MenuItem kPageMenu[] = {
    {I, 1070, "~Laden..."},
    // The item that opens the save submenu has an id of its own: the command
    // 1075 (the speedbar's "Speichern") is its last entry.
    {I, kSaveMenuOwnerId, "~Speichern...", kSaveMenu},
    {I, 1185, "~Löschen..."},
    kSeparator,
    {I, 1080, "~Aufdecken \tF5"},
    {I, 1085, "Grund~darstellung \tF6"},
    {I, 1092, "~40 Zeichen ", {}, D},
    kSeparator,
    {I, 1090, "~Bilderschow..."},
};

const MenuItem kProtocolMenu[] = {
    {I, 1100, "~Aufzeichnen...", {}, D},
    {I, 1105, "~Pause ", {}, D},
    {I, 1110, "~Beenden ", {}, D},
    kSeparator,
    {I, 1115, "~Darstellen..."},
    {I, 1120, "~Löschen..."},
};

const MenuItem kMacroMenu[] = {
    {I, 1130, "~Aufzeichnen..."},
    {I, 1135, "Aufzeichnung ~beenden", {}, D},
    {I, 1140, "Wieder~geben..."},
    {I, 1141, "Wiedergabe abb~rechen", {}, D},
    {I, 1190, "~Löschen..."},
    kSeparator,
    {I, 1196, "REXX-Programm ~starten..."},
    {I, 1197, "REXX-Programm abbrec~hen...", {}, D},
};

const MenuItem kOptionsMenu[] = {
    {I, 1150, "~Verbindungsgebühren..."},
    {I, 1155, "~Timeout..."},
    {I, 1160, "~Modemeinstellungen..."},
    {I, 1162, "~Passworteinstellungen..."},
    {I, 1163, "Kontextpasswort ~senden\tF8"},
    kSeparator,
    {I, 1165, "Anzeige konfigurieren..."},
};

const MenuItem kHelpMenu[] = {
    {I, 94, "Übersicht"},
    {I, 92, "Erweiterte Hilfe"},
    kSeparator,
    {I, 1180, "Produktinformation..."},
};

const MenuItem kMainBar[] = {
    {I, 1005, "KV~D", kKvdMenu},
    {I, 1040, "~Bearbeiten", kEditMenu},
    {I, 1065, "Se~ite", kPageMenu},
    {I, 1095, "~Protokoll", kProtocolMenu},
    {I, 1125, "~Makro", kMacroMenu},
    {I, 1145, "~Optionen", kOptionsMenu},
    {I, 1170, "~Hilfe", kHelpMenu},
};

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

const std::array kMenus = {
    MenuTemplate{kMainMenuId, kMainBar},
    MenuTemplate{kDebugMenuId, kDebugBar},
};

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
    if (id == 0) return nullptr;
    return FindIn(menu.items, id);
}

}  // namespace kvd
