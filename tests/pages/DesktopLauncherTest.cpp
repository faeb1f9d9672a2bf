// Launchers for desktop objects: where they go, what they say, and that no
// file name can add arguments or field codes to the command they run.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/platform/DesktopLauncher.h"

namespace kvd {
namespace {

// Points XDG_DATA_HOME at a new temporary folder for each test, so that launchers land there and
// the folder can be searched and removed as a whole.
struct DesktopLauncher : ::testing::Test {
    std::string home;
    void SetUp() override
    {
        std::string folder = (std::filesystem::temp_directory_path() / "kvd-launch-XXXXXX").string();
        // mkdtemp replaces the six X in place, which is why the path is held in a string that can
        // be changed.
        ASSERT_NE(mkdtemp(folder.data()), nullptr);
        home = folder;
        setenv("XDG_DATA_HOME", home.c_str(), 1);
    }
    void TearDown() override
    {
        unsetenv("XDG_DATA_HOME");
        std::filesystem::remove_all(home);
    }
    static std::string Read(const std::filesystem::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Searches all levels, so a launcher written to a wrong subfolder is found too. Folders are
    // not listed, and the order is unspecified, so tests compare a single file or just the count.
    std::vector<std::filesystem::path> Launchers() const
    {
        std::vector<std::filesystem::path> files;
        for (const auto& e : std::filesystem::recursive_directory_iterator(home)) {
            if (e.is_regular_file()) files.push_back(e.path());
        }
        return files;
    }
};

TEST_F(DesktopLauncher, WritesALauncherIntoTheFolderOfTheObjectId)
{
    ASSERT_TRUE(WriteDesktopLauncher("<KORVELPROT>", "Sitzung 1", "/opt/korvel/kvd", "/home/u/Sitzung 1.PRO"));
    // The folder is the object id without its angle brackets. In the file name a blank becomes an
    // underscore and its hex code, _20, while the Name entry keeps the title as given.
    const std::filesystem::path file = home + "/korvel/KORVELPROT/Sitzung_201.desktop";
    ASSERT_EQ(Launchers(), std::vector<std::filesystem::path>{file});
    EXPECT_EQ(Read(file),
              "[Desktop Entry]\n"
              "Type=Application\n"
              "Name=Sitzung 1\n"
              "Exec=\"/opt/korvel/kvd\" \"/home/u/Sitzung 1.PRO\"\n"
              "Terminal=false\n");
}

TEST_F(DesktopLauncher, ReservedCharactersStayInsideTheOneArgument)
{
    // Used as both title and file name. In the Exec line a quote needs two backslashes before it:
    // undoing the value escapes leaves one, and undoing the quoting leaves the bare quote. A
    // single backslash therefore becomes four. The line feed is written as \n, so the second Exec=
    // cannot begin a line of its own.
    const std::string hostile = " a\"; rm -rf ~ %f `x` $HOME \\ %%\nExec=evil.PRO";
    ASSERT_TRUE(WriteDesktopLauncher("<KORVELPROT>", hostile, "/opt/kvd", hostile));
    const auto files = Launchers();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].parent_path(), home + "/korvel/KORVELPROT");
    // The value escapes come first (\\ for a backslash, \n, \s for a leading
    // blank), then the argument quoting (\" \` \$ \\) and %% for a percent sign.
    EXPECT_EQ(Read(files[0]),
              "[Desktop Entry]\n"
              "Type=Application\n"
              "Name=\\sa\"; rm -rf ~ %f `x` $HOME \\\\ %%\\nExec=evil.PRO\n"
              "Exec=\"/opt/kvd\" \" a\\\\\"; rm -rf ~ %%f \\\\`x\\\\` \\\\$HOME \\\\\\\\ %%%%\\nExec=evil.PRO\"\n"
              "Terminal=false\n");
}

TEST_F(DesktopLauncher, SameTitleReplacesOthersStayApart)
{
    ASSERT_TRUE(WriteDesktopLauncher("<KORVELPROT>", "a b", "/kvd", "eins.PRO"));
    // The underscore is itself escaped, as _5F, so "a_b" cannot take the file name of "a b", which
    // is a_20b.
    ASSERT_TRUE(WriteDesktopLauncher("<KORVELPROT>", "a_b", "/kvd", "zwei.PRO"));
    ASSERT_TRUE(WriteDesktopLauncher("<KORVELPROT>", "a b", "/kvd", "drei.PRO"));
    ASSERT_EQ(Launchers().size(), 2u);
    // The third call overwrote the first one's launcher, so eins.PRO is gone.
    EXPECT_NE(Read(home + "/korvel/KORVELPROT/a_20b.desktop").find("drei.PRO"), std::string::npos);
    EXPECT_NE(Read(home + "/korvel/KORVELPROT/a_5Fb.desktop").find("zwei.PRO"), std::string::npos);
}

TEST_F(DesktopLauncher, NamesNeverLeaveTheFolder)
{
    // The dots and slashes of the id are dropped, while those of the title become _2E and _2F, so
    // neither can form a path step.
    ASSERT_TRUE(WriteDesktopLauncher("<../../KORVELPROT>", "../../evil", "/kvd", "x.PRO"));
    EXPECT_EQ(Launchers(),
              std::vector<std::filesystem::path>{home + "/korvel/KORVELPROT/_2E_2E_2F_2E_2E_2Fevil.desktop"});
    // An id with nothing between its brackets gives an empty path, not the parent folder.
    EXPECT_EQ(DesktopFolderPath("<>"), "");
}

TEST_F(DesktopLauncher, RefusesWhatALauncherCannotCarry)
{
    EXPECT_FALSE(WriteDesktopLauncher("<KORVELPROT>", "", "/kvd", "x.PRO"));
    // The line feed in the earlier test has an escape and is accepted; the control characters 0x01
    // and 0x7F are refused, and no file is left behind.
    EXPECT_FALSE(WriteDesktopLauncher("<KORVELPROT>", "t", "/kvd", std::string("x\x01y.PRO")));
    EXPECT_FALSE(WriteDesktopLauncher("<KORVELPROT>", "t", "/kvd", std::string("x\x7Fy.PRO")));
    EXPECT_TRUE(Launchers().empty());
}

TEST_F(DesktopLauncher, FolderFollowsTheDataHome)
{
    EXPECT_EQ(DesktopFolderPath("<KORVELPROT>"), home + "/korvel/KORVELPROT");
    const char* userHome = getenv("HOME");
    // Copied before HOME is changed, because setenv may invalidate the text getenv returned. The
    // pointer itself is later only tested for null.
    const std::string savedHome = userHome ? userHome : "";
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", home.c_str(), 1);
    EXPECT_EQ(DesktopFolderPath("<KORVELPROT>"), home + "/.local/share/korvel/KORVELPROT");
    // A relative data home counts as unset, so the path under HOME is used again.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_EQ(DesktopFolderPath("<KORVELPROT>"), home + "/.local/share/korvel/KORVELPROT");
    // A HOME that was not set before is removed again, not left behind as an empty string.
    if (userHome)
        setenv("HOME", savedHome.c_str(), 1);
    else
        unsetenv("HOME");
}

}  // namespace
}  // namespace kvd
