#include <gtest/gtest.h>

#include "app/core/DispatchCommand.h"
#include "common/platform/HeadlessPlatform.h"

namespace kvd {
namespace {

TEST(DispatchCommand, HelpCommandsShowTheirPanels)
{
    HeadlessPlatform plat;
    SetPlatform(&plat);
    for (int id : {94, 95, 93, 92}) DispatchCommand(id);
    EXPECT_EQ(plat.helpPanels, (std::vector<int>{6000, 3020, 6100, 3000}));
    SetPlatform(nullptr);
}

TEST(DispatchCommand, UnavailableAndUnknownCommandsDoNothing)
{
    HeadlessPlatform plat;
    SetPlatform(&plat);
    for (int id : {1025, 1062, 4711, 0}) EXPECT_EQ(DispatchCommand(id), 1);
    EXPECT_TRUE(plat.queue_.empty());
    EXPECT_TRUE(plat.messageBoxes.empty());
    EXPECT_TRUE(plat.dialogsRun.empty());
    EXPECT_FALSE(CommandAvailable(1025)) << "printing is not part of this build";
    DisableUnavailableCommands();
    EXPECT_FALSE(plat.menu[1025].enabled);
    SetCommandEnabled(1025, true);
    EXPECT_FALSE(plat.menu[1025].enabled) << "an unavailable command is never offered";
    SetPlatform(nullptr);
}

}  // namespace
}  // namespace kvd
