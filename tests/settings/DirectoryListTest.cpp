/*
 * Tests the list of recently used directories, which is read from a profile file, extended as file
 * masks are noted and written back. NoteDirectory returns the slot of a mask's directory or -1,
 * and the list remembers the current slot between calls.
 */
#include <gtest/gtest.h>

#include "settings/DirectoryList.h"
#include "settings/SystemSettings.h"
#include "tests/settings/SettingsFixture.h"

namespace kvd {
namespace {

class DirectoryListTest : public SettingsFixture {
protected:
    void SetUp() override
    {
        SettingsFixture::SetUp();
        NameProgramDirectory();
        list = dir + "DIRLST.BIN";
    }
    std::string list;
};

TEST_F(DirectoryListTest, TheListEndsAtTheFirstMissingEntry)
{
    Spit(list, " [Directorys]\r\nEntry2=/c\r\nEntry0=/a\r\n");
    // Entry1 is absent, so reading stops there and Entry2 is not taken over, although the file has
    // it.
    ASSERT_EQ(LoadSystemVariables(), 1);
    EXPECT_EQ(DirList().entries[0], "/a");
    EXPECT_EQ(DirList().entries[1], "");
    EXPECT_EQ(DirList().entries[2], "");
}

TEST_F(DirectoryListTest, NotingFindsADirectoryOrAddsIt)
{
    Spit(list, " [Directorys]\r\nEntry0=/home/u/Bilder\r\nEntry1=/tmp\r\n");
    ASSERT_EQ(LoadSystemVariables(), 1);
    // The rows build on each other: the third fills slot 2 and the fourth slot 3, so their order
    // matters.
    const struct {
        const char* mask;
        int current;
    } cases[] = {
        {"/tmp/*.PRO", 1}, {"/HOME/U/bilder/*.DEC", 0}, {"/home/u/Neu/*.TXT", 2}, {"/*.TXT", 3}, {"*.TXT", -1},
    };
    // Case is ignored when comparing, so /HOME/U/bilder finds slot 0. A mask without a directory
    // gives -1 and leaves the current slot at 3.
    for (const auto& c : cases) EXPECT_EQ(NoteDirectory(c.mask), c.current) << c.mask;
    EXPECT_EQ(DirList().entries[2], "/home/u/Neu");
    EXPECT_EQ(DirList().entries[3], "/");
    EXPECT_EQ(DirList().current, 3);

    SaveDirectoryList();
    // Saving goes through the profile functions, so their changes are flushed before the file is
    // read directly.
    ASSERT_EQ(ProfileFlushAll(), 1);
    EXPECT_EQ(Slurp(list),
              " [Directorys]\r\nEntry4=\r\nEntry3=/\r\nEntry2=/home/u/Neu\r\nEntry1=/tmp\r\n"
              "Entry0=/home/u/Bilder\r\n");
    LoadDirectoryList();
    EXPECT_EQ(DirList().entries[2], "/home/u/Neu");
    EXPECT_EQ(DirList().entries[4], "");
}

TEST_F(DirectoryListTest, AFullListGivesUpItsOldestEntry)
{
    ASSERT_EQ(LoadSystemVariables(), 1);
    for (int n = 0; n < kDirListSlots; ++n) NoteDirectory("/d" + std::to_string(n) + "/*.*");
    // The other entries move down by one: /d0 drops out, /d1 lands in slot 0 and the new directory
    // takes the last slot.
    EXPECT_EQ(NoteDirectory("/neu/*.*"), kDirListSlots - 1);
    EXPECT_EQ(DirList().entries[0], "/d1");
    EXPECT_EQ(DirList().entries[kDirListSlots - 1], "/neu");
    // With its slash this directory is one character longer than kDirEntryMax, so it is refused.
    EXPECT_EQ(NoteDirectory("/" + std::string(kDirEntryMax, 'x') + "/*.*"), -1);
}

}  // namespace
}  // namespace kvd
