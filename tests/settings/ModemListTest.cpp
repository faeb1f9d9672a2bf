/*
 * Checks how the settings read the modem list, the modem parameter files and the serial ports, and
 * how the access pages turn a record into shown text and back. The tests write small INI files
 * into the INI folder of the fixture's own program directory, call the loading functions and
 * compare the resulting entries or record fields. Damaged, missing and empty input is expected to
 * yield defaults or empty results. One test runs the same functions over the INI files that come
 * with the source tree.
 */
#include <gtest/gtest.h>

#include "common/profile/ProfileFile.h"
#include "settings/AccessPages.h"
#include "settings/ModemList.h"
#include "settings/PortList.h"
#include "settings/SystemSettings.h"
#include "settings/Zugaenge.h"
#include "tests/settings/SettingsFixture.h"

namespace kvd {
namespace {

class ModemListTest : public SettingsFixture {
protected:
    void SetUp() override
    {
        // Must come first: it fills dir and ini and installs the platform, and the two lines after
        // it use them.
        SettingsFixture::SetUp();
        NameProgramDirectory();
        std::filesystem::create_directories(dir + "INI");
        ASSERT_EQ(LoadSystemVariables(), 1);
    }
    void List(const std::string& text) { Spit(dir + "INI/ALLDEV.INI", text); }
};

TEST_F(ModemListTest, TheListSkipsItsCountAndNamesParameterFilesInTheIniFolder)
{
    // ANZAHL stands among the modems but must not become one. An empty value has to stay empty
    // instead of turning into the bare folder path.
    List("[ALL-MODEM]\r\nANZAHL=2\r\nModem Eins=EINS.INI\r\nOhne Datei=\r\n");
    const std::vector<ModemEntry> list = LoadModemList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].name, "Modem Eins");
    EXPECT_EQ(list[0].parameterFile, dir + "INI/EINS.INI");
    EXPECT_EQ(list[1].name, "Ohne Datei");
    EXPECT_EQ(list[1].parameterFile, "");
}

// A value with a folder in it would reach outside the INI folder: the modem keeps it only to refuse it.
TEST_F(ModemListTest, AParameterFileOutsideTheIniFolderIsRefused)
{
    // Four ways to leave the plain file name: upwards, absolute, a bare ".." that holds no slash,
    // and a subfolder. The last is refused although it lies below INI.
    List("[ALL-MODEM]\r\nHoch=../../aussen.INI\r\nAbsolut=/tmp/x.INI\r\nOben=..\r\nUnter=SUB/M.INI\r\n");
    const std::vector<ModemEntry> list = LoadModemList();
    ASSERT_EQ(list.size(), 4u);
    for (const ModemEntry& m : list) {
        EXPECT_EQ(m.parameterFile, "") << m.name;
        EXPECT_FALSE(m.refusedFile.empty()) << m.name;
    }
    EXPECT_EQ(list[0].refusedFile, "../../aussen.INI");
}

TEST_F(ModemListTest, MissingEmptyOrDamagedListsGiveNoModems)
{
    EXPECT_TRUE(LoadModemList().empty());
    for (const char* text : {"", "[ALL-MODEM]\r\n", "\x01\x02[[[=\r\n\r\n", "[ANDERES]\r\nx=y\r\n"}) {
        // Spit replaces the file without going through the profile functions, so they are flushed
        // before each new text.
        ProfileFlushAll();
        List(text);
        EXPECT_TRUE(LoadModemList().empty()) << text;
    }
}

TEST_F(ModemListTest, PreselectionPrefersTheLastChoiceThenTheAccessModem)
{
    const std::vector<ModemEntry> list = {{"Alpha 14400", ""}, {"Beta 28800", ""}};
    // "Beta" finds "Beta 28800" by its beginning. A valid index wins over the name, an index past
    // the end (7) with an unknown name falls back to entry 0, and an empty list gives -1.
    EXPECT_EQ(PreselectedModem(list, "Beta", -1), 1);
    EXPECT_EQ(PreselectedModem(list, "Beta", 0), 0);
    EXPECT_EQ(PreselectedModem(list, "Gamma", 7), 0);
    EXPECT_EQ(PreselectedModem({}, "Beta", 0), -1);
}

