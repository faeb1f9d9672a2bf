// A program directory of its own, a user profile that names it and the
// headless platform, for the settings tests.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "common/platform/HeadlessPlatform.h"
#include "common/profile/ProfileFile.h"
#include "settings/ProgramDirectory.h"

namespace kvd {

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

class SettingsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        home = std::filesystem::temp_directory_path() /
               ("kvd-settings-" + std::to_string(getpid()) + "-" + info->test_suite_name() + "." + info->name());
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(home / "KORVEL");
        dir = (home / "KORVEL").string() + "/";
        ini = dir + "KORVEL.INI";
        plat.profilePath = (home / "profile.ini").string();
        SetPlatform(&plat);
    }
    void TearDown() override
    {
        ProfileFlushAll();
        SetPlatform(nullptr);
        std::filesystem::remove_all(home);
    }
    void NameProgramDirectory()
    {
        plat.ProfileWrite(kProfileApp, kProfileDirKey, dir);
        plat.ProfileWrite(kProfileApp, kProfileIniKey, ini);
    }

    HeadlessPlatform plat;
    std::filesystem::path home;
    std::string dir;  // the program directory, ending in '/'
    std::string ini;
};

}  // namespace kvd
