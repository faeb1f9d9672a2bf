// A program directory of its own, a user profile that names it and the
// headless platform, for the settings tests.
#pragma once

#include <string>

#include "common/platform/HeadlessPlatform.h"
#include "settings/ProgramDirectory.h"
#include "tests/profile/ProfileTestFiles.h"

namespace kvd {

class SettingsFixture : public ProfileFolder {
protected:
    void SetUp() override
    {
        ProfileFolder::SetUp();
        home = folder;
        std::filesystem::create_directories(home / "KORVEL");
        dir = (home / "KORVEL").string() + "/";
        ini = dir + "KORVEL.INI";
        plat.profilePath = (home / "profile.ini").string();
        SetPlatform(&plat);
    }
    void TearDown() override
    {
        ProfileFolder::TearDown();
        SetPlatform(nullptr);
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
