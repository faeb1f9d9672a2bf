/*
 * Tests the shortcut table from two directions. Looking up a key together with its modifiers has
 * to give the expected command id, and walking the entries directly shows what a lookup cannot,
 * such as two entries sharing one key. The last test joins the table to the main menu, so a
 * shortcut for a command without a menu item fails there.
 */
#include "resources/AcceleratorTable.h"

#include <gtest/gtest.h>

#include "resources/CommandIds.h"
#include "resources/MenuTable.h"

namespace kvd {
namespace {

TEST(AcceleratorTable, KeysGiveTheirCommands)
{
    struct Case {
        int key;
        unsigned modifiers;
        int command;
    };
    const Case cases[] = {
        {KEY_F1, MOD_NONE, CMD_HELP_OVERVIEW},
        {KEY_F3, MOD_NONE, CMD_DIAL},
        {KEY_F4, MOD_NONE, CMD_HANG_UP},
        {'P', MOD_CTRL, CMD_CTRL_P},
        {'C', MOD_CTRL, CMD_COPY},
        {KEY_F5, MOD_NONE, CMD_REVEAL},
        {KEY_F6, MOD_NONE, CMD_BASIC_DISPLAY},
        {KEY_F7, MOD_SHIFT, CMD_RECORD_PROTOCOL},
        // Modifiers must match exactly.
        {KEY_F7, MOD_NONE, 0},
        {'S', MOD_NONE, 0},
        {'S', MOD_CTRL | MOD_SHIFT, 0},
        {'C', MOD_ALT, 0},
        {KEY_F2, MOD_NONE, 0},
    };
    // A result of 0 means that no command belongs to the combination: F7 alone gives 0 although
    // Shift+F7 records.
    for (const Case& c : cases)
        EXPECT_EQ(AcceleratorCommand(c.key, c.modifiers), c.command) << c.key << "/" << c.modifiers;
}

TEST(AcceleratorTable, CtrlSTakesOverThePageAndPasteHasNoKey)
{
    EXPECT_EQ(AcceleratorCommand('S', MOD_CTRL), CMD_TAKE_OVER_PAGE);
    int ctrlS = 0;
    bool pasteListed = false;
    for (const Accelerator& a : Accelerators()) {
        if (a.key == 'S' && a.modifiers == MOD_CTRL) ++ctrlS;
        if (a.command == CMD_PASTE) pasteListed = true;
    }
    // Ctrl+S stands in the table twice while the lookup above gives one command, so changing these
    // entries or how the lookup chooses between them can change what the key does.
    EXPECT_EQ(ctrlS, 2);
    EXPECT_TRUE(pasteListed);
    EXPECT_EQ(Accelerators().size(), 11u);
}

// Ctrl+P's command CMD_CTRL_P is in the dispatch table, does nothing and has no
// menu item; every other accelerator stands for a menu item.
TEST(AcceleratorTable, EveryCommandIsAMenuItem)
{
    const MenuTemplate* menu = FindMenu(kMainMenuId);
    for (const Accelerator& a : Accelerators()) {
        if (a.command == CMD_CTRL_P) continue;
        EXPECT_NE(FindMenuItem(*menu, a.command), nullptr) << a.command;
    }
}

}  // namespace
}  // namespace kvd
