// The installer's script steps against a small distribution of its own, with
// the user's answers scripted on the headless platform.
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include <gtest/gtest.h>

#include "common/platform/HeadlessPlatform.h"
#include "installer/InstallRun.h"
#include "installer/InstallScript.h"
#include "installer/TargetDirectory.h"
#include "tests/profile/ProfileTestFiles.h"

namespace kvd {
namespace {

namespace fs = std::filesystem;

// Gives each test a source folder "disk", a target and a profile file of its own below the test
// folder. A test writes the distribution with Disk, queues the answers it needs, and then calls
// Run, which goes through the real RunInstall.
class InstallerTest : public ProfileFolder {
protected:
    void SetUp() override
    {
        ProfileFolder::SetUp();
        source = Path("disk") + "/";
        target = Path("target") + "/";
        fs::create_directories(source);
        plat.profilePath = Path("profile.ini");
        SetPlatform(&plat);
    }
    void TearDown() override
    {
        // Unregister the platform first, since plat is a member and goes away with the fixture.
        SetPlatform(nullptr);
        ProfileFolder::TearDown();
    }
    // A distribution with the two files of the copy list and the given script body.
    void Disk(const std::string& script)
    {
        Spit(source + "A.EXE", "program");
        fs::create_directories(source + "FONTS");
        Spit(source + "FONTS.DAT", "fonts");
        Spit(source + "INSTALL.INI", script);
    }
    int Run(bool batch)
    {
        // The window's first drawing starts the work; the headless platform draws only when told.
        if (!batch) plat.Post(TGT_INSTALL_CLIENT, WM_PAINT, 0, 0);
        // Only a batch run gets its target here. An interactive one starts with an empty target,
        // so AnswerTarget or another script for dialog 9100 must be queued before.
        InstallOptions options{source, batch ? target : "", batch};
        return RunInstall(options);
    }
    void AnswerTarget(const std::string& dir)
    {
        // The directory is captured by value because the script runs later, inside Run, when this
        // call's argument may be gone.
        plat.dialogScripts[9100].push_back([dir](HeadlessDialog& d) {
            d.SetControlText(102, dir);
            d.Press(1);
        });
    }

