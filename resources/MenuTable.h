// The program's menu resources as data: the main menu (resource 1000) and the
// menu of the REXX debug window (resource 1001). The toolkit builds its menus
// by walking these trees; the dispatch and the menu states address items by id.
//
// Texts are stored exactly as the program shows them: "~" marks the mnemonic
// letter, a tab separates the accelerator text ("~Anwahl \tF3").
#pragma once

#include <span>

#include "resources/CommandIds.h"

namespace kvd {

enum class MenuItemKind {
    Item,       // a text item; with a submenu it opens that instead of posting its id
    Separator,  // a line between groups; id 0
};

struct MenuItem {
    MenuItemKind kind;
    int id;
    const char* text;
    std::span<const MenuItem> submenu = {};
    bool disabled = false;  // state in the resource, before the status setter runs
};

struct MenuTemplate {
    int id;
    std::span<const MenuItem> items;  // the menu bar
};

// Resource ids of the menus.
constexpr int kMainMenuId = 1000;
constexpr int kDebugMenuId = 1001;

// The dialing submenu belongs to CMD_DIAL; its items are CMD_DIAL_FIRST + index
// in the access list. The resource holds the one placeholder CMD_DIAL_FIRST
// with a blank text.

// Items of the debug window's menu.
constexpr int kDebugMenuFile = 10;
constexpr int kDebugMenuQuit = 11;
constexpr int kDebugMenuEdit = 20;
constexpr int kDebugMenuClear = 21;

// The menu with this resource id, or nullptr.
const MenuTemplate* FindMenu(int id);

// The first item with this id in the menu, searching submenus depth first;
// nullptr for none and for id 0 (separators).
const MenuItem* FindMenuItem(const MenuTemplate& menu, int id);

}  // namespace kvd
