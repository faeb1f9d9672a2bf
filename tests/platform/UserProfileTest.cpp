/*
 * Reads and writes single keys of a sectioned ini file through UserProfileQuery and
 * UserProfileWrite, on real files in temporary folders named after the process id. A query carries
 * a default that comes back when the key cannot be had, and a write answers with a bool, after
 * which the tests look at the file itself. The folders are cleared before use as well as after,
 * since a failed ASSERT leaves a test before its last line.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>

#include "common/platform/UserProfile.h"

namespace kvd {
namespace {

std::string Slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(UserProfile, WritesAtOnceAndRewritesKeysInPlace)
{
    auto dir = std::filesystem::temp_directory_path() / ("kvd-profile-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::string path = (dir / "korvel" / "profile.ini").string();

    EXPECT_EQ(UserProfileQuery(path, "KORVEL", "KORVELDIR", "MIST"), "MIST");
    // The folder was removed above, so this write has to create the folders as well as the file.
    ASSERT_TRUE(UserProfileWrite(path, "KORVEL", "KORVELDIR", "/opt/korvel/"));
    ASSERT_TRUE(UserProfileWrite(path, "OTHER", "KORVELDIR", "x"));
    // The new key goes to the end of its own section, not of the file: [OTHER] already follows by
    // then.
    ASSERT_TRUE(UserProfileWrite(path, "KORVEL", "KORVELINI", "/opt/korvel/KORVEL.INI"));
    // Only the first '=' separates key from value, so "/home/a=b/" has to come back whole.
    ASSERT_TRUE(UserProfileWrite(path, "KORVEL", "KORVELDIR", "/home/a=b/"));
    EXPECT_EQ(Slurp(path),
              "[KORVEL]\nKORVELDIR=/home/a=b/\nKORVELINI=/opt/korvel/KORVEL.INI\n"
              "[OTHER]\nKORVELDIR=x\n");
    EXPECT_EQ(UserProfileQuery(path, "KORVEL", "KORVELDIR", ""), "/home/a=b/");
    EXPECT_EQ(UserProfileQuery(path, "OTHER", "KORVELDIR", ""), "x");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "korvel"), {}), 1) << "no file beside it";

    // A value that would break the line structure is refused, the file stays.
    EXPECT_FALSE(UserProfileWrite(path, "KORVEL", "KORVELDIR", "a\nKORVELINI=evil"));
    // Had the line break gone through, a second KORVELINI line would stand ahead of the real one.
    EXPECT_EQ(UserProfileQuery(path, "KORVEL", "KORVELINI", ""), "/opt/korvel/KORVEL.INI");
    std::filesystem::remove_all(dir);
}

TEST(UserProfile, AFileThatIsNoProfileIsNeitherReadWholeNorReplaced)
{
    auto dir = std::filesystem::temp_directory_path() / ("kvd-noprofile-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const struct {
        const char* name;
        void (*make)(const std::string& path);
    } cases[] = {
        {"far too large",
         [](const std::string& p) {
             // The key stands readable at the front and the file is 23 bytes over kUserProfileMax,
             // so the default "MIST" shows that the size alone rules it out.
             std::ofstream(p) << "[KORVEL]\nKORVELDIR=/x/\n" << std::string(kUserProfileMax, ';');
         }},
        {"a FIFO", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
        {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = (dir / c.name).string();
        c.make(path);
        // A FIFO or a folder counts as 0, so a regular file with content put in its place shows up
        // as a changed size below.
        const auto size = std::filesystem::is_regular_file(path) ? std::filesystem::file_size(path) : 0;
        EXPECT_EQ(UserProfileQuery(path, "KORVEL", "KORVELDIR", "MIST"), "MIST");
        EXPECT_FALSE(UserProfileWrite(path, "KORVEL", "KORVELDIR", "/y/"));
        EXPECT_EQ(std::filesystem::status(path).type() == std::filesystem::file_type::regular
                      ? std::filesystem::file_size(path)
                      : 0,
                  size);
    }
    std::filesystem::remove_all(dir);
}

// A write replaces the content only: a profile kept private stays so, and one behind a link stays
// behind it.
TEST(UserProfile, AWriteKeepsTheProfilesPermissionsAndItsLink)
{
    auto dir = std::filesystem::temp_directory_path() / ("kvd-linkedprofile-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string target = (dir / "dotfiles.ini").string(), link = (dir / "profile.ini").string();
    std::ofstream(target) << "[KORVEL]\nKORVELDIR=/x/\n";
    std::filesystem::permissions(target, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    std::filesystem::create_symlink(target, link);
    // Renaming a new file over the path would turn the link into a regular file and leave the
    // target at /x/; the checks below catch both.
    ASSERT_TRUE(UserProfileWrite(link, "KORVEL", "KORVELDIR", "/y/"));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(Slurp(target), "[KORVEL]\nKORVELDIR=/y/\n");
    EXPECT_EQ(std::filesystem::status(target).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    std::filesystem::remove_all(dir);
}

TEST(UserProfile, DefaultPathFollowsXdgConfigHome)
{
    // The last argument overwrites a value the environment already holds.
    setenv("XDG_CONFIG_HOME", "/tmp/xdgtest", 1);
    EXPECT_EQ(DefaultUserProfilePath(), "/tmp/xdgtest/korvel/profile.ini");
    unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace kvd
