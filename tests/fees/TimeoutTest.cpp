/*
 * Runs the timeout and fee dialogs on the headless platform and checks what they store. A test
 * queues a script for a dialog number, and the following Run call plays it; button 1 confirms and
 * returns 1, button 2 cancels and returns 0. Timeout values go to a profile file in a temporary
 * folder, fee values into the records of Zugaenge(). The idle timeout itself is stepped with the
 * platform's simulated time.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "common/profile/ProfileFile.h"
#include "settings/FeeDialog.h"
#include "settings/Fees.h"
#include "settings/SystemSettings.h"
#include "settings/TimeoutDialog.h"
#include "settings/TimeoutSettings.h"
#include "settings/Zugaenge.h"
#include "tests/fees/ClockFixture.h"

namespace kvd {

namespace {

class DialogTest : public ClockFixture {
protected:
    void SetUp() override
    {
        ClockFixture::SetUp();
        // The process number keeps test processes running side by side out of each other's folder.
        folder = std::filesystem::temp_directory_path() / ("kvd-timeout-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        Sys().iniFile = (folder / "KORVEL.INI").string();
        TimeoutSettings() = TimeoutSettingsRecord{};
    }
    void TearDown() override
    {
        // Flush while the folder still exists; afterwards the settings file has no place to be
        // written to.
        ProfileFlushAll();
        std::filesystem::remove_all(folder);
        ClockFixture::TearDown();
    }
    // Gives "-" for a key that is not stored, so that a missing key differs from a stored "0".
    std::string Key(const char* key) { return ProfileReadText("TIMEOUT", key, "-", 10, Sys().iniFile); }
    std::filesystem::path folder;
};

TEST_F(DialogTest, TimeoutDialogMinutesAndChoices)
{
    // Minutes from 1 to 99 are kept; "0", "100" and an empty field become 6. When both choices are
    // set, disconnect wins and hold is stored as 0; when neither is set, both stay 0.
    struct Case {
        const char* minutes;
        int disconnect, hold;
        const char* zeit;
        const char* trennen;
        const char* halten;
    } cases[] = {
        {"0", 0, 1, "6", "0", "1"}, {"100", 1, 0, "6", "1", "0"}, {"99", 1, 1, "99", "1", "0"},
        {"1", 0, 0, "1", "0", "0"}, {"", 0, 0, "6", "0", "0"},
    };
    for (const Case& c : cases) {
        plat.dialogScripts[101].push_back([&c](HeadlessDialog& d) {
            d.SetControlText(TIMEOUTDLG_MINUTES, c.minutes);
            d.SetControlValue(TIMEOUTDLG_DISCONNECT, c.disconnect);
            d.SetControlValue(TIMEOUTDLG_HOLD, c.hold);
            d.Press(1);
        });
        EXPECT_EQ(RunTimeoutDialog(), 1);
        EXPECT_EQ(Key("ZEIT"), c.zeit) << c.minutes;
        EXPECT_EQ(Key("EIN"), "1");
        EXPECT_EQ(Key("TRENNEN"), c.trennen) << c.minutes;
        EXPECT_EQ(Key("HALTEN"), c.halten) << c.minutes;
    }
}

TEST_F(DialogTest, TimeoutSettingsReadAndShown)
{
    ReadTimeoutSettings();
    EXPECT_EQ(TimeoutSettings().minutes, 6);
    // 6 minutes * 60 * 1000 = 360000 ms.
    EXPECT_EQ(TimeoutSettings().milliseconds, 360000u);
    plat.dialogScripts[101].push_back([](HeadlessDialog& d) {
        EXPECT_EQ(d.ControlValue(TIMEOUTDLG_HOLD), 1) << "with neither stored, one is chosen all the same";
        EXPECT_EQ(d.ControlValue(TIMEOUTDLG_DISCONNECT), 0);
        d.Press(2);
    });
    EXPECT_EQ(RunTimeoutDialog(), 0);
    ProfileWriteString("TIMEOUT", "ZEIT", "0", Sys().iniFile.c_str());
    ProfileWriteString("TIMEOUT", "TRENNEN", "1", Sys().iniFile.c_str());
    ProfileWriteString("TIMEOUT", "HALTEN", "1", Sys().iniFile.c_str());
    ReadTimeoutSettings();
    // Reading treats a stored 0 differently from the dialog: it becomes 99, whereas a missing
    // value becomes 6.
    EXPECT_EQ(TimeoutSettings().minutes, 99);
    plat.dialogScripts[101].push_back([](HeadlessDialog& d) {
        EXPECT_EQ(d.ControlText(TIMEOUTDLG_MINUTES), "99");
        // Both choices are stored as 1, but the dialog shows just one of them, again disconnect.
        EXPECT_EQ(d.ControlValue(TIMEOUTDLG_DISCONNECT), 1);
        EXPECT_EQ(d.ControlValue(TIMEOUTDLG_HOLD), 0);
        d.Press(2);
    });
    EXPECT_EQ(RunTimeoutDialog(), 0);
    // Confirming would have stored EIN as "1"; that it is still missing shows that both cancelled
    // dialogs wrote nothing.
    EXPECT_EQ(Key("EIN"), "-");
}

TEST_F(DialogTest, TimeoutStepReportsOnceAfterIdleMinutes)
{
    TimeoutSettings() = {1, 0, 1, 1, 60000};
    NoteUserInput();
    // The limit is reached at exactly 60000 ms without input: nothing at 59999, the report one
    // millisecond later, and no second report for the same idle time.
    plat.Advance(59999);
    EXPECT_EQ(TimeoutStep(), TIMEOUT_NONE);
    plat.Advance(1);
    EXPECT_EQ(TimeoutStep(), TIMEOUT_HOLD);
    EXPECT_EQ(TimeoutStep(), TIMEOUT_NONE);
    TimeoutSettings().on = 0;
    plat.Advance(120000);
    EXPECT_EQ(TimeoutStep(), TIMEOUT_NONE);
}

TEST_F(DialogTest, FeeDialogStoresValuesOrDefaults)
{
    Zugaenge().assign(2, ZugangRecord{});
    SetField(Zugaenge()[0].name, "A");
    SetField(Zugaenge()[1].name, "B");
    SetField(Zugaenge()[1].phoneUnitPrice, "12");
    plat.dialogScripts[105].push_back([](HeadlessDialog& d) {
        EXPECT_EQ(d.ControlText(FEEDLG_FIRST_FIELD + FEE_PHONE_UNIT_NORMAL), "480");
        d.SetControlText(FEEDLG_FIRST_FIELD + FEE_PHONE_UNIT_NORMAL, "0");
        d.SetControlText(FEEDLG_FIRST_FIELD + FEE_PHONE_UNIT_CHEAP, "1000");
        d.SetControlText(FEEDLG_FIRST_FIELD + FEE_PHONE_UNIT_PRICE, "999");
        d.Change(FEEDLG_FIRST_FIELD + FEE_PHONE_UNIT_PRICE);
        // Changing the access in the list must keep what was typed for the first one and show the
        // second one's own values: 12 appears here, and the 999 is still found in the first record
        // after confirming.
        d.ListSelect(FEEDLG_ACCESS_LIST, 1);
        d.Change(FEEDLG_ACCESS_LIST, 1);
        EXPECT_EQ(d.ControlText(FEEDLG_FIRST_FIELD + FEE_PHONE_UNIT_PRICE), "12");
        d.SetControlText(FEEDLG_FIRST_FIELD + FEE_DATEX_PRICE_CHEAP, "5x");
        d.SetControlText(FEEDLG_FIRST_FIELD + FEE_DATEX_UNIT_CHEAP, "90");
        d.Press(1);
    });
    EXPECT_EQ(RunFeeDialog(), 1);
    const ZugangRecord& a = Zugaenge()[0];
    // Unusable entries fall back to the field's default: "0" to 480, "1000" to 720 and, for the
    // second access, "5x" to 2. The 999 shows that three digits are accepted.
    EXPECT_EQ(FieldText(a.phoneUnitNormal), "480");
    EXPECT_EQ(FieldText(a.phoneUnitCheap), "720");
    EXPECT_EQ(FieldText(a.phoneUnitPrice), "999");
    const ZugangRecord& b = Zugaenge()[1];
    EXPECT_EQ(FieldText(b.phoneUnitPrice), "12");
    EXPECT_EQ(FieldText(b.datexPriceCheap), "2");
    EXPECT_EQ(FieldText(b.datexUnitCheap), "90");

    plat.dialogScripts[105].push_back([](HeadlessDialog& d) {
        d.SetControlText(FEEDLG_FIRST_FIELD + FEE_PHONE_UNIT_PRICE, "7");
        d.Press(2);
    });
    EXPECT_EQ(RunFeeDialog(), 0);
    // The 7 was typed but cancelled, so the record keeps the value from the first run.
    EXPECT_EQ(FieldText(Zugaenge()[0].phoneUnitPrice), "999");
}

}  // namespace

}  // namespace kvd