TEST_F(ModemListTest, AParameterFileFillsTheModemAndPortFields)
{
    Spit(dir + "INI/M.INI",
         "[MODEM-PARA]\r\nRESET=ATZ\\0D\r\nANWAHL=ATDT01910\\0D\r\nABWAHL=ATH\\0D\r\nCONNECT=CONNECT\r\n"
         "INIT=AT&F\\0D\r\nCOM_PORT=/dev/ttyUSB0\r\nCOM_PARA=57600,7,E,1\r\nLINE_END=3\r\nDCD=1\r\nPAUSE=2\r\n");
    ZugangRecord r{};
    MakeDefaultZugang(r);
    // The file has no key for this flag, so setting it beforehand shows that reading resets it.
    r.fifoFlag = 1;
    ReadModemParameters(dir + "INI/M.INI", r);
    EXPECT_EQ(FieldText(r.resetCommand), "ATZ\\0D");
    EXPECT_EQ(FieldText(r.dialCommand), "ATDT01910\\0D");
    // The escape sequence is put in front of ABWAHL; without an ABWAHL it stands alone, as the
    // next test shows.
    EXPECT_EQ(FieldText(r.hangupCommand), "~~~+++~~~ATH\\0D");
    EXPECT_EQ(FieldText(r.connectAnswer), "CONNECT");
    EXPECT_EQ(FieldText(r.initCommand), "AT&F\\0D");
    EXPECT_EQ(FieldText(r.portName), "/dev/ttyUSB0");
    // COM_PARA is split at its first comma: 57600 is the speed, and the rest, 7,E,1, goes into
    // both formats.
    EXPECT_EQ(FieldText(r.baudRate), "57600");
    EXPECT_EQ(FieldText(r.dialFormat), "7,E,1");
    EXPECT_EQ(FieldText(r.sendFormat), "7,E,1");
    EXPECT_EQ(r.crFlag, 1);
    EXPECT_EQ(r.lfFlag, 1);
    EXPECT_EQ(r.dcdFlag, 1);
    EXPECT_EQ(r.commandPause, 2);
    EXPECT_EQ(r.fifoFlag, 0);
    EXPECT_EQ(FieldText(r.name), "Gast") << "the access keeps its name";
}

TEST_F(ModemListTest, AMissingOrDamagedParameterFileGivesEmptyFieldsAndDefaults)
{
    Spit(dir + "INI/BAD.INI", "[MODEM-PARA]\r\nLINE_END=2\r\nPAUSE=-5\r\nDCD=x\r\n\xff\xfe\r\n");
    // A file that does not exist, a damaged one and an empty path.
    for (const std::string& file : {dir + "INI/NONE.INI", dir + "INI/BAD.INI", std::string()}) {
        ZugangRecord r{};
        MakeDefaultZugang(r);
        ReadModemParameters(file, r);
        EXPECT_EQ(FieldText(r.resetCommand), "");
        EXPECT_EQ(FieldText(r.hangupCommand), "~~~+++~~~");
        EXPECT_EQ(FieldText(r.sendFormat), "8,N,1");
        // PAUSE=-5 is out of range and ends at the same 3 as a missing key.
        EXPECT_EQ(r.commandPause, 3);
        EXPECT_EQ(r.dcdFlag, 0);
        // The damaged file's LINE_END=2 is still honoured and turns CR off; without the key CR
        // stays on.
        EXPECT_EQ(r.crFlag, file.ends_with("BAD.INI") ? 0 : 1);
    }
    ProfileFlushAll();
    EXPECT_FALSE(std::filesystem::exists(dir + "INI/NONE.INI")) << "a missing file is not made by reading it";
}

