/*
 * Tests the list of accesses and the scrambled binary file behind it. The fixture builds access
 * files with the program's own encoder and scrambler, so loads run against real bytes, and it
 * unscrambles a saved file to look at single fields. Records lie end to end, which puts record n
 * at n * kZugangSize. A test has to load before it uses Zugaenge(), and has to save and flush
 * before it reads the file back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "settings/AccessPassword.h"
#include "settings/AccessScrambler.h"
#include "settings/SystemSettings.h"
#include "settings/Zugaenge.h"
#include "tests/settings/SettingsFixture.h"

namespace kvd {
namespace {

// Names the program directory in the profile before each test, so that a load finds its settings
// without a dialog. The path in file is the one the load falls back on when the settings give no
// ZugangFileName.
class ZugaengeTest : public SettingsFixture {
protected:
    void SetUp() override
    {
        SettingsFixture::SetUp();
        NameProgramDirectory();
        file = dir + "ALLZG.BIN";
    }

    // An access file of records named as given, scrambled with the masks in use.
    void WriteAccessFile(const std::vector<std::string>& names, ScrambleMasks masks = {})
    {
        // The buffer gets its full size first, because EncodeZugang writes through a raw pointer
        // and cannot make it grow.
        std::string bytes(names.size() * kZugangSize, '\0');
        for (size_t n = 0; n < names.size(); ++n) {
            ZugangRecord record{};
            MakeDefaultZugang(record);
            SetField(record.name, names[n]);
            EncodeZugang(record, reinterpret_cast<uint8_t*>(bytes.data()) + n * kZugangSize);
        }
        // ScrambleAccessData takes its masks from the shared Sys(), so they are swapped in for
        // this one call and put back. If they stayed, a later check could unscramble the file with
        // the very masks meant to be foreign to it.
        ScrambleMasks kept = Sys().scrambleMasks;
        Sys().scrambleMasks = masks;
        ScrambleAccessData(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size());
        Sys().scrambleMasks = kept;
        Spit(file, bytes);
    }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const ZugangRecord& r : Zugaenge()) names.emplace_back(FieldText(r.name));
        return names;
    }

    // The access file as it lies on disk, unscrambled.
    std::vector<uint8_t> PlainFile() const
    {
        std::string bytes = Slurp(file);
        std::vector<uint8_t> plain(bytes.begin(), bytes.end());
        // Scrambling undoes itself, so the same call gives the plain bytes, provided Sys() still
        // holds the masks the file was written with.
        ScrambleAccessData(plain.data(), plain.size());
        return plain;
    }

    // A failed ASSERT leaves only this helper; the test that called it carries on and may report
    // further errors.
    void SaveAndReload()
    {
        ASSERT_EQ(SaveSystemVariables(), 1);
        ASSERT_EQ(ProfileFlushAll(), 1);
        ASSERT_EQ(LoadSystemVariables(), 1);
    }

    std::string file;
};

TEST_F(ZugaengeTest, TheCountComesFromTheFileWhateverTheSettingsSay)
{
    // The number of accesses follows from the file's length, and NumZugaenge is ignored whether it
    // is missing, zero, negative, too small or too large. Without any record the list gets the
    // guest access, so it is not left empty.
    const struct {
        const char* name;
        const char* numZugaenge;  // nullptr: key missing
        std::vector<std::string> inFile;
        bool writeFile;
        std::vector<std::string> loaded;
    } cases[] = {
        {"no count and no file", nullptr, {}, false, {"Gast"}},
        {"no count", nullptr, {"A", "B", "C"}, true, {"A", "B", "C"}},
        {"count 0", "0", {"A", "B"}, true, {"A", "B"}},
        {"a negative count", "-4", {"A", "B"}, true, {"A", "B"}},
        {"more records counted than the file holds", "3", {"A", "B"}, true, {"A", "B"}},
        {"far more records counted", "1000", {"A", "B", "C"}, true, {"A", "B", "C"}},
        {"fewer records counted than the file holds", "1", {"A", "B", "C"}, true, {"A", "B", "C"}},
        {"an empty file", "2", {}, true, {"Gast"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The file of the previous case would otherwise still be there for a case that writes
        // none.
        std::filesystem::remove(file);
        Spit(ini, c.numZugaenge ? std::string(" [System]\r\nNumZugaenge=") + c.numZugaenge + "\r\n" : " ");
        if (c.writeFile) WriteAccessFile(c.inFile);
        ASSERT_EQ(LoadSystemVariables(), 1);
        EXPECT_EQ(Names(), c.loaded);
        ProfileFlushAll();
    }
    // A record cut short keeps its start, and the next save writes it whole.
    Spit(ini, " [System]\r\nNumZugaenge=1\r\n");
    WriteAccessFile({"A", "B"});
    // This leaves the first record whole and 300 bytes of the second. The name starts at byte 270
    // of a record, so "B" survives, while everything from byte 300 on must load as zeros.
    Spit(file, Slurp(file).substr(0, kZugangSize + 300));
    ASSERT_EQ(LoadSystemVariables(), 1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B"}));
    std::vector<uint8_t> second(kZugangSize);
    EncodeZugang(Zugaenge()[1], second.data());
    EXPECT_EQ(std::vector<uint8_t>(second.begin() + 300, second.end()), std::vector<uint8_t>(kZugangSize - 300, 0));
    SaveAndReload();
    EXPECT_EQ(Slurp(file).size(), 2 * kZugangSize);
    // The save corrects the count from 1 to the 2 records really in the list.
    EXPECT_EQ(ProfileReadInt("System", "NumZugaenge", 0, ini.c_str()), 2);
}

TEST_F(ZugaengeTest, AFileOfOtherMasksOrDamageGivesTheGuestAccess)
{
    Spit(ini, " [System]\r\nNumZugaenge=2\r\n");
    // The load uses the masks in Sys(), not these two, so the bytes do not turn back into records.
    // The result is one guest access instead of two unreadable entries.
    WriteAccessFile({"A", "B"}, ScrambleMasks{0x01, 0x02});
    ASSERT_EQ(LoadSystemVariables(), 1);
    EXPECT_EQ(Names(), std::vector<std::string>{"Gast"});
    ProfileFlushAll();

    // Two bytes do not even hold the four-byte magic, so unlike a record cut at byte 300 this one
    // is not kept.
    Spit(file, "ZD");
    ASSERT_EQ(LoadSystemVariables(), 1);
    EXPECT_EQ(Names(), std::vector<std::string>{"Gast"});
}

TEST_F(ZugaengeTest, SavingWritesEveryRecordScrambledAndTheCount)
{
    Spit(ini, " [System]\r\nNumZugaenge=3\r\n");
    WriteAccessFile({"A", "B", "C"});
    ASSERT_EQ(LoadSystemVariables(), 1);
    SetField(Zugaenge()[1].teilnehmerNummer, "0123456789");
    // Index 2 is "C". The list shrinks to two records, and both the count and the file size must
    // follow.
    ASSERT_EQ(DeleteZugang(2), 1);
    SaveAndReload();
    EXPECT_EQ(ProfileReadInt("System", "NumZugaenge", 0, ini.c_str()), 2);
    std::string onDisk = Slurp(file);
    ASSERT_EQ(onDisk.size(), 2 * kZugangSize);
    EXPECT_EQ(onDisk.find("0123456789"), std::string::npos) << "login data never lie in the file as plain text";
    std::vector<uint8_t> plain = PlainFile();
    // The number's field starts at byte 739 of a record. Adding kZugangSize reaches the second
    // record, and ten digits end before byte 749.
    EXPECT_EQ(std::string(plain.begin() + kZugangSize + 739, plain.begin() + kZugangSize + 749), "0123456789");
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(FieldText(Zugaenge()[1].teilnehmerNummer), "0123456789");
}

TEST_F(ZugaengeTest, AnAccessMadeFromATemplateTakesItsModemButNoSecrets)
{
    ASSERT_EQ(LoadSystemVariables(), 1);
    ZugangRecord& gast = Zugaenge()[0];
    // Every field set here differs from a fresh record, so the checks below can tell a copied
    // field from one left out.
    SetField(gast.folgeKommando, "*0#");
    SetField(gast.portName, "/dev/ttyUSB0");
    SetField(gast.initCommand, "AT&F");
    SetField(gast.modemErrors, "ERROR");
    SetField(gast.connectAnswer, "CONNECT");
    SetField(gast.usagePassword, "nutzen");
    SetField(gast.teilnehmerNummer, "4711");
    SetField(gast.phoneUnitPrice, "12");
    gast.timeout = 90;
    gast.fifoFlag = 1;
    gast.fifoReceiveTrigger = 8;

    int made = CreateZugangFrom("Zweit", "Gast");
    ASSERT_EQ(made, 1);
    const ZugangRecord& z = Zugaenge()[1];
    EXPECT_EQ(FieldText(z.name), "Zweit");
    EXPECT_EQ(FieldText(z.anschlussKennung), "#");
    EXPECT_EQ(FieldText(z.folgeKommando), "*0#");
    EXPECT_EQ(FieldText(z.portName), "/dev/ttyUSB0");
    EXPECT_EQ(FieldText(z.initCommand), "AT&F");
    EXPECT_EQ(FieldText(z.dialCommand), FieldText(Zugaenge()[0].dialCommand));
    EXPECT_EQ(z.timeout, 90);
    EXPECT_EQ(z.fifoFlag, 1);
    // The trigger stays 0 although the FIFO flag beside it is copied. Modem error and answer
    // texts, password, subscriber number and unit price do not pass to the new access either.
    EXPECT_EQ(z.fifoReceiveTrigger, 0);
    EXPECT_EQ(FieldText(z.modemErrors), "");
    EXPECT_EQ(FieldText(z.connectAnswer), "");
    EXPECT_EQ(FieldText(z.usagePassword), "");
    EXPECT_EQ(FieldText(z.teilnehmerNummer), "");
    EXPECT_EQ(FieldText(z.phoneUnitPrice), "");

    // The template for the basic setting and an unknown name lead to the same result, a default
    // record with only its name replaced. Comparing the encoded bytes covers the stored fields
    // without naming them. The second round shows that a name may be used twice.
    for (const char* basis : {kTemplateGrundeinstellung, "Unbekannt"}) {
        int index = CreateZugangFrom("Neu", basis);
        ZugangRecord expected{};
        MakeDefaultZugang(expected);
        SetField(expected.name, "Neu");
        std::vector<uint8_t> a(kZugangSize), b(kZugangSize);
        EncodeZugang(Zugaenge()[index], a.data());
        EncodeZugang(expected, b.data());
        EXPECT_EQ(a, b) << basis;
    }
}

TEST_F(ZugaengeTest, AfterTheFirstAccessIsDeletedTheFileStillStartsWithTheMagic)
{
    ASSERT_EQ(LoadSystemVariables(), 1);
    CreateZugangFrom("Kopie", "Gast");
    // "Kopie" moves up to index 0, and its first four bytes become the start of the file, so they
    // must hold the magic although the record was made from a template.
    ASSERT_EQ(DeleteZugang(0), 1);
    EXPECT_EQ(DeleteZugang(0), 0) << "the last access stays";
    EXPECT_EQ(DeleteZugang(5), 0);
    SaveAndReload();
    EXPECT_EQ(Names(), std::vector<std::string>{"Kopie"});
    std::vector<uint8_t> plain = PlainFile();
    EXPECT_EQ(std::string(plain.begin(), plain.begin() + 4), "ZDAT");
}

TEST_F(ZugaengeTest, AccessesAreFoundByTheirExactName)
{
    ASSERT_EQ(LoadSystemVariables(), 1);
    CreateZugangFrom("Büro", "Gast");
    CreateZugangFrom("Gast", "Gast");
    // "Gast" now stands at index 0 and again at index 2, and the search returns the first.
    // Different case, a mere prefix and an empty name all give -1.
    EXPECT_EQ(FindZugang("Gast"), 0);
    EXPECT_EQ(FindZugang("Büro"), 1);
    EXPECT_EQ(FindZugang("gast"), -1);
    EXPECT_EQ(FindZugang("Gas"), -1);
    EXPECT_EQ(FindZugang(""), -1);
}

TEST_F(ZugaengeTest, PlainPasswordsOfAnOldFileWorkAndAreHashedAtTheNextSave)
{
    // An old file: an access with its passwords in plain text.
    ZugangRecord old{};
    MakeDefaultZugang(old);
    SetField(old.usagePassword, "nutzen");
    SetField(old.changePassword, "aendern");
    std::string bytes(kZugangSize, '\0');
    EncodeZugang(old, reinterpret_cast<uint8_t*>(bytes.data()));
    ScrambleAccessData(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size());
    Spit(file, bytes);

    ASSERT_EQ(LoadSystemVariables(), 1);
    // Passwords still in plain text have to match before the first save; after it the same calls
    // are checked against the hashes.
    EXPECT_TRUE(AccessPasswordMatches(Zugaenge()[0].usagePassword, "nutzen"));
    EXPECT_TRUE(AccessPasswordMatches(Zugaenge()[0].changePassword, "aendern"));
    SaveAndReload();
    std::vector<uint8_t> plain = PlainFile();
    // The string is read up to the first zero byte. The two password fields start 100 bytes apart,
    // at 525 and 625.
    std::string usage(reinterpret_cast<const char*>(plain.data()) + 525);
    std::string change(reinterpret_cast<const char*>(plain.data()) + 625);
    EXPECT_TRUE(IsPasswordHash(usage)) << usage;
    EXPECT_TRUE(IsPasswordHash(change)) << change;
    EXPECT_TRUE(AccessPasswordMatches(Zugaenge()[0].usagePassword, "nutzen"));
    EXPECT_FALSE(AccessPasswordMatches(Zugaenge()[0].usagePassword, "aendern"));
    EXPECT_TRUE(AccessPasswordMatches(Zugaenge()[0].changePassword, "aendern"));
}

}  // namespace
}  // namespace kvd
