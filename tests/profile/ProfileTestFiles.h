// A private folder per test and whole-file reads and writes for the settings-file tests.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "common/profile/ProfileFile.h"

namespace kvd {

// A file that can't be opened gives an empty string, the same as an empty file. Binary mode leaves
// each \r\n as two characters, so sizes can be checked to the byte.
inline std::string Slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void Spit(const std::string& path, const std::string& content)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

class ProfileFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id, suite and test name together keep tests that run at the same time out of
        // each other's folder.
        folder = std::filesystem::temp_directory_path() /
                 ("kvd-test-" + std::to_string(getpid()) + "-" + info->test_suite_name() + "." + info->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override
    {
        // Flushed while the folder still exists, so that no pending write of this test is left for
        // the next one.
        ProfileFlushAll();
        std::filesystem::remove_all(folder);
    }
    std::string Path(const std::string& name) const { return (folder / name).string(); }

    std::filesystem::path folder;
};

}  // namespace kvd