    HeadlessPlatform plat;
    std::string source, target;
};

// The counts (NumCopy, NumDirs, NumIniFiles, NumHeaders, Header0EntryNum) say how many numbered
// entries follow and must be changed along with them. Each %s receives the target directory with
// its slash, so "%s*.PRO" becomes target + "*.PRO". The id <KORVELFOLDER> ties the program entry
// to its folder.
const char* const kScript =
    "[CopyFileList]\r\nNumCopy=2\r\n0=A.EXE,kvd\r\n1=FONTS.DAT,FONTS/FONTS.DAT\r\n"
    "[CreateDir]\r\nNumDirs=1\r\n0=FONTS\r\n"
    "[CreateIni]\r\nNumIniFiles=1\r\n"
    "[CreateIni0]\r\nIniFile=KORVEL.INI\r\nNumHeaders=1\r\nHeader0=System\r\nHeader0EntryNum=1\r\n"
    "Header0Entry0=ProtMask,%s*.PRO\r\n"
    "[Folder]\r\nCreateFolder0=Folder,KORVEL,OBJECTID=<KORVELFOLDER>,<WP_DESKTOP>\r\n"
    "CreateEntry0=Program,KVD,EXENAME=%skvd;PARAMETERS=%sSTART.DEC,<KORVELFOLDER>\r\n";

TEST_F(InstallerTest, ScriptedInstallCopiesWritesSettingsProfileAndObjects)
{
    Disk(kScript);
    ASSERT_EQ(Run(true), 0);
    EXPECT_EQ(Slurp(target + "kvd"), "program");
    EXPECT_EQ(Slurp(target + "FONTS/FONTS.DAT"), "fonts");
    EXPECT_EQ(ProfileReadText("System", "ProtMask", "", 298, target + "KORVEL.INI"), target + "*.PRO");
    EXPECT_EQ(plat.ProfileQuery("KORVEL", "KORVELDIR", ""), target);
    EXPECT_EQ(plat.ProfileQuery("KORVEL", "KORVELINI", ""), target + "KORVEL.INI");
    ASSERT_EQ(plat.desktopFolders.size(), 1u);
    EXPECT_EQ(plat.desktopFolders[0].first, "<KORVELFOLDER>");
    ASSERT_EQ(plat.desktopObjects.size(), 1u);
    EXPECT_EQ(plat.desktopObjects[0].folderId, "<KORVELFOLDER>");
    EXPECT_EQ(plat.desktopObjects[0].program, target + "kvd");
    EXPECT_EQ(plat.desktopObjects[0].parameter, target + "START.DEC");
}

TEST_F(InstallerTest, ACopiedFileReplacesTheSettingsWrittenBeforeIt)
{
    std::string script = kScript;
    // Replaces the nine characters of "NumCopy=2" and adds entry 2 in the same step; the line end
    // that followed the count now closes the new entry, which therefore stands before entries 0
    // and 1.
    script.replace(script.find("NumCopy=2"), 9, "NumCopy=3\r\n2=KORVEL.INI,KORVEL.INI");
    Disk(script);
    Spit(source + "KORVEL.INI", "[System]\r\nProtMask=vom Datentraeger\r\n");
    ASSERT_EQ(Run(true), 0);
    // The value from the disk wins over the script's own ProtMask, which shows that the settings
    // are written before the files are copied.
    EXPECT_EQ(ProfileReadText("System", "ProtMask", "", 298, target + "KORVEL.INI"), "vom Datentraeger");
}

TEST_F(InstallerTest, AnInstallationOverAnotherKeepsTheUsersFilesAndSettings)
{
    Disk(kScript);
    ASSERT_EQ(Run(true), 0);
    Spit(target + "ALLZG.BIN", "accesses");
    Spit(target + "KORVEL.INI", "[System]\r\nProtMask=/home/u/Protokolle/*.PRO\r\nNumZugaenge=3\r\n");
    Spit(target + "kvd", "old program");
    ASSERT_EQ(Run(true), 0);
    EXPECT_EQ(Slurp(target + "kvd"), "program");
    EXPECT_EQ(Slurp(target + "ALLZG.BIN"), "accesses");
    // The script has a ProtMask entry too, but a value already in the file is left alone.
    EXPECT_EQ(ProfileReadText("System", "ProtMask", "", 298, target + "KORVEL.INI"), "/home/u/Protokolle/*.PRO");
    EXPECT_EQ(ProfileReadInt("System", "NumZugaenge", 0, (target + "KORVEL.INI").c_str()), 3);
}

TEST_F(InstallerTest, AMissingOrEmptyScriptWritesNothing)
{
    // Three scripts with nothing to install: no file at all, bytes that form no sections, and a
    // copy list of length 0. All must end with 1 before profile, settings or desktop objects are
    // written.
    for (const std::string& script :
         {std::string(), std::string("\x01\x02 kein Skript \xff"), std::string("[CopyFileList]\r\nNumCopy=0\r\n")}) {
        // Remove what an earlier round may have left, or the checks for absent files would judge
        // the wrong run.
        fs::remove_all(target);
        fs::remove(plat.profilePath);
        fs::remove(source + "INSTALL.INI");
        if (!script.empty()) Spit(source + "INSTALL.INI", script);
        EXPECT_EQ(Run(true), 1);
        EXPECT_FALSE(fs::exists(plat.profilePath));
        EXPECT_FALSE(fs::exists(target + "KORVEL.INI"));
        EXPECT_TRUE(plat.desktopObjects.empty());
    }
}

TEST_F(InstallerTest, IgnoringAMissingFileEndsWithoutDesktopObjects)
{
    Disk(kScript);
    fs::remove(source + "FONTS.DAT");
    AnswerTarget(Path("target"));
    // Button 3 in the missing-file dialog goes on without the file. A.EXE stands first in the list
    // and stays installed, but the run ends with 1 and creates no desktop objects.
    plat.dialogScripts[9300].push_back([](HeadlessDialog& d) { d.Press(3); });
    EXPECT_EQ(Run(false), 1);
    EXPECT_EQ(Slurp(target + "kvd"), "program");
    EXPECT_TRUE(plat.desktopObjects.empty());
    EXPECT_TRUE(plat.desktopFolders.empty());
}

TEST_F(InstallerTest, AnotherSourceDirectoryFindsTheMissingFile)
{
    Disk(kScript);
    fs::create_directories(Path("second"));
    fs::rename(source + "FONTS.DAT", Path("second/FONTS.DAT"));
    AnswerTarget(Path("target"));
    // Button 4 asks for another directory. The copy goes on from there, so the run still succeeds
    // and creates its desktop object.
    plat.dialogScripts[9300].push_back([](HeadlessDialog& d) { d.Press(4); });
    plat.fileDialogAnswers.push_back(Path("second"));
    EXPECT_EQ(Run(false), 0);
    ASSERT_EQ(plat.fileDialogs.size(), 1u);
    EXPECT_TRUE(plat.fileDialogs[0].directory);
    EXPECT_EQ(Slurp(target + "FONTS/FONTS.DAT"), "fonts");
    EXPECT_EQ(plat.desktopObjects.size(), 1u);
}

TEST_F(InstallerTest, ATargetThatCannotBeMadeShowsItsErrorAndTheDialogStays)
{
    Disk(kScript);
    // A plain file in the middle of the path makes it impossible to create "a-file/sub".
    Spit(Path("a-file"), "");
    plat.dialogScripts[9100].push_back([this](HeadlessDialog& d) {
        d.SetControlText(102, Path("a-file") + "/sub");
        d.Press(1);
        EXPECT_FALSE(d.dismissed);
        d.Press(2);
    });
    // Leaving the target dialog with button 2 after the error is a cancellation, which returns 0
    // although nothing was installed.
    EXPECT_EQ(Run(false), 0);
    ASSERT_EQ(plat.messageBoxes.size(), 1u);
    EXPECT_EQ(plat.messageBoxes[0].text, " Suchpfad nicht gefunden  ");
    EXPECT_EQ(plat.alarms, 1);
    EXPECT_FALSE(fs::exists(plat.profilePath));
}

TEST(InstallerRules, PatternsPartsAndErrorNumbers)
{
    // The last argument limits how many %s are filled: with 2, the third stays as text. Other
    // percent signs are copied unchanged, so the pattern is not treated as a printf format.
    EXPECT_EQ(FillPattern("%s*.PRO", "/k/", 1), "/k/*.PRO");
    EXPECT_EQ(FillPattern("EXENAME=%skvd;PARAMETERS=%sA %s", "/k/", 2), "EXENAME=/k/kvd;PARAMETERS=/k/A %s");
    EXPECT_EQ(FillPattern("100%d %n", "/k/", 2), "100%d %n");
    // The result has exactly as many parts as asked for: the last one takes the rest with its
    // commas, and missing ones are empty.
    EXPECT_EQ(SplitParts("a,b,c,d,e", 4), (std::vector<std::string>{"a", "b", "c", "d,e"}));
    EXPECT_EQ(SplitParts("a", 2), (std::vector<std::string>{"a", ""}));
    const std::pair<int, int> numbers[] = {{ENOENT, 3}, {ENOTDIR, 3}, {EACCES, 5},        {ENOSPC, 28},
                                           {EROFS, 30}, {EEXIST, 35}, {ENAMETOOLONG, 48}, {EHOSTDOWN, 14}};
    for (const auto& [error, number] : numbers) EXPECT_EQ(InstallErrorNumber(error), number) << error;
}

}  // namespace
}  // namespace kvd
