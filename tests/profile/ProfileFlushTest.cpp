#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "common/profile/ProfileFile.h"
#include "tests/profile/ProfileTestFiles.h"

namespace kvd {
namespace {

using ProfileFlushTest = ProfileFolder;

constexpr int kKeys = 120;

// Every value of one generation carries its number, so a file mixed from two
// generations or cut short shows at once.
void WriteGeneration(const std::string& path, int generation)
{
    std::string value = std::to_string(generation) + std::string(400, 'g');
    for (int k = 0; k < kKeys; ++k)
        ProfileWriteString("Gen", ("Key" + std::to_string(k)).c_str(), value.c_str(), path.c_str());
}

// The generation the whole file holds, or -1 when it is not one whole generation.
int WholeGeneration(const std::string& path)
{
    std::string text = Slurp(path);
    int generation = -1;
    for (int k = 0; k < kKeys; ++k) {
        std::string value = ProfileReadText("Gen", ("Key" + std::to_string(k)).c_str(), "", 500, path);
        if (value.size() < 400) return -1;
        int g = std::atoi(value.c_str());
        if (std::to_string(g) + std::string(400, 'g') != value || (generation >= 0 && g != generation)) return -1;
        generation = g;
    }
    ProfileFlushAll();
    // The whole text is those lines and nothing else: nothing torn off, nothing left over.
    size_t expected = 1 + 7 + kKeys * (std::string("Key=\r\n").size() + 400 + std::to_string(generation).size());
    for (int k = 0; k < kKeys; ++k) expected += std::to_string(k).size();
    return text.size() == expected ? generation : -1;
}

TEST_F(ProfileFlushTest, AKillDuringFlushLeavesTheOldOrTheNewFile)
{
    std::string path = Path("KORVEL.INI");
    WriteGeneration(path, 0);
    ASSERT_EQ(ProfileFlushAll(), 1);
    ASSERT_EQ(WholeGeneration(path), 0);

    for (int round = 0; round < 12; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int generation = 1;; ++generation) {
                WriteGeneration(path, generation);
                ProfileFlushAll();
            }
        }
        usleep(static_cast<useconds_t>(2000 + round * 1700));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_GE(WholeGeneration(path), 0) << "round " << round;
    }
}

}  // namespace
}  // namespace kvd
