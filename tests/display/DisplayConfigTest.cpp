/*
 * Checks how the display settings are loaded from the [Anzeige] section, applied through the hooks
 * and saved again. Each test writes or names a settings file, calls the code and then looks at
 * DisplayCfg, at the hook calls noted in g_calls or at the file as flushed to disk.
 */
#include <gtest/gtest.h>

#include "tests/display/DisplayFixture.h"

namespace kvd {
namespace {

using DisplayConfigTest = DisplayFixture;

// The first two fields count the other way round from the file: a stored 1 means shown and gives
// hidden 0.
struct LoadCase {
    const char* file;
    int32_t statusLineHidden;
    int32_t iconBarHidden;
    int16_t colourTableOption;
};

// Only a missing key or section gives the default; a present key is judged by
// its first character alone.
const LoadCase kLoadCases[] = {
    {"", 0, 0, COLOUR_TABLE_PURE},
    {"[Andere]\nStatuszeile=0\nDithering=1\n", 0, 0, COLOUR_TABLE_PURE},
    {"[Anzeige]\nStatuszeile=10\nIkonenleiste=1\nDithering=1\n", 0, 0, COLOUR_TABLE_DITHERED},
    {"[Anzeige]\nStatuszeile=\nIkonenleiste=\nDithering=\n", 1, 1, COLOUR_TABLE_PURE},
    {"[Anzeige]\nStatuszeile=0\nIkonenleiste=x1\nDithering=01\n", 1, 1, COLOUR_TABLE_PURE},
    {"[Anzeige]\nStatuszeile= 1\nIkonenleiste=0\nDithering=19\n", 1, 1, COLOUR_TABLE_DITHERED},
};

TEST_F(DisplayConfigTest, StoredValuesAreJudgedByTheirFirstCharacter)
{
    for (const LoadCase& c : kLoadCases) {
        SCOPED_TRACE(c.file);
        // Flushed first, so that nothing held from the previous case can land on top of the file
        // written next.
        ProfileFlushAll();
        Spit(ini, c.file);
        // The 9s are values that no case expects, so a field the load leaves untouched fails the
        // comparison.
        DisplayCfg() = DisplayConfig{9, 9, 9, 1};
        LoadDisplaySettings();
        EXPECT_EQ(DisplayCfg().statusLineHidden, c.statusLineHidden);
        EXPECT_EQ(DisplayCfg().iconBarHidden, c.iconBarHidden);
        EXPECT_EQ(DisplayCfg().colourTableOption, c.colourTableOption);
        EXPECT_EQ(StatusLineShown(), c.statusLineHidden == 0);
        EXPECT_EQ(IconBarShown(), c.iconBarHidden == 0);
    }
}

TEST_F(DisplayConfigTest, AMissingSettingsFileGivesTheDefaults)
{
    Sys().iniFile = dir + "NOSUCHDIR/KORVEL.INI";
    // Starts from the opposite of the defaults, so the load has to assign them.
    DisplayCfg() = DisplayConfig{1, 1, COLOUR_TABLE_DITHERED, 1};
    LoadDisplaySettings();
    EXPECT_TRUE(StatusLineShown());
    EXPECT_TRUE(IconBarShown());
    EXPECT_EQ(DisplayCfg().colourTableOption, COLOUR_TABLE_PURE);
}

TEST_F(DisplayConfigTest, StartUpAppliesTheChoicesAndLaysOutLast)
{
    const struct {
        const char* file;
        std::vector<std::string> calls;
    } cases[] = {
        {"", {"showIconBar", "adjustmentOff", "relayout"}},
        {"[Anzeige]\nStatuszeile=0\nIkonenleiste=0\nDithering=1\n",
         {"hideStatusLine", "hideIconBar", "adjustmentOn", "relayout"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ProfileFlushAll();
        Spit(ini, c.file);
        g_calls.clear();
        ApplyDisplaySettings();
        EXPECT_EQ(g_calls, c.calls);
        EXPECT_EQ(DisplayCfg().ansiCharTable, 1);
    }
}

TEST_F(DisplayConfigTest, SavingWritesTheThreeSwitchesOnly)
{
    // XPos stands for a foreign key in the same section, which saving has to keep.
    Spit(ini, "[Anzeige]\nXPos=12\n");
    SaveDisplaySettings(false, true, true);
    const std::string file = Flushed();
    EXPECT_NE(file.find("Statuszeile=0"), std::string::npos) << file;
    EXPECT_NE(file.find("Ikonenleiste=1"), std::string::npos) << file;
    EXPECT_NE(file.find("Dithering=1"), std::string::npos) << file;
    EXPECT_NE(file.find("XPos=12"), std::string::npos) << file;
    LoadDisplaySettings();
    EXPECT_FALSE(StatusLineShown());
    EXPECT_TRUE(IconBarShown());
    EXPECT_EQ(DisplayCfg().colourTableOption, COLOUR_TABLE_DITHERED);
}

TEST_F(DisplayConfigTest, EmptyHooksDoNothing)
{
    // Replaces the recording hooks of the fixture; the settings must still be loaded when there is
    // nothing to call.
    SetDisplayHooks({});
    Spit(ini, "[Anzeige]\nStatuszeile=0\n");
    ApplyDisplaySettings();
    EXPECT_FALSE(StatusLineShown());
    EXPECT_TRUE(g_calls.empty());
}

}  // namespace
}  // namespace kvd
