/*
 * Checks the command dispatcher by its effects on a headless platform: help panels shown, messages
 * queued, boxes and dialogs opened, and menu entries enabled. Each test sets its own platform and
 * takes it away again at the end, because the dispatcher reaches it through a global.
 */
#include <gtest/gtest.h>

#include "app/core/DispatchCommand.h"
#include "common/platform/HeadlessPlatform.h"
#include "resources/CommandIds.h"

namespace kvd {
namespace {

TEST(DispatchCommand, HelpCommandsShowTheirPanels)
{
    HeadlessPlatform plat;
    SetPlatform(&plat);
    for (int id : {CMD_HELP_OVERVIEW, CMD_HELP, CMD_HELP_INDEX, CMD_EXTENDED_HELP}) DispatchCommand(id);
    EXPECT_EQ(plat.helpPanels, (std::vector<int>{6000, 3020, 6100, 3000}));
    SetPlatform(nullptr);
}

TEST(DispatchCommand, UnavailableAndUnknownCommandsDoNothing)
{
    HeadlessPlatform plat;
    SetPlatform(&plat);
    // The list names its element type, so the command constant and the plain numbers need not
    // share one. Unavailable, unknown and zero commands all return 1.
    for (int id : std::initializer_list<int>{CMD_CTRL_P, 4711, 0}) EXPECT_EQ(DispatchCommand(id), 1);
    EXPECT_TRUE(plat.queue_.empty());
    EXPECT_TRUE(plat.messageBoxes.empty());
    EXPECT_TRUE(plat.dialogsRun.empty());
    EXPECT_FALSE(CommandAvailable(4711));
    DisableUnavailableCommands();
    // Whatever is not part of the build is never offered, whatever the events ask.
    for (int id = CMD_KVD_MENU; id < CMD_DIAL_FIRST; ++id) {
        // Entries missing from the menu are skipped before the lookup below, whose operator[]
        // would otherwise insert them.
        if (CommandAvailable(id) || !plat.menu.count(id)) continue;
        SetCommandEnabled(id, true);
        EXPECT_FALSE(plat.menu[id].enabled) << id;
    }
    SetPlatform(nullptr);
}

// Commands that write a file let the user name a new one.
TEST(DispatchCommand, CommandsThatWriteAskForANewFileTheOthersForAnExistingOne)
{
    HeadlessPlatform plat;
    SetPlatform(&plat);
    struct Case {
        int command;
        bool save;
    } cases[] = {{1100, true},  {1075, true},  {1192, true},  {1193, true}, {1194, true},
                 {1070, false}, {1115, false}, {1120, false}, {1185, false}};
    for (const Case& c : cases) {
        // Cleared for each command, so that entry 0 is the dialog this command opened.
        plat.fileDialogs.clear();
        DispatchCommand(c.command);
        ASSERT_EQ(plat.fileDialogs.size(), 1u) << c.command;
        EXPECT_EQ(plat.fileDialogs[0].save, c.save) << c.command;
    }
    SetPlatform(nullptr);
}

}  // namespace
}  // namespace kvd
