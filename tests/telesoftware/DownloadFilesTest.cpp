// Names from the service and the files made from them.
#include <sys/stat.h>

#include "telesoftware/DownloadFiles.h"
#include "tests/telesoftware/DownloadFixture.h"

namespace kvd {
namespace {

TEST(DownloadFileName, NeverLeavesTheDownloadDirectory)
{
    // Just the part after the last slash, backslash or colon survives. A leading dot becomes an
    // underscore, which also disarms ".."; control bytes, 0x7F, 0xE4 and the blank become
    // underscores as well. The explicit length 8 is needed because that name contains a NUL. The
    // name temp.dat gets a prefix in either case of letters.
    struct Case {
        std::string given, stored;
    } cases[] = {
        {"PROGRAMM.EXE", "PROGRAMM.EXE"},
        {"C:\\BTX\\TSW\\SPIEL.ZIP", "SPIEL.ZIP"},
        {"../../etc/passwd", "passwd"},
        {"A:B.TXT", "B.TXT"},
        {"..", "_."},
        {".", "_"},
        {".profile", "_profile"},
        {"", "UNBENANNT.BIN"},
        {"DIR/", "UNBENANNT.BIN"},
        {std::string("A\0B\x1b\x7f\xe4 C", 8),
         "A_B___"
         "_C"},
        {"temp.dat", "_temp.dat"},
        {"TEMP.DAT", "_TEMP.DAT"},
        {"VIELZULANGERNAME.TXT", "VIELZULANGER"},
    };
    // The limit of 12 counts the whole name, so the long one loses its extension.
    for (const Case& c : cases) EXPECT_EQ(DownloadFileName(c.given, 12), c.stored) << c.given;
}

TEST(DownloadDirectoryPrefix, GetsOneSeparator)
{
    EXPECT_EQ(DownloadDirectoryPrefix(""), "");
    EXPECT_EQ(DownloadDirectoryPrefix("/tmp/dl"), "/tmp/dl/");
    EXPECT_EQ(DownloadDirectoryPrefix("/tmp/dl/"), "/tmp/dl/");
}

struct DownloadFiles : DownloadTest {};

// The number takes the place of the extension, A.TXT to A.000, and is appended where there is
// none. The second round shows that an older copy is kept.
TEST_F(DownloadFiles, AnExistingFileIsMovedAsideToTheFirstFreeNumber)
{
    WriteFile("A.TXT", S("first"));
    ASSERT_TRUE(CreateDownloadFile(Path("A.TXT")));
    EXPECT_EQ(ReadFile("A.000"), S("first"));
    EXPECT_TRUE(ReadFile("A.TXT").empty());
    WriteFile("A.TXT", S("second"));
    ASSERT_TRUE(CreateDownloadFile(Path("A.TXT")));
    EXPECT_EQ(ReadFile("A.000"), S("first"));
    EXPECT_EQ(ReadFile("A.001"), S("second"));
    WriteFile("README", S("third"));
    ASSERT_TRUE(CreateDownloadFile(Path("README")));
    EXPECT_EQ(ReadFile("README.000"), S("third"));
}

TEST_F(DownloadFiles, ASymlinkInThePlaceIsMovedNotFollowed)
{
    WriteFile("target", S("keep"));
    ASSERT_EQ(symlink(Path("target").c_str(), Path("B.BIN").c_str()), 0);
    ASSERT_TRUE(CreateDownloadFile(Path("B.BIN")));
    // Writing is part of the check: had the link been left in place, these bytes would have landed
    // in its target.
    ASSERT_TRUE(WriteDownloadFile(Path("B.BIN"), 0, S("new").data(), 3));
    EXPECT_EQ(ReadFile("target"), S("keep"));
    EXPECT_EQ(ReadFile("B.BIN"), S("new"));
}

TEST_F(DownloadFiles, FilesAreNotExecutableAndWritesNeverCreate)
{
    ASSERT_TRUE(CreateDownloadFile(Path("P.EXE")));
    struct stat st;
    ASSERT_EQ(stat(Path("P.EXE").c_str(), &st), 0);
    // 0111 covers the execute bits of owner, group and others.
    EXPECT_EQ(st.st_mode & 0111, 0u);
    // Creation is left to CreateDownloadFile, so writing to an absent file fails and leaves
    // nothing behind.
    EXPECT_FALSE(WriteDownloadFile(Path("NEW.BIN"), 0, S("x").data(), 1));
    EXPECT_FALSE(Exists("NEW.BIN"));
}

}  // namespace
}  // namespace kvd
