/*
 * Tests the stored page passwords from the file on disk to the choice of an entry for a page.
 * LoadSystemVariables brings the list into memory and creates the file when there is none;
 * SaveContextPasswords writes the list back with the password field scrambled. The tests edit the
 * shared list returned by KontextPasswords directly, so what they put there stays until it is
 * replaced or loaded again. Damaged files and files of another type are covered too.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "settings/AccessScrambler.h"
#include "settings/ContextPasswords.h"
#include "settings/SystemSettings.h"
#include "settings/ZugangRecord.h"
#include "tests/settings/SettingsFixture.h"

namespace kvd {
namespace {

class ContextPasswordsTest : public SettingsFixture {
protected:
    // The base class runs first because the file path is built from its dir, which has to end in a
    // slash as the name is simply appended.
    void SetUp() override
    {
        SettingsFixture::SetUp();
        NameProgramDirectory();
        file = dir + "KONTEXT.PSW";
    }
    // Builds an entry whose password follows from its name: "Bank" gets "pw-Bank". Starting from a
    // zeroed entry keeps leftover bytes out of the fields.
    KontextPsw Entry(const char* name, const char* provider, const char* page, int row, int column, int autoSend)
    {
        KontextPsw e{};
        SetField(e.name, name);
        SetField(e.password, std::string("pw-") + name);
        SetField(e.provider, provider);
        SetField(e.page, page);
        e.row = static_cast<uint16_t>(row);
        e.column = static_cast<uint16_t>(column);
        e.autoSend = static_cast<uint16_t>(autoSend);
        return e;
    }
    std::string file;
};

TEST_F(ContextPasswordsTest, AFreshDirectoryGetsTheDefaultEntryInAnOwnerOnlyFile)
{
    ASSERT_EQ(LoadSystemVariables(), 1);
    ASSERT_EQ(KontextPasswords().size(), 64u);
    EXPECT_EQ(FieldText(KontextPasswords()[0].name), "KeinPsw");
    EXPECT_EQ(FieldText(KontextPasswords()[0].provider), "Bildschirmtext");
    EXPECT_EQ(FieldText(KontextPasswords()[0].page), "0a");
    EXPECT_EQ(KontextPasswords()[0].row, 23);
    EXPECT_EQ(FieldText(KontextPasswords()[1].name), "");
    struct stat st {};
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    // The mask drops the file type bits and keeps the permissions, which allow reading and writing
    // for the owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // An entry takes 518 bytes: four text fields of 128 and three numbers of 2. The file holds all
    // 64 slots, used or not, which makes 33152 bytes.
    EXPECT_EQ(st.st_size, 64 * 518);
}

TEST_F(ContextPasswordsTest, EntriesLieAtTheirOffsetsWithOnlyThePasswordScrambled)
{
    ASSERT_EQ(LoadSystemVariables(), 1);
    KontextPasswords()[1] = Entry("Bank", "Meine Bank", "12345a", 20, 11, 1);
    ASSERT_EQ(SaveContextPasswords(), 64);
    const std::string bytes = Slurp(file);
    ASSERT_EQ(bytes.size(), 64u * 518);
    // Entry 1 starts right after the 518 bytes of entry 0. Its fields follow at 0, 128, 256, 258,
    // 260, 262 and 390, so reordering the struct would make existing files unreadable.
    const char* e = bytes.data() + 518;
    EXPECT_STREQ(e, "Bank");
    // Seven is the length of "pw-Bank". Scrambling the stored bytes once more gives the plain text
    // back, so the same function serves both directions.
    std::string password(e + 128, 7);
    ScrambleAccessData(reinterpret_cast<uint8_t*>(password.data()), password.size());
    EXPECT_EQ(password, "pw-Bank");
    // Reads the low byte of a two-byte number stored low byte first; 20 fits in it.
    EXPECT_EQ(e[256], 20);
    EXPECT_EQ(e[258], 11);
    EXPECT_EQ(e[260], 1);
    EXPECT_STREQ(e + 262, "Meine Bank");
    EXPECT_STREQ(e + 390, "12345a");

    // Emptying the list first proves that the password checked below comes from the file.
    KontextPasswords().clear();
    ASSERT_EQ(LoadContextPasswords(), 64);
    EXPECT_EQ(FieldText(KontextPasswords()[1].password), "pw-Bank");
}

TEST_F(ContextPasswordsTest, ADamagedFileLoadsWhatIsWholeAndNeverOverrunsAField)
{
    std::string bytes(518 + 100, '\x7F');  // one whole entry without terminators, then a piece
    Spit(file, bytes);
    ASSERT_EQ(LoadSystemVariables(), 1);
    // A field holds 128 bytes and the last has to be a terminator, so 127 characters remain even
    // though the file had none.
    EXPECT_EQ(FieldText(KontextPasswords()[0].name).size(), 127u);
    EXPECT_EQ(FieldText(KontextPasswords()[0].page).size(), 127u);
    EXPECT_EQ(FieldText(KontextPasswords()[1].name), "") << "a piece of an entry is not loaded";
}

TEST_F(ContextPasswordsTest, AFileThatIsAFifoNeitherBlocksNorIsReplaced)
{
    // Opening a FIFO for reading normally waits for a writer, so a loader that did so would hang
    // this test.
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    ASSERT_EQ(LoadSystemVariables(), 1);
    EXPECT_EQ(SaveContextPasswords(), 0) << "what could not be read is not written over";
    struct stat st {};
    // lstat looks at the path itself and does not follow a link, so a replacement of the FIFO
    // would show.
    ASSERT_EQ(lstat(file.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// The page's provider name and number must equal the entry's exactly, at the
// entry's cursor place; an automatic check sends only auto-send entries.
TEST_F(ContextPasswordsTest, MatchingFollowsProviderPageAndCursorPlace)
{
    KontextPasswords().assign(4, KontextPsw{});
    KontextPasswords()[0] = Entry("kurz", "Meine Bank", "12345", 20, 11, 1);
    KontextPasswords()[1] = Entry("manuell", "Meine Bank", "12345a", 20, 11, 0);
    KontextPasswords()[2] = Entry("auto", "Meine Bank", "12345a", 20, 11, 1);
    // The lowest matching index wins and -1 means none. Entries 1 and 2 fit the same page: a check
    // by hand gives 1, while an automatic one passes over it because its autoSend is 0 and gives
    // 2.
    struct Case {
        int row, column;
        const char* provider;
        const char* page;
        bool automatic;
        int expected;
    } cases[] = {
        {20, 11, "Meine Bank", "12345a", true, 2},
        {20, 11, "Meine Bank", "12345a", false, 1},
        {20, 11, "Meine Bank", "12345", true, 0},
        {20, 11, "Meine Bank", "12345ab", true, -1},
        {11, 20, "Meine Bank", "12345a", true, -1},  // row and column are not interchangeable
        {20, 12, "Meine Bank", "12345a", true, -1},
        {20, 11, "Meine Bank ", "12345a", true, -1},
        {20, 11, "", "", true, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchContextPassword(c.row, c.column, c.provider, c.page, c.automatic), c.expected)
            << c.row << "/" << c.column << " " << c.provider << " " << c.page << " " << c.automatic;
}

TEST_F(ContextPasswordsTest, FreeEntriesAndAutomaticNames)
{
    KontextPasswords().assign(5, KontextPsw{});
    // Three of five slots are filled, so index 3 is the first free one.
    for (int n = 0; n < 3; ++n) KontextPasswords()[n] = Entry("x", "p", "1a", 0, 0, 0);
    EXPECT_EQ(FirstFreeContextPassword(), 3);
    // The name uses the index padded to two digits, so 3 becomes PSW03.
    EXPECT_EQ(AutomaticContextPswName(3), "PSW03");
    EXPECT_TRUE(ContextPasswordStorable("geheim"));
    // A byte equal to the even mask scrambles to zero at the first position, and reading the field
    // back would stop there.
    const char cut[] = {static_cast<char>(Sys().scrambleMasks.even), 0};
    EXPECT_FALSE(ContextPasswordStorable(cut)) << "its scrambled form would end the stored text";
}

}  // namespace
}  // namespace kvd
