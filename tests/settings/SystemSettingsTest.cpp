/*
 * Runs the settings through load, save and flush against real files in a temporary directory.
 * LoadSystemVariables fills Sys(), the access list and the directory list, and SaveSystemVariables
 * passes the values back to the profile layer. ProfileFlushAll has to follow before a test
 * compares bytes on disk. The cases range from a fresh installation through a full settings file
 * to damaged text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <sys/stat.h>

#include "settings/DirectoryList.h"
#include "settings/SystemSettings.h"
#include "settings/Zugaenge.h"
#include "tests/settings/SettingsFixture.h"

namespace kvd {
namespace {

using SystemSettingsTest = SettingsFixture;
using namespace std::string_literals;

TEST_F(SystemSettingsTest, AFreshInstallationLoadsDefaultsAndSavesThemInOrder)
{
    NameProgramDirectory();
    ASSERT_EQ(LoadSystemVariables(), 1);
    const SystemSettings& s = Sys();
    EXPECT_EQ(s.programDir, dir);
    EXPECT_EQ(s.iniFile, ini);
    EXPECT_EQ(s.fileMasks[MASK_PROT], dir + "*.PRO");
    EXPECT_EQ(s.fileMasks[MASK_SEITE], dir + "*.DEC");
    EXPECT_EQ(s.fileMasks[MASK_TEXT], dir + "*.TXT");
    EXPECT_EQ(s.fileMasks[MASK_MAKRO], dir + "*.MKO");
    EXPECT_EQ(s.fileMasks[MASK_DEFAULT], dir + "*.*");
    EXPECT_EQ(s.fileMasks[MASK_WINBMP], dir + "*.BMP");
    EXPECT_EQ(s.fileMasks[MASK_OS2BMP], dir + "*.BMP");
    EXPECT_EQ(s.fileMasks[MASK_PROTOCOL_FILE], "");
    EXPECT_EQ(s.rexxMask, dir + "*.CMD");
    EXPECT_EQ(s.defaultZugang, "");
    EXPECT_EQ(s.numVerbDaten, 64);
    EXPECT_EQ(s.numKontextPsw, 64);
    EXPECT_EQ(s.queueFlag, 0);
    EXPECT_EQ(s.helpFile, "");
    EXPECT_EQ(s.workBlock.size(), kWorkBlockSize);
    EXPECT_TRUE(std::all_of(s.workBlock.begin(), s.workBlock.end(), [](uint8_t b) { return b == 0; }));
    ASSERT_EQ(Zugaenge().size(), 1u);
    EXPECT_EQ(FieldText(Zugaenge()[0].name), "Gast");
    EXPECT_EQ(DirList().entries[0], "");

    ASSERT_EQ(SaveSystemVariables(), 1);
    // The work block is released separately from the save, and an empty vector is the sign that it
    // is gone.
    FreeWorkBlock();
    EXPECT_TRUE(Sys().workBlock.empty());
    ASSERT_EQ(ProfileFlushAll(), 1);
    // A new key goes directly below its section header, so the key written last stands first.
    // FlbDirList ends the section because the load had already written it before the save added
    // the others.
    EXPECT_EQ(Slurp(ini), " [System]\r\nNumZugaenge=1\r\nZugangFileName=" + dir +
                              "ALLZG.BIN\r\nVerbDataAutoSave=0\r\nDefaultMask=" + dir + "*.*\r\nOS2BmpMask=" + dir +
                              "*.BMP\r\nWinBmpMask=" + dir + "*.BMP\r\nMakroMask=" + dir + "*.MKO\r\nTextMask=" + dir +
                              "*.TXT\r\nSeiteMask=" + dir + "*.DEC\r\nProtMask=" + dir + "*.PRO\r\nFlbDirList=" + dir +
                              "DIRLST.BIN\r\n[Zugang]\r\nDefaultZugang=\r\n");
    EXPECT_EQ(Slurp(dir + "DIRLST.BIN"), " [Directorys]\r\nEntry0=\r\n");
    EXPECT_EQ(std::filesystem::file_size(dir + "ALLZG.BIN"), kZugangSize);
    struct stat st {};
    ASSERT_EQ(stat((dir + "ALLZG.BIN").c_str(), &st), 0);
    // The mask 0777 strips the file type bits. What remains must be 0600, so that only the owner
    // can read or write the login data.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(SystemSettingsTest, LoadsTheSettingsFileAndASecondRunReadsWhatTheFirstSaved)
{
    NameProgramDirectory();
    Spit(ini,
         " [System]\r\nProtMask=/p/*.PRO\r\nSeiteMask=/s/*.DEC\r\nTextMask=/t/*.TXT\r\nMakroMask=/m/*.MKO\r\n"
         "DefaultMask=/d/*.*\r\nWinBmpMask=/w/*.BMP\r\nOS2BmpMask=/o/*.BMP\r\nNumVerbDaten=10\r\nQueueFlag=2\r\n"
         "VerbDataAutoSave=1\r\nVerbFName=/v/VERB.INI\r\nNumKontextPsw=5\r\nCEPTLOGINONLY=1\r\nPROT2WPS=1\r\n"
         "KontextPswFileName=/k/KPSW.BIN\r\nHelpFile=/h/help\r\nTswPath=/tsw\r\nScrambleMaskEven=300\r\n"
         "ScrambleMaskOdd=17\r\nEinwahlNummer=0190 123\r\n[Zugang]\r\nDefaultZugang=Mein Zugang\r\n");
    ASSERT_EQ(LoadSystemVariables(), 1);
    // This is a copy, so the edits made to Sys() further down do not reach it.
    const SystemSettings first = Sys();
    EXPECT_EQ(first.fileMasks[MASK_PROT], "/p/*.PRO");
    EXPECT_EQ(first.fileMasks[MASK_OS2BMP], "/o/*.BMP");
    EXPECT_EQ(first.rexxMask, "/d/MAKRO/*.CMD");
    EXPECT_EQ(first.defaultZugang, "Mein Zugang");
    EXPECT_EQ(first.numVerbDaten, 10);
    EXPECT_EQ(first.queueFlag, 2);
    EXPECT_EQ(first.verbDataAutoSave, 1);
    EXPECT_EQ(first.verbFName, "/v/VERB.INI");
    EXPECT_EQ(first.numKontextPsw, 5);
    EXPECT_EQ(first.ceptLoginOnly, 1);
    EXPECT_EQ(first.prot2Wps, 1);
    EXPECT_EQ(first.kontextPswFileName, "/k/KPSW.BIN");
    EXPECT_EQ(first.helpFile, "/h/help");
    EXPECT_EQ(first.tswPath, "/tsw");
    // Each scramble mask is judged by itself: 300 is out of range and leaves the default in place,
    // while 17 is accepted for the other one.
    EXPECT_EQ(first.scrambleMasks.even, ScrambleMasks{}.even) << "out of range keeps the built-in mask";
    EXPECT_EQ(first.scrambleMasks.odd, 17);
    // No access file exists here, so the default access is built and the number from the settings
    // goes between "AT DP " and the closing "\0D".
    EXPECT_EQ(FieldText(Zugaenge()[0].dialCommand), "AT DP 0190 123\\0D");

    Sys().fileMasks[MASK_TEXT] = "/neu/*.TXT";
    Sys().defaultZugang = "Gast";
    SaveSystemVariables();
    ASSERT_EQ(ProfileFlushAll(), 1);
    std::string saved = Slurp(ini);
    ASSERT_EQ(LoadSystemVariables(), 1);
    // The first slot has no key in the settings text and stays empty; of the other seven only the
    // edited text mask may differ.
    EXPECT_EQ(Sys().fileMasks, (std::array<std::string, MASK_COUNT>{"", "/p/*.PRO", "/s/*.DEC", "/neu/*.TXT",
                                                                    "/m/*.MKO", "/d/*.*", "/w/*.BMP", "/o/*.BMP"}));
    EXPECT_EQ(Sys().defaultZugang, "Gast");
    EXPECT_EQ(Sys().queueFlag, 2);
    EXPECT_EQ(Sys().scrambleMasks.odd, 17);
    EXPECT_EQ(FieldText(Zugaenge()[0].name), "Gast");
    // Saving again without a change must give the same bytes, so existing keys are neither doubled
    // nor moved.
    SaveSystemVariables();
    ASSERT_EQ(ProfileFlushAll(), 1);
    EXPECT_EQ(Slurp(ini), saved);
}

TEST_F(SystemSettingsTest, TheRexxMaskLiesBelowTheDefaultMasksDirectory)
{
    NameProgramDirectory();
    const struct {
        const char* settings;
        std::string rexxMask, makroMask;
    } cases[] = {
        {" [System]\r\nDefaultMask=/k/*.*\r\n", "/k/MAKRO/*.CMD", dir + "*.MKO"},
        {" [System]\r\nDefaultMask=\r\nMakroMask=/m/*.MKO\r\n", dir + "*.CMD", "/m/*.MKO"},
        {" [System]\r\nDefaultMask=/k/\r\n", "/k/MAKRO/*.CMD", dir + "*.MKO"},
    };
    for (const auto& c : cases) {
        Spit(ini, c.settings);
        ASSERT_EQ(LoadSystemVariables(), 1);
        EXPECT_EQ(Sys().rexxMask, c.rexxMask) << c.settings;
        EXPECT_EQ(Sys().fileMasks[MASK_MAKRO], c.makroMask) << c.settings;
        ProfileFlushAll();
    }
}

TEST_F(SystemSettingsTest, AMissingDirectoryListNameIsWrittenEvenWithoutASave)
{
    NameProgramDirectory();
    Spit(ini, " [System]\r\nZugangFileName=/z/ALLZG.BIN\r\n");
    ASSERT_EQ(LoadSystemVariables(), 1);
    // Only a flush runs here. The load itself has stored the default list name, so the key reaches
    // the disk although nothing was saved.
    ASSERT_EQ(ProfileFlushAll(), 1);
    EXPECT_EQ(Slurp(ini), " [System]\r\nFlbDirList=" + dir + "DIRLST.BIN\r\nZugangFileName=/z/ALLZG.BIN\r\n");
}

TEST_F(SystemSettingsTest, DamagedSettingsFilesStillLoadWithTheirDefaults)
{
    NameProgramDirectory();
    // The s suffix keeps the bytes behind the leading zero, where a plain C string would end at
    // once. The second text gives a negative count and a directory as the access file, and the
    // third never closes its section name.
    const std::string cases[] = {
        "\0\x01\xff[System\r\n=\r\n[[]]\r\nNumZugaenge=99999999999999\r\nQueueFlag=-"s,
        " [System]\r\nNumZugaenge=-3\r\nZugangFileName=" + dir + "\r\n",
        std::string(70000, '['),
    };
    for (const std::string& text : cases) {
        Spit(ini, text);
        ASSERT_EQ(LoadSystemVariables(), 1);
        EXPECT_EQ(Sys().fileMasks[MASK_PROT], dir + "*.PRO");
        EXPECT_EQ(Zugaenge().size(), 1u);
        EXPECT_EQ(FieldText(Zugaenge()[0].name), "Gast");
        ProfileFlushAll();
    }
}

}  // namespace
}  // namespace kvd
