/*
 * Runs the file dialog three times over one mask, with answers laid down beforehand, and follows
 * how the mask and the list of recent directories carry over from call to call.
 */
#include <gtest/gtest.h>

#include "app/core/FileDialog.h"
#include "common/platform/HeadlessPlatform.h"
#include "settings/DirectoryList.h"

namespace kvd {
namespace {

TEST(FileDialog, ChoiceRewritesTheMaskToItsDirectoryAndCancelKeepsIt)
{
    HeadlessPlatform plat;
    SetPlatform(&plat);
    // The directory list is global, so it starts empty here whatever ran before.
    DirList() = DirectoryList{};
    std::string mask = "/opt/korvel/*.PRO", result = "unchanged";

    plat.fileDialogAnswers = {""};  // cancelled or left empty
    EXPECT_EQ(FileDialog(15, 20, mask, result), 0);
    EXPECT_EQ(mask, "/opt/korvel/*.PRO");
    EXPECT_EQ(result, "unchanged");
    ASSERT_EQ(plat.fileDialogs.size(), 1u);
    EXPECT_EQ(plat.fileDialogs[0].title, "Protokoll aufzeichnen...");
    EXPECT_EQ(plat.fileDialogs[0].okText, "Erstellen");
    EXPECT_EQ(plat.fileDialogs[0].helpPanel, 3600);
    // The mask's directory is listed even though this dialog was cancelled.
    EXPECT_EQ(plat.fileDialogs[0].recentDirectories, (std::vector<std::string>{"/opt/korvel"}));

    plat.fileDialogAnswers = {"/home/anna/Sitzungen/bahn.pro"};
    EXPECT_EQ(FileDialog(5, 10, mask, result), 1);
    EXPECT_EQ(result, "/home/anna/Sitzungen/bahn.pro");
    EXPECT_EQ(mask, "/home/anna/Sitzungen/*.PRO");

    plat.fileDialogAnswers = {"/tmp/x.pro"};
    EXPECT_EQ(FileDialog(5, 10, mask, result), 1);
    // The list holds the directories of the masks used so far. The answer's own directory, /tmp,
    // is not in it, since this dialog opened with the mask left by the second call, entry 1.
    EXPECT_EQ(plat.fileDialogs.back().recentDirectories,
              (std::vector<std::string>{"/opt/korvel", "/home/anna/Sitzungen"}));
    EXPECT_EQ(plat.fileDialogs.back().currentDirectory, 1);
    SetPlatform(nullptr);
}

}  // namespace
}  // namespace kvd
