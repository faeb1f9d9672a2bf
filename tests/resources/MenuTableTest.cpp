#include "resources/MenuTable.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "resources/MessageTable.h"

namespace kvd {
namespace {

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
    EXPECT_NE(menu, nullptr);
    return *menu;
}

TEST(MenuTable, ItemTextsAreExact)
{
    struct Case {
        int id;
        const char* text;
    };
    const Case cases[] = {
        {1005, "KV~D"},
        {1010, "~Anwahl \tF3"},
        {1015, "A~bwahl \tF4"},
        {1035, "Speichern & ~Beenden"},
        {1050, "~Einfügen "},
        {1055, "A~lles markieren "},
        {1075, "als Korvel-Dekoderbild..."},
        {1080, "~Aufdecken \tF5"},
        {1090, "~Bilderschow..."},
        {1092, "~40 Zeichen "},
        {1105, "~Pause "},
        {1141, "Wiedergabe abb~rechen"},
        {1150, "~Verbindungsgebühren..."},
        {1193, "als OS/2 2.x Bitmap..."},
        {1197, "REXX-Programm abbrec~hen..."},
        {1200, "~Seite übernehmen...\tStrg+S"},
        {94, "Übersicht"},
        {92, "Erweiterte Hilfe"},
        {kDialMenuFirstId, " "},
    };
    for (const Case& c : cases) {
        const MenuItem* item = FindMenuItem(MainMenu(), c.id);
        ASSERT_NE(item, nullptr) << c.id;
        EXPECT_STREQ(item->text, c.text) << c.id;
    }
}

TEST(MenuTable, MenuBarInOrder)
{
    const int expected[] = {1005, 1040, 1065, 1095, 1125, 1145, 1170};
    ASSERT_EQ(MainMenu().items.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(MainMenu().items[i].id, expected[i]);
}

TEST(MenuTable, ItemIdsAreUniqueInEachMenu)
{
    for (int menuId : {kMainMenuId, kDebugMenuId}) {
        std::set<int> seen;
        ForEachItem(FindMenu(menuId)->items, [&](const MenuItem& item) {
            EXPECT_NE(item.id, 0) << menuId;
            EXPECT_TRUE(seen.insert(item.id).second) << "id " << item.id << " twice in " << menuId;
        });
    }
}

TEST(MenuTable, SaveSubmenuEndsWithTheDecoderPictureCommand)
{
    const MenuItem* owner = FindMenuItem(MainMenu(), kSaveMenuOwnerId);
    ASSERT_NE(owner, nullptr);
    EXPECT_STREQ(owner->text, "~Speichern...");
    ASSERT_EQ(owner->submenu.size(), 4u);
    EXPECT_EQ(owner->submenu[0].id, 1192);
    EXPECT_EQ(owner->submenu[3].id, 1075);
}

TEST(MenuTable, DialMenuHoldsOnlyThePlaceholder)
{
    const MenuItem* dial = FindMenuItem(MainMenu(), kDialMenuOwnerId);
    ASSERT_NE(dial, nullptr);
    ASSERT_EQ(dial->submenu.size(), 1u);
    EXPECT_EQ(dial->submenu[0].id, kDialMenuFirstId);
}

// The status line shows message 2000 + id for every item from 1000 to 1200.
TEST(MenuTable, EveryItemFrom1000To1200HasAStatusLineHelp)
{
    ForEachItem(MainMenu().items, [](const MenuItem& item) {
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
    const Case cases[] = {{1010, false}, {1015, true}, {1200, true}, {1100, true},
                          {1115, false}, {1130, false}, {1141, true}, {1197, true}};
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
    EXPECT_EQ(FindMenuItem(MainMenu(), 0), nullptr);
    EXPECT_EQ(FindMenuItem(MainMenu(), 1301), nullptr);
}

}  // namespace
}  // namespace kvd
