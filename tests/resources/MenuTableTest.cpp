/*
 * Tests the main menu and the debug window's menu as fixed tables: texts, order, ids, submenus and
 * the state in which items start. Single items are fetched with FindMenuItem, which also reaches
 * into submenus, while rules for a whole menu go through ForEachItem. One test crosses into the
 * message table, because status line help is found by calculating a message number from the item
 * id.
 */
#include "resources/CommandIds.h"
#include "resources/MenuTable.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "resources/MessageTable.h"

namespace kvd {
namespace {

// Walks the tree depth first and hands an item to f before the items of its submenu. Entries of
// another kind are not handed over, though their submenu is still searched; an empty submenu ends
// the recursion.
void ForEachItem(std::span<const MenuItem> items, const std::function<void(const MenuItem&)>& f)
{
    for (const MenuItem& item : items) {
        if (item.kind == MenuItemKind::Item) f(item);
        ForEachItem(item.submenu, f);
    }
}

const MenuTemplate& MainMenu()
{
    const MenuTemplate* menu = FindMenu(kMainMenuId);
    // The fatal ASSERT macros return without a value, so a helper that returns a reference can use
    // EXPECT alone.
    EXPECT_NE(menu, nullptr);
    return *menu;
}

TEST(MenuTable, ItemTextsAreExact)
{
    struct Case {
        int id;
        const char* text;
    };
    // Tildes, tabs and blanks at the end are part of the comparison: "~Pause " without its last
    // blank would fail.
    const Case cases[] = {
        {CMD_KVD_MENU, "KV~D"},
        {CMD_DIAL, "~Anwahl \tF3"},
        {CMD_HANG_UP, "A~bwahl \tF4"},
        {CMD_SAVE_AND_EXIT, "Speichern & ~Beenden"},
        {CMD_PASTE, "~Einfügen "},
        {CMD_SELECT_ALL, "A~lles markieren "},
        {CMD_SAVE_PAGE, "als Korvel-Dekoderbild..."},
        {CMD_REVEAL, "~Aufdecken \tF5"},
        {CMD_SLIDE_SHOW, "~Bilderschow..."},
        {CMD_40_COLUMNS, "~40 Zeichen "},
        {CMD_PAUSE_PROTOCOL, "~Pause "},
        {CMD_CANCEL_MACRO, "Wiedergabe abb~rechen"},
        {CMD_FEES, "~Verbindungsgebühren..."},
        {CMD_SAVE_OS2_BITMAP, "als OS/2 2.x Bitmap..."},
        {CMD_CANCEL_REXX, "REXX-Programm abbrec~hen..."},
        {CMD_TAKE_OVER_PAGE, "~Seite übernehmen...\tStrg+S"},
        {CMD_HELP_OVERVIEW, "Übersicht"},
        {CMD_EXTENDED_HELP, "Erweiterte Hilfe"},
        {CMD_DIAL_FIRST, " "},
    };
    // The fatal check on the item comes before its text is read, so an id that is not found ends
    // the test with a message instead of a null access.
    for (const Case& c : cases) {
        const MenuItem* item = FindMenuItem(MainMenu(), c.id);
        ASSERT_NE(item, nullptr) << c.id;
        EXPECT_STREQ(item->text, c.text) << c.id;
    }
}

TEST(MenuTable, MenuBarInOrder)
{
    const int expected[] = {CMD_KVD_MENU,   CMD_EDIT_MENU,    CMD_PAGE_MENU, CMD_PROTOCOL_MENU,
                            CMD_MACRO_MENU, CMD_OPTIONS_MENU, CMD_HELP_MENU};
    // The sizes have to agree before the loop, since it indexes the menu by the length of the
    // expected list.
    ASSERT_EQ(MainMenu().items.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(MainMenu().items[i].id, expected[i]);
}

TEST(MenuTable, ItemIdsAreUniqueInEachMenu)
{
    for (int menuId : {kMainMenuId, kDebugMenuId}) {
        // The set starts empty for each menu, so the main menu and the debug menu may use the same
        // id.
        std::set<int> seen;
        ForEachItem(FindMenu(menuId)->items, [&](const MenuItem& item) {
            // AcceleratorCommand gives 0 for no command, so an item with that id could not be told
            // apart from none.
            EXPECT_NE(item.id, 0) << menuId;
            EXPECT_TRUE(seen.insert(item.id).second) << "id " << item.id << " twice in " << menuId;
        });
    }
}

TEST(MenuTable, SaveSubmenuEndsWithTheDecoderPictureCommand)
{
    const MenuItem* owner = FindMenuItem(MainMenu(), CMD_SAVE_MENU);
    ASSERT_NE(owner, nullptr);
    EXPECT_STREQ(owner->text, "~Speichern...");
    // This has to be fatal because indexes up to 4 are read below.
    ASSERT_EQ(owner->submenu.size(), 5u);
    EXPECT_EQ(owner->submenu[0].id, CMD_SAVE_TEXT);
    EXPECT_EQ(owner->submenu[3].id, CMD_SAVE_PNG);
    EXPECT_EQ(owner->submenu[4].id, CMD_SAVE_PAGE);
}

TEST(MenuTable, DialMenuHoldsOnlyThePlaceholder)
{
    const MenuItem* dial = FindMenuItem(MainMenu(), CMD_DIAL);
    ASSERT_NE(dial, nullptr);
    // The single entry is CMD_DIAL_FIRST, whose text is one blank, so the submenu exists before it
    // has a real name in it.
    ASSERT_EQ(dial->submenu.size(), 1u);
    EXPECT_EQ(dial->submenu[0].id, CMD_DIAL_FIRST);
}

// The status line shows message 2000 + id for every item from 1000 to 1200.
TEST(MenuTable, EveryItemFrom1000To1200HasAStatusLineHelp)
{
    ForEachItem(MainMenu().items, [](const MenuItem& item) {
        // Item 1010 asks for message 2010, and the whole range maps to messages 2000 to 2200.
        // Adding an item in this range therefore means adding its message too.
        if (item.id >= 1000 && item.id <= 1200) {
            EXPECT_NE(KvdMessageText(item.id + 1000), nullptr) << item.id;
        }
    });
}

TEST(MenuTable, StartsInTheDisconnectedState)
{
    struct Case {
        int id;
        bool disabled;
    };
    // These are the states stored in the template itself. Hanging up and taking over a page start
    // disabled, while dialing and showing a protocol can be chosen at once.
    const Case cases[] = {{CMD_DIAL, false},           {CMD_HANG_UP, true},        {CMD_TAKE_OVER_PAGE, true},
                          {CMD_RECORD_PROTOCOL, true}, {CMD_SHOW_PROTOCOL, false}, {CMD_RECORD_MACRO, false},
                          {CMD_CANCEL_MACRO, true},    {CMD_CANCEL_REXX, true}};
    for (const Case& c : cases) EXPECT_EQ(FindMenuItem(MainMenu(), c.id)->disabled, c.disabled) << c.id;
}

TEST(MenuTable, DebugWindowMenu)
{
    const MenuTemplate* debug = FindMenu(kDebugMenuId);
    ASSERT_NE(debug, nullptr);
    EXPECT_STREQ(FindMenuItem(*debug, kDebugMenuQuit)->text, "~Beenden");
    EXPECT_STREQ(FindMenuItem(*debug, kDebugMenuClear)->text, "~Inhalt löschen");
}

TEST(MenuTable, UnknownIdsFindNothing)
{
    EXPECT_EQ(FindMenu(999), nullptr);
    // Neither 0 nor 1301 belongs to an item, and the search has to report that with null rather
    // than a neighboring entry.
    EXPECT_EQ(FindMenuItem(MainMenu(), 0), nullptr);
    EXPECT_EQ(FindMenuItem(MainMenu(), 1301), nullptr);
}

}  // namespace
}  // namespace kvd
