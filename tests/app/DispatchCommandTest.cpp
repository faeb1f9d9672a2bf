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
    for (int id : std::initializer_list<int>{CMD_MODEM_SETTINGS, CMD_CTRL_P, 4711, 0}) EXPECT_EQ(DispatchCommand(id), 1);
    EXPECT_TRUE(plat.queue_.empty());
    EXPECT_TRUE(plat.messageBoxes.empty());
    EXPECT_TRUE(plat.dialogsRun.empty());
    EXPECT_FALSE(CommandAvailable(CMD_MODEM_SETTINGS)) << "the access notebook is not part of this build";
    DisableUnavailableCommands();
    EXPECT_FALSE(plat.menu[CMD_MODEM_SETTINGS].enabled);
    SetCommandEnabled(CMD_MODEM_SETTINGS, true);
    EXPECT_FALSE(plat.menu[CMD_MODEM_SETTINGS].enabled) << "an unavailable command is never offered";
    SetPlatform(nullptr);
}

}  // namespace
}  // namespace kvd
