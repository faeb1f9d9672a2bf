/*
 * Checks how LoadSystemVariables settles on a program directory and settings file when the user
 * profile is incomplete. Each test writes profile keys, loads, and then compares Sys() with what
 * is expected. The dialog runs inside the load, so its script has to be queued beforehand.
 */
#include <gtest/gtest.h>

#include "settings/ProgramDirectory.h"
#include "settings/SystemSettings.h"
#include "tests/settings/SettingsFixture.h"

namespace kvd {
namespace {

using ProgramDirectoryTest = SettingsFixture;

TEST_F(ProgramDirectoryTest, TheDialogAsksWhenTheProfileNamesNoDirectory)
{
    std::string withoutIni = (home / "leer").string();
    std::filesystem::create_directories(withoutIni);
    const struct {
        const char* name;
        std::string profileDir;  // "" when the key is missing
        std::string entered;
        int button;
        int loaded;
    } cases[] = {
        {"a directory without its slash", "", dir.substr(0, dir.size() - 1), PD_OK, 1},
        {"the marker text in the profile", kProfileMissing, dir, PD_OK, 1},
        {"cancelled", "", dir, PD_CANCEL, 0},
        {"left empty", "", "", PD_OK, 0},
        {"a directory without KORVEL.INI", "", withoutIni, PD_OK, 0},
    };
    // The accepted cases need this file to exist, because the load refuses a directory that has no
    // KORVEL.INI.
    Spit(ini, " ");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(plat.profilePath);
        if (!c.profileDir.empty()) plat.ProfileWrite(kProfileApp, kProfileDirKey, c.profileDir);
        plat.dialogScripts[DLG_PROGRAM_DIRECTORY].push_back([&](HeadlessDialog& d) {
            d.SetControlText(PD_ENTRY, c.entered);
            // Help must leave the dialog open, or the script could not press the case's button
            // afterwards.
            d.Press(PD_HELP);
            EXPECT_FALSE(d.dismissed);
            d.Press(c.button);
        });
        // The list of dialogs grows over all cases, so only the difference counts: a refused entry
        // is not asked for a second time.
        size_t shown = plat.dialogsRun.size();
        EXPECT_EQ(LoadSystemVariables(), c.loaded);
        EXPECT_EQ(plat.dialogsRun.size(), shown + 1);
        std::string profileDir = plat.ProfileQuery(kProfileApp, kProfileDirKey, "");
        std::string profileIni = plat.ProfileQuery(kProfileApp, kProfileIniKey, "");
        if (c.loaded) {
            EXPECT_EQ(Sys().programDir, dir);
            EXPECT_EQ(Sys().iniFile, ini);
            EXPECT_EQ(profileDir, dir);
            EXPECT_EQ(profileIni, ini);
        } else {
            EXPECT_EQ(profileDir, c.profileDir);
            EXPECT_EQ(profileIni, "");
        }
        ProfileFlushAll();
    }
}

TEST_F(ProgramDirectoryTest, AMissingSettingsFileKeyMeansTheProgramDirectorysFile)
{
    plat.ProfileWrite(kProfileApp, kProfileDirKey, dir);
    ASSERT_EQ(LoadSystemVariables(), 1);
    EXPECT_TRUE(plat.dialogsRun.empty());
    EXPECT_EQ(Sys().iniFile, dir + "KORVEL.INI");
    ProfileFlushAll();

    // The test never creates other.ini, yet the load succeeds and takes the name as it stands.
    plat.ProfileWrite(kProfileApp, kProfileIniKey, (home / "other.ini").string());
    ASSERT_EQ(LoadSystemVariables(), 1);
    EXPECT_EQ(Sys().iniFile, (home / "other.ini").string());
}

}  // namespace
}  // namespace kvd
