/*
 * Tests the log of past connections: a table with a fixed number of slots, its text lines, its
 * profile file and the dialog that edits it. The fixture points the settings at a file in a
 * temporary folder, makes three slots and starts the online clock at a known time. Entries take
 * their start time from that clock and their fee text from the fee record. The settings, the table
 * and the profile cache are global, so the order of saving, flushing and reallocating matters in
 * the tests.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/profile/ProfileFile.h"
#include "settings/ConnectionLog.h"
#include "settings/ConnectionLogDialog.h"
#include "settings/OnlineClock.h"
#include "settings/SystemSettings.h"
#include "tests/fees/ClockFixture.h"

namespace kvd {

namespace {

class ConnectionLogTest : public ClockFixture {
protected:
    void SetUp() override
    {
        // Comes first because setting the time and starting the online clock need the platform and
        // the UTC zone.
        ClockFixture::SetUp();
        folder = std::filesystem::temp_directory_path() / ("kvd-log-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        Sys().verbFName = (folder / "VERB.INI").string();
        Sys().verbDataAutoSave = 0;
        AllocateConnectionLog(3);
        fees.text = "DM 01,23";
        SetNow(2026, 3, 10, 9, 5, 7);
        StartOnlineClock();  // the connection begins
    }
    void TearDown() override
    {
        // Profile writes still pending go out while the folder exists and are then removed with
        // it.
        ProfileFlushAll();
        std::filesystem::remove_all(folder);
        ClockFixture::TearDown();
    }
    std::filesystem::path folder;
    FeeRecord fees;
};

// Every minute begun counts: whole minutes plus one. 59 seconds give 0 + 1 = 1, exactly 60 already
// give 2, and 3599 give 59 + 1 = 60.
TEST_F(ConnectionLogTest, MinutesOfAConnection)
{
    EXPECT_EQ(ConnectionLogMinutes(0), 1);
    EXPECT_EQ(ConnectionLogMinutes(59), 1);
    EXPECT_EQ(ConnectionLogMinutes(60), 2);
    EXPECT_EQ(ConnectionLogMinutes(3599), 60);
}

TEST_F(ConnectionLogTest, EntriesFillFreeSlotsUntilFull)
{
    SetNow(2026, 3, 10, 9, 8, 40);  // the entry is written when the line has gone down
    EXPECT_EQ(AddConnectionLogEntry("Ein sehr langer Zugang", fees, 3), 1);
    const ConnectionLogEntry& e = ConnectionLog()[0];
    // Names are cut to 15 characters, here just before the blank and "Zugang".
    EXPECT_EQ(e.zugang, "Ein sehr langer");
    EXPECT_EQ(e.zugang.size(), 15u);
    EXPECT_EQ(e.timeDate, "10:03:2026-09:05:07") << "the time the connection began";
    EXPECT_EQ(e.feeText, "DM 01,23");
    EXPECT_EQ(e.minutes, 3);
    EXPECT_EQ(AddConnectionLogEntry("B", fees, 1), 1);
    EXPECT_EQ(AddConnectionLogEntry("C", fees, 1), 1);
    // With three slots taken the fourth entry is refused with 0 and no older one is pushed out.
    // Once slot 1 is freed, the same entry goes into that gap.
    EXPECT_EQ(AddConnectionLogEntry("D", fees, 1), 0);
    FreeConnectionLogEntry(ConnectionLog()[1]);
    EXPECT_EQ(AddConnectionLogEntry("D", fees, 1), 1);
    EXPECT_EQ(ConnectionLog()[1].zugang, "D");
}

TEST_F(ConnectionLogTest, ListLineLayout)
{
    ConnectionLogEntry e{"T-Online", "10:03:2026-09:05:07", 7, "DM 00,94", "DM 00,50"};
    // The line drops the seconds, turns the colons of the date into dots and right-aligns the
    // minutes, so 7 and 42 end in the same column.
    EXPECT_EQ(ConnectionLogLine(e), "T-Online       10.03.2026 09:05   7Min.     DM 00,94    DM 00,50");
    e.zugang = "Bildschirmtext";
    e.minutes = 42;
    e.secondFeeText.clear();
    // The name gets 12 characters and three blanks, so "Bildschirmtext" loses its last two
    // letters. The gap before the second fee stays even when that fee is empty.
    EXPECT_EQ(ConnectionLogLine(e), "Bildschirmte   10.03.2026 09:05  42Min.     DM 00,94    ");
}

TEST_F(ConnectionLogTest, SavedAndLoadedBack)
{
    AddConnectionLogEntry("A", fees, 2);
    AddConnectionLogEntry("B", fees, 5);
    ConnectionLog()[0].secondFeeText = "DM 00,10";
    SaveConnectionLog();
    // A slot freed later is blanked in the file, so it does not come back.
    FreeConnectionLogEntry(ConnectionLog()[1]);
    SaveConnectionLog();
    ASSERT_EQ(ProfileFlushAll(), 1);

    // Replaces the table with empty slots, so that what is checked below can only have come from
    // the file.
    AllocateConnectionLog(3);
    LoadConnectionLog(Sys().verbFName);
    const ConnectionLogEntry& a = ConnectionLog()[0];
    EXPECT_EQ(a.zugang, "A");
    EXPECT_EQ(a.timeDate, "10:03:2026-09:05:07");
    EXPECT_EQ(a.minutes, 2);
    EXPECT_EQ(a.feeText, "DM 01,23");
    EXPECT_EQ(a.secondFeeText, "DM 00,10");
    EXPECT_TRUE(ConnectionLog()[1].zugang.empty());
}

TEST_F(ConnectionLogTest, DamagedFileLoadsWithoutFault)
{
    // Each line breaks a rule: a name of 26 letters, a number beyond 32 bits, a date of 31
    // characters, lines without an equals sign, an unclosed section. The temporary stream closes
    // at the end of the statement, so the file is complete before the load.
    std::ofstream(Sys().verbFName, std::ios::binary)
        << "[VerbDaten]\nEntry0Zugang=ABCDEFGHIJKLMNOPQRSTUVWXYZ\nEntry0NumVerb=99999999999\n"
           "Entry0TimeDate=0123456789012345678901234567890\ngarbage without equals\n"
           "Entry1Zugang\n[VerbDaten\nEntry2Zugang=C\nEntry2NumVerb=-x\n";
    AllocateConnectionLog(3);
    LoadConnectionLog(Sys().verbFName);
    const ConnectionLogEntry& e = ConnectionLog()[0];
    // Only the length limits are pinned, 15 for the name and 19 for date and fee; what a damaged
    // number loads as is left open.
    EXPECT_LE(e.zugang.size(), 15u);
    EXPECT_LE(e.timeDate.size(), 19u);
    for (const ConnectionLogEntry& slot : ConnectionLog()) EXPECT_LE(slot.feeText.size(), 19u);
}

TEST_F(ConnectionLogTest, NoFileNameNeitherLoadsNorSaves)
{
    Sys().verbFName.clear();
    AddConnectionLogEntry("A", fees, 1);
    SaveConnectionLog();
    LoadConnectionLog("");
    // Loading without a name must leave the table alone, not clear it.
    EXPECT_EQ(ConnectionLog()[0].zugang, "A");
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    // A negative count gives a table without slots.
    AllocateConnectionLog(-5);
    EXPECT_TRUE(ConnectionLog().empty());
}

TEST_F(ConnectionLogTest, DialogDeletesSavesAndTakesAutoSaveWithOk)
{
    AddConnectionLogEntry("A", fees, 1);
    AddConnectionLogEntry("B", fees, 12);
    // The script has to be queued before the dialog runs. An ASSERT inside it leaves only the
    // lambda, not the test.
    plat.dialogScripts[114].push_back([](HeadlessDialog& d) {
        ASSERT_EQ(d.ListCount(LOGDLG_LIST), 2);
        d.ListSelect(LOGDLG_LIST, 0);
        d.Press(LOGDLG_DELETE);
        ASSERT_EQ(d.ListCount(LOGDLG_LIST), 1);
        EXPECT_EQ(d.ListItemText(LOGDLG_LIST, 0).substr(0, 1), "B");
        d.SetControlValue(LOGDLG_AUTO_SAVE, 1);
        d.Press(9999);  // ~Hilfe
        EXPECT_FALSE(d.dismissed) << "the help keeps the dialog open";
        d.Press(1);
    });
    EXPECT_EQ(RunConnectionLogDialog(), 1);
    EXPECT_EQ(plat.helpPanels, std::vector<int>{4900});
    EXPECT_TRUE(ConnectionLog()[0].zugang.empty());
    EXPECT_EQ(Sys().verbDataAutoSave, 1);
    // Deleting A does not move B up: B keeps slot 1, and so its key in the file is still Entry1.
    EXPECT_EQ(ProfileReadText("VerbDaten", "Entry1Zugang", "", 15, Sys().verbFName), "B");

    plat.dialogScripts[114].push_back([](HeadlessDialog& d) {
        d.SetControlValue(LOGDLG_AUTO_SAVE, 0);
        d.Press(2);
    });
    // Cancel returns 0 and drops the changed check box, so auto save keeps the 1 from the first
    // run.
    EXPECT_EQ(RunConnectionLogDialog(), 0);
    EXPECT_EQ(Sys().verbDataAutoSave, 1);
}

}  // namespace

}  // namespace kvd
