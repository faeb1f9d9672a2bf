// The distribution folder of the build, installed by the real install program
// into an empty directory, as a user's scripted installation does it.
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "common/platform/HeadlessPlatform.h"
#include "settings/SystemSettings.h"
#include "tests/profile/ProfileTestFiles.h"

namespace kvd {
namespace {

namespace fs = std::filesystem;

class DistributionTest : public ProfileFolder {
protected:
    void SetUp() override
    {
        ProfileFolder::SetUp();
        // The blank in the name makes every later use of the path depend on correct quoting. The
        // slash at the end is needed because file names are appended directly.
        target = Path("Korvel Programme") + "/";
        config = Path("config");
        data = Path("data");
    }
    int Install()
    {
        // Both XDG variables point into the test's folder, so the profile and the launchers land
        // there and not in the home directory of whoever runs the test. The single quotes hold the
        // target together at its blank.
        const std::string command = "env XDG_CONFIG_HOME='" + config + "' XDG_DATA_HOME='" + data + "' '" +
                                    KVD_DISTRIBUTION_DIR + "/install' --target '" + target + "'";
        return std::system(command.c_str());
    }
    // The copy list of the distribution's script: destination by source.
    std::vector<std::pair<std::string, std::string>> CopyList()
    {
        const std::string script = std::string(KVD_DISTRIBUTION_DIR) + "/INSTALL.INI";
        std::vector<std::pair<std::string, std::string>> list;
        // A script without NumCopy gives an empty list, which the caller has to rule out, as a
        // loop over it would check nothing.
        const int count = ProfileReadInt("CopyFileList", "NumCopy", 0, script.c_str());
        for (int n = 0; n < count; ++n) {
            const std::string entry = ProfileReadText("CopyFileList", std::to_string(n).c_str(), "", 298, script);
            // Splits at the first comma, so "A.EXE,kvd" gives A.EXE as source and kvd as
            // destination.
            const size_t comma = entry.find(',');
            list.emplace_back(entry.substr(0, comma), entry.substr(comma + 1));
        }
        return list;
    }
    std::string target, config, data;
};

TEST_F(DistributionTest, InstallsEveryFileSettingsProfileAndValidLaunchers)
{
    ASSERT_EQ(Install(), 0);
    const auto list = CopyList();
    ASSERT_GT(list.size(), 60u);  // the program, its library, tables, sixty fonts, help and pictures
    for (const auto& [from, to] : list)
        EXPECT_EQ(Slurp(target + to), Slurp(std::string(KVD_DISTRIBUTION_DIR) + "/" + from)) << to;
    // The comparison above covers contents only; the right to execute has to be checked
    // separately.
    EXPECT_NE(fs::status(target + "kvd").permissions() & fs::perms::owner_exec, fs::perms::none);
    const std::string ini = target + "KORVEL.INI";
    EXPECT_EQ(ProfileReadText("System", "HelpFile", "", 298, ini), target + "HELP");
    EXPECT_EQ(ProfileReadText("System", "ProtMask", "", 298, ini), target + "PROT/*.PRO");
    EXPECT_TRUE(fs::is_directory(target + "MAKRO"));

    int launchers = 0;
    for (const auto& entry : fs::recursive_directory_iterator(data)) {
        if (entry.path().extension() != ".desktop") continue;
        ++launchers;
        // Needs desktop-file-validate on the search path: a tool that cannot be started also gives
        // a non-zero status and fails the test.
        EXPECT_EQ(std::system(("desktop-file-validate '" + entry.path().string() + "'").c_str()), 0) << entry.path();
    }
    EXPECT_GE(launchers, 2);
    EXPECT_TRUE(fs::exists(data + "/applications/KORVEL_20Datex-J_20_26_20KVD.desktop"));

    // kvd started from there finds its directory without asking.
    HeadlessPlatform plat;
    // Uses the profile the installer has just written, so finding the directory without a dialog
    // proves that its entries are usable.
    plat.profilePath = config + "/korvel/profile.ini";
    SetPlatform(&plat);
    EXPECT_EQ(LoadSystemVariables(), 1);
    EXPECT_TRUE(plat.dialogsRun.empty());
    // The platform object is local and must be unregistered before it goes out of scope. The
    // checks before it are EXPECTs, so a failure still gets here.
    SetPlatform(nullptr);
}

TEST_F(DistributionTest, ASecondInstallationReplacesOnlyProgramFiles)
{
    ASSERT_EQ(Install(), 0);
    Spit(target + "ALLZG.BIN", "die Zugaenge");
    Spit(target + "SEITEN.DAT", "das Seitenverzeichnis");
    Spit(target + "PROT/Sitzung.PRO", "ein Protokoll");
    // The user's file lacks HelpFile on purpose: the second run must add the missing entry and
    // leave the two existing ones as they are.
    Spit(target + "KORVEL.INI", "[System]\r\nProtMask=/anderswo/*.PRO\r\nNumZugaenge=2\r\n");
    Spit(target + "kvd", "kaputt");
    ASSERT_EQ(Install(), 0);
    EXPECT_EQ(Slurp(target + "kvd"), Slurp(std::string(KVD_DISTRIBUTION_DIR) + "/kvd"));
    EXPECT_EQ(Slurp(target + "ALLZG.BIN"), "die Zugaenge");
    EXPECT_EQ(Slurp(target + "SEITEN.DAT"), "das Seitenverzeichnis");
    EXPECT_EQ(Slurp(target + "PROT/Sitzung.PRO"), "ein Protokoll");
    const std::string ini = target + "KORVEL.INI";
    EXPECT_EQ(ProfileReadText("System", "ProtMask", "", 298, ini), "/anderswo/*.PRO");
    EXPECT_EQ(ProfileReadInt("System", "NumZugaenge", 0, ini.c_str()), 2);
    EXPECT_EQ(ProfileReadText("System", "HelpFile", "", 298, ini), target + "HELP");
}

}  // namespace
}  // namespace kvd