TEST_F(ModemListTest, TheShippedListAndEveryParameterFileItNamesAreReadable)
{
    const std::string shipped = std::string(KVD_SOURCE_DIR) + "/resources/ini/";
    for (const auto& entry : std::filesystem::directory_iterator(shipped))
        std::filesystem::copy_file(entry.path(), dir + "INI/" + entry.path().filename().string(),
                                   std::filesystem::copy_options::overwrite_existing);
    const std::vector<ModemEntry> list = LoadModemList();
    ASSERT_GE(list.size(), 4u);
    for (const ModemEntry& m : list) {
        ASSERT_TRUE(std::filesystem::exists(m.parameterFile)) << m.name;
        ZugangRecord r{};
        // The record starts zeroed, without MakeDefaultZugang, so a dial command or port found in
        // it comes from the file.
        ReadModemParameters(m.parameterFile, r);
        EXPECT_FALSE(FieldText(r.dialCommand).empty()) << m.name;
        EXPECT_TRUE(FieldText(r.portName).starts_with("/dev/tty")) << m.name;
        EXPECT_EQ(FieldText(r.hangupCommand), "~~~+++~~~AT H\\0D") << m.name;
    }
}

TEST_F(ModemListTest, ThePortListJoinsTheSettingsAndTheMachinesSerialDevices)
{
    ProfileWriteString("System", "PortName0", "/dev/modem", ini.c_str());
    ProfileWriteString("System", "PortName3", "/dev/ttyS1", ini.c_str());
    const std::string dev = dir + "dev/", sys = dir + "sys/";
    std::filesystem::create_directories(dev);
    // tty0 and ttySX do not have the form of a serial port name and must be left out.
    for (const char* n : {"ttyS0", "ttyS1", "ttyS2", "ttyUSB0", "ttyACM1", "tty0", "ttySX", "ttyS10"})
        Spit(dev + n, "");
    std::filesystem::create_directories(sys + "ttyS2");
    Spit(sys + "ttyS2/type", "0\n");  // registered, no UART behind it
    // Configured names come first, even with a gap in their numbers, then the devices in
    // alphabetical order. ttyS2 drops out for its type 0, while ttyS0, with no type file at all,
    // stays.
    const std::vector<std::string> expected = {"/dev/modem",  "/dev/ttyS1",   dev + "ttyACM1", dev + "ttyS0",
                                               dev + "ttyS1", dev + "ttyS10", dev + "ttyUSB0"};
    EXPECT_EQ(PortChoices(dev, sys), expected);
}

TEST_F(ModemListTest, PagesShowWhatTheirChoiceListsOfferAndGiveBackWhatWasTyped)
{
    // ttyS10 stands before ttyS1 on purpose: a search by beginning alone would stop at the wrong
    // entry.
    const PortChoiceLists lists = {{"/dev/ttyS10", "/dev/ttyS1"}, {"300", "2400", "115200"}, {"8,N,1", "7,E,1"}};
    EXPECT_EQ(ShownChoice(lists.ports, "/dev/ttyS1"), "/dev/ttyS1") << "an equal entry before a longer one";
    EXPECT_EQ(ShownChoice(lists.speeds, "11"), "115200");
    // Text that matches nothing shows the first entry. ShownPort does the same for COM1 but keeps
    // a tcp: address, and keeps the text when there are no ports.
    EXPECT_EQ(ShownChoice(lists.speeds, "9600"), "300");
    EXPECT_EQ(ShownPort(lists.ports, "COM1"), "/dev/ttyS10");
    EXPECT_EQ(ShownPort(lists.ports, "tcp:localhost:20000"), "tcp:localhost:20000");
    EXPECT_EQ(ShownPort({}, "COM1"), "COM1");

    ZugangRecord r{};
    MakeDefaultZugang(r);
    SetField(r.usagePassword, "$argon2id$stored");
    SetField(r.teilnehmerNummer, "123456789012345678901");  // longer than the page takes
    AccessPages p = PagesFromRecord(r, lists);
    EXPECT_EQ(p.teilnehmerNummer, "12345678901234567890");
    EXPECT_EQ(p.portName, "/dev/ttyS10");
    p.changePassword = "neu";
    RecordFromPages(p, r);
    EXPECT_EQ(FieldText(r.usagePassword), "$argon2id$stored") << "an untouched password field keeps the hash";
    EXPECT_EQ(FieldText(r.changePassword), "neu");
    EXPECT_EQ(FieldText(r.portName), "/dev/ttyS10");
    // In UTF-8 the ö takes two bytes, so two characters are three bytes; a cut after two bytes
    // would split it.
    EXPECT_EQ(CutToCharacters("Köln", 2), "Kö");
}

}  // namespace
}  // namespace kvd
