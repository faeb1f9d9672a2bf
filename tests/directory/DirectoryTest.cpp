/*
 * Tests the page directory from the bytes of SEITEN.DAT up to its dialogs. A test puts records in
 * the file, or leaves it missing, queues the answers dialogs will need, runs one operation and
 * compares the file, the combobox, the recorded hooks and the bytes sent down the line. Scripts
 * and answers must be queued before the call that opens the dialog, since that call runs them. New
 * records go to the front, so an insertion moves the index of the entries behind it.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "decoder/CeptParser.h"
#include "decoder/Decoder.h"
#include "decoder/DecoderScreen.h"
#include "pages/DirectoryDialog.h"
#include "pages/PageDirectory.h"
#include "pages/PageEntryDialog.h"
#include "settings/SystemSettings.h"
#include "tests/directory/DirectoryFixture.h"
#include "tests/support/WriteFaults.h"

namespace kvd {

namespace {

std::string Zeros(size_t n) { return std::string(n, '\0'); }

// Pads with zero bytes to the field width. The text must not be longer than the width, because the
// unsigned difference would wrap.
std::string Field(const std::string& text, size_t width) { return text + Zeros(width - text.size()); }

// One record byte for byte as the file holds it.
std::string Record(const std::string& name, const std::string& number, const std::string& link = "")
{
    // 1 + 30 + 90 + 90 + 256 makes 467 bytes for a record. The 30 bytes before the name stay zero
    // here, as adding an entry does not store its title.
    return Zeros(1) + Zeros(30) + Field(name, 90) + Field(number, 90) + Field(link, 256);
}

// The literal is split because a hex escape takes in every hex digit that follows, so the digits
// of the number would become part of \x13.
const std::string kRequest12345 =
    "\x13"
    "12345"
    "\x1c";

}  // namespace

TEST_F(DirectoryTest, AddedEntriesGoToTheFrontInTheRecordLayout)
{
    ASSERT_EQ(AddPageEntry(PageEntry{"title", "Bahn", "12345", "/x/A.MKO"}), 1);
    EXPECT_EQ(ReadFile("SEITEN.DAT"), Record("Bahn", "12345"));  // title and link never written
    ASSERT_EQ(AddPageEntry(PageEntry{"", "Post", "", ""}), 1);
    EXPECT_EQ(ReadFile("SEITEN.DAT"), Record("Post", "") + Record("Bahn", "12345"));
    EXPECT_TRUE(Hooked().messages.empty());
}

TEST_F(DirectoryTest, ATooLongNameIsCutBeforeAWholeCharacter)
{
    // The name field has 90 bytes, the last kept for the zero, which leaves 89. After 88 letters
    // the two-byte "ä" no longer fits and is dropped whole, while a single "b" still does.
    const std::string a88(88, 'a');
    ASSERT_EQ(AddPageEntry(PageEntry{"",
                                     a88 + "\xC3\xA4"
                                           "b",
                                     "1", ""}),
              1);  // "ä" would end at byte 90
    EXPECT_EQ(Names(), std::vector<std::string>{a88});
    ASSERT_EQ(AddPageEntry(PageEntry{"", a88 + "bc", "1", ""}), 1);
    EXPECT_EQ(Names().front(), a88 + "b");
    // The comparison uses the name as it would be stored: "bd" is cut to "b" and so meets the
    // entry added just before.
    EXPECT_EQ(AddPageEntry(PageEntry{"", a88 + "bd", "1", ""}), 0);  // the same name once stored
    EXPECT_EQ(Hooked().messages, std::vector<int>{124});
}

TEST_F(DirectoryTest, AnExistingNameIsRefusedAndTheFileLeftAlone)
{
    // The entry is written straight to the file, so the one message seen later can only come from
    // the refused addition.
    WriteDirectoryOf({{"", "Bahn", "1", ""}});
    const std::string before = ReadFile("SEITEN.DAT");
    EXPECT_EQ(AddPageEntry(PageEntry{"", "Bahn", "2", ""}), 0);
    EXPECT_EQ(Hooked().messages, std::vector<int>{124});
    EXPECT_EQ(ReadFile("SEITEN.DAT"), before);
    EXPECT_EQ(AddPageEntry(PageEntry{"", "BAHN", "2", ""}), 1);  // names compare case-sensitively
    EXPECT_EQ(Names(), (std::vector<std::string>{"BAHN", "Bahn"}));
}

TEST_F(DirectoryTest, TheComboboxListsEveryNameNewestFirst)
{
    // Added from E to A, each one going to the front, the names end up in the file from A to E.
    for (const char* name : {"E", "D", "C", "B", "A"}) AddPageEntry(PageEntry{"", name, "1", ""});
    FillDirectoryCombobox();
    EXPECT_EQ(plat.combos[TGT_COMBOBOX].items, (std::vector<std::string>{"A", "B", "C", "D", "E"}));
    EXPECT_EQ(plat.combos[TGT_COMBOBOX].selected, 0);

    AddPageEntry(PageEntry{"", "F", "1", ""});
    RefillDirectoryCombobox();
    EXPECT_EQ(plat.combos[TGT_COMBOBOX].items, (std::vector<std::string>{"F", "A", "B", "C", "D", "E"}));
    EXPECT_EQ(plat.combos[TGT_COMBOBOX].text, "F");
    // The refill leaves this global set; TearDown clears it so that it does not reach the next
    // test.
    EXPECT_TRUE(g_ignoreComboboxChange);
}

TEST_F(DirectoryTest, AnEmptyOrMissingDirectoryGetsTheDefaultEntry)
{
    // Both states must lead to the same result: the default entry is shown and also written to the
    // file.
    for (bool missing : {true, false}) {
        std::filesystem::remove(Path("SEITEN.DAT"));
        if (!missing) WriteFile("SEITEN.DAT", "");
        plat.combos.clear();
        FillDirectoryCombobox();
        EXPECT_EQ(plat.combos[TGT_COMBOBOX].items, std::vector<std::string>{"KVD Testdienst"}) << missing;
        EXPECT_EQ(ReadFile("SEITEN.DAT"), Record("KVD Testdienst", "0")) << missing;
    }
}

TEST_F(DirectoryTest, ADamagedFileIsListedByWholeRecordsAndItsTailKept)
{
    // Two records of garbage without any zero byte, then an incomplete third.
    std::string garbage(2 * kPageEntrySize + 100, '\0');
    // Letters from A to Z in turn, so no field contains the zero that would end its text.
    for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = char(0x41 + i % 26);
    WriteFile("SEITEN.DAT", garbage);

    const std::vector<std::string> names = Names();
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0].size(), 89u);  // a field without its zero ends at its width less one

    ASSERT_EQ(AddPageEntry(PageEntry{"", "Neu", "7", ""}), 1);
    // The old bytes follow the new record unchanged, including the 100 that make up no whole
    // record.
    EXPECT_EQ(ReadFile("SEITEN.DAT"), Record("Neu", "7") + garbage);
    ASSERT_EQ(DeletePageEntry(0), 1);
    EXPECT_EQ(ReadFile("SEITEN.DAT"), garbage);
    // The backup holds the file as it was just before the deletion, with the added record still in
    // front.
    EXPECT_EQ(ReadFile("SEITEN.BAK"), Record("Neu", "7") + garbage);
}

TEST_F(DirectoryTest, ChoosingAnEntrySendsItsPageRequestOrRunsItsLink)
{
    struct Case {
        std::string number, link, sent;
        std::vector<int> events;
        std::vector<std::string> followUps;
    };
    // The ending of the link decides. A .CMD or .rex link sends the page request, if there is a
    // number, and raises events 8 and 9. A .MKO link sends nothing itself but hands the request on
    // as the macro's follow-up, with events 6 and 7. With .txt nothing happens, not even the
    // request.
    const Case cases[] = {
        {"12345", "", kRequest12345, {}, {}},
        {"", "", "", {}, {}},
        {"12345", "/m/START.CMD", kRequest12345, {8, 9}, {}},
        {"", "/m/start.rex", "", {8, 9}, {}},
        {"12345", "/m/LOGIN.MKO", "", {6, 7}, {kRequest12345}},
        {"12345", "/m/notes.txt", "", {}, {}},
    };
    for (const Case& c : cases) {
        Hooked() = HookLog{};
        // "Page" is neither the first record nor unique: the entry must be found by name, and the
        // first match wins over the later one with number 1.
        WriteDirectoryOf({{"", "Other", "999", ""}, {"", "Page", c.number, c.link}, {"", "Page", "1", ""}});
        GoToPageEntry("Page");
        EXPECT_EQ(Sent(), c.sent) << c.link;
        EXPECT_EQ(Hooked().events, c.events) << c.link;
        EXPECT_EQ(Hooked().followUps, c.followUps) << c.link;
    }
    EXPECT_EQ(Hooked().macros, std::vector<std::string>{});  // the last case loaded no macro
}

TEST_F(DirectoryTest, AMacroThatDoesNotLoadLeavesTheEntryAtThat)
{
    WriteDirectoryOf({{"", "Page", "12345", "/m/LOGIN.MKO"}});
    Hooked().macroLoads = false;
    GoToPageEntry("Page");
    EXPECT_EQ(Hooked().macros, std::vector<std::string>{"/m/LOGIN.MKO"});
    // Events and follow-up depend on the macro having loaded; the page request is not sent in its
    // place.
    EXPECT_TRUE(Hooked().events.empty());
    EXPECT_TRUE(Hooked().followUps.empty());
    EXPECT_EQ(Sent(), "");
}

TEST_F(DirectoryTest, TheEntryDialogRefusesAnEmptyNameAndNonDigits)
{
    struct Case {
        std::string name, number;
        int message;  // 0: accepted
    };
    // An empty number is accepted, and "0815" shows that a leading zero is no obstacle.
    for (const Case& c : {Case{"", "1", 110}, Case{"Bahn", "12a", 111}, Case{"Bahn", "", 0}, Case{"Bahn", "0815", 0}}) {
        Hooked() = HookLog{};
        AnswerEntryDialog(c.name, c.number);
        // The entry starts with a link so that the check below can show that accepting the dialog
        // clears it.
        PageEntry entry{kTitleNew, "", "", "/m/A.MKO"};
        const int ok = RunPageEntryDialog(entry);
        EXPECT_EQ(ok, c.message == 0 ? 1 : 0) << c.number;
        EXPECT_EQ(Hooked().messages, c.message ? std::vector<int>{c.message} : std::vector<int>{});
        if (ok) {
            EXPECT_EQ(entry.link, "");
        }
    }
}

TEST_F(DirectoryTest, TakingOverAPageUsesItsHeaderNameAndLastRowNumber)
{
    // Row 1: an 8-letter name, blanks up to column 30, more text; the last row ends "Seite 12345a".
    const std::string tail = "Seite 12345a";
    // The address is split from the name because A to F are hex digits and would be drawn into
    // \x41. Eight letters and 22 blanks fill columns 0 to 29, so "Rest" begins in column 30,
    // outside the name.
    std::string page =
        "\x1f\x41\x41"
        "ABCDEFGH" +
        std::string(22, ' ') + "Rest";
    // Right-aligns the tail: on a page of 40 columns its 12 characters start at 39 + 1 - 12 = 28
    // and end in the last one.
    page += std::string("\x1f") + char(0x41 + LastRow()) + char(0x41 + LastColumn() + 1 - int(tail.size())) + tail;
    DecoderFeed(TheDecoder(), reinterpret_cast<const uint8_t*>(page.data()), page.size(), FRAME_TEXT);
    const PageEntry fromScreen = PageEntryFromScreen();
    EXPECT_EQ(fromScreen.name, "ABCDEFGH");
    EXPECT_EQ(fromScreen.number, "12345");

    // The script changes nothing and presses OK, so the record stored afterwards comes from the
    // screen alone.
    plat.dialogScripts[169].push_back([](HeadlessDialog& d) {
        EXPECT_EQ(d.ControlText(ENTRYDLG_TITLE), kTitleTakeOver);
        EXPECT_EQ(d.ControlText(ENTRYDLG_NAME), "ABCDEFGH");
        d.Press(1);
    });
    TakeOverPage();
    EXPECT_EQ(ReadFile("SEITEN.DAT"), Record("ABCDEFGH", "12345"));
    EXPECT_EQ(plat.combos[TGT_COMBOBOX].items, std::vector<std::string>{"ABCDEFGH"});
}

TEST_F(DirectoryTest, CancellingTheTakeOverStillRefillsTheCombobox)
{
    AnswerEntryDialog("X", "1", false);
    TakeOverPage();
    // Nothing was added, but refilling from the missing file created the default entry.
    EXPECT_EQ(Names(), std::vector<std::string>{"KVD Testdienst"});
    EXPECT_EQ(plat.combos[TGT_COMBOBOX].items, std::vector<std::string>{"KVD Testdienst"});
}

TEST_F(DirectoryTest, ChangingAnEntryKeepsItsLinkAndNewClearsIt)
{
    WriteDirectoryOf({{"", "A", "1", "/m/A.MKO"}, {"", "B", "2", "/m/B.CMD"}});
    plat.dialogScripts[167].push_back([this](HeadlessDialog& d) {
        d.ListSelect(DIRDLG_LIST, 1);
        d.Change(DIRDLG_LIST, 1);
        EXPECT_EQ(d.ControlText(DIRDLG_LINK_TEXT), "/m/B.CMD");
        // Queued from inside the running script, since the next action opens the entry dialog and
        // needs its answer ready.
        AnswerEntryDialog("B2", "22");
        d.Change(DIRDLG_LIST, kListEnter);  // as "~Ändern..."
        AnswerEntryDialog("C", "3");
        d.Press(DIRDLG_NEW);
        EXPECT_EQ(d.ListItemText(DIRDLG_LIST, 0), "C");
        EXPECT_EQ(d.ControlText(DIRDLG_LINK_TEXT), "Nicht verknüpft.");
        d.Press(1);
    });
    EditDirectory();
    DirectoryBytes bytes;
    ReadDirectory(bytes);
    // "C" went to the front, so "A" is now 1 and the changed entry has moved from 1 to 2. The
    // count must hold before the records are read by index.
    ASSERT_EQ(PageEntryCount(bytes), 3u);
    EXPECT_EQ(PageEntryAt(bytes, 2).name, "B2");
    EXPECT_EQ(PageEntryAt(bytes, 2).number, "22");
    EXPECT_EQ(PageEntryAt(bytes, 2).link, "/m/B.CMD");
    EXPECT_EQ(PageEntryAt(bytes, 0).link, "");
    EXPECT_EQ(plat.combos[TGT_COMBOBOX].items, (std::vector<std::string>{"C", "A", "B2"}));
}

TEST_F(DirectoryTest, ChangingANameIntoAnotherEntrysNameIsRefused)
{
    WriteDirectoryOf({{"", "A", "1", ""}, {"", "B", "2", ""}});
    const std::string before = ReadFile("SEITEN.DAT");
    plat.dialogScripts[167].push_back([this](HeadlessDialog& d) {
        d.ListSelect(DIRDLG_LIST, 1);
        // The new name already belongs to record 0, so the change is refused with the same message
        // as a duplicate addition.
        AnswerEntryDialog("A", "2");
        d.Press(DIRDLG_CHANGE);
        d.Press(1);
    });
    EditDirectory();
    EXPECT_EQ(Hooked().messages, std::vector<int>{124});
    EXPECT_EQ(ReadFile("SEITEN.DAT"), before);
}

TEST_F(DirectoryTest, DeletingTheOnlyEntryKeepsABackupAndTheDefaultComesBack)
{
    WriteDirectoryOf({{"", "A", "1", ""}});
    const std::string before = ReadFile("SEITEN.DAT");
    plat.dialogScripts[167].push_back([this](HeadlessDialog& d) {
        d.Press(DIRDLG_DELETE);
        EXPECT_EQ(d.ListCount(DIRDLG_LIST), 0);
        // While the dialog is open the file stays empty; the default entry is there once
        // EditDirectory has returned.
        EXPECT_EQ(ReadFile("SEITEN.DAT"), "");
        d.Press(1);
    });
    EditDirectory();
    // Writing the default entry does not replace the backup, which still holds the deleted record.
    EXPECT_EQ(ReadFile("SEITEN.BAK"), before);
    EXPECT_EQ(Names(), std::vector<std::string>{"KVD Testdienst"});
    EXPECT_TRUE(Hooked().messages.empty());
}

TEST_F(DirectoryTest, AWriteThatFailsLeavesTheOldDirectoryWhole)
{
    const struct {
        const char* name;
        int (*change)();
    } cases[] = {
        {"adding",
         [] {
             return AddPageEntry({"", "Neu", "7", ""});
         }},
        {"deleting", [] { return DeletePageEntry(0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Hooked().messages.clear();
        // Three records make both changes too big for a limit of one record: adding would write
        // four, deleting two.
        WriteDirectoryOf({{"", "A", "1", ""}, {"", "B", "2", ""}, {"", "C", "3", ""}});
        const std::string before = ReadFile("SEITEN.DAT");
        int changed = 0;
        {
            // The inner block ends the life of the limit before the file is compared and the next
            // case writes its own.
            FileSizeLimit full(kPageEntrySize);
            changed = c.change();
        }
        EXPECT_EQ(changed, 0);
        EXPECT_EQ(Hooked().messages, std::vector<int>{115});
        EXPECT_EQ(ReadFile("SEITEN.DAT"), before);
    }
}

TEST_F(DirectoryTest, AKillWhileAddingAndDeletingLeavesWholeRecords)
{
    WriteDirectoryOf({{"", "A", "1", ""}});
    // The delay grows from 1000 to 10100 microseconds, so the kill falls at different points of
    // the two writes.
    for (int round = 0; round < 8; ++round) {
        ASSERT_TRUE(KilledWhileRunning(
            [] {
                AddPageEntry({"", "Neu", "7", ""});
                DeletePageEntry(0);
            },
            useconds_t(1000 + round * 1300)));
        const std::string now = ReadFile("SEITEN.DAT");
        // The file cannot grow past two records: if a round is killed between adding and deleting,
        // the next one finds "Neu" already there and its addition is refused.
        EXPECT_TRUE(now.size() == kPageEntrySize || now.size() == 2 * kPageEntrySize) << now.size();
    }
}

TEST_F(DirectoryTest, TheDialogOnAnEmptyDirectoryClosesWithItsMessage)
{
    // SetUp leaves no SEITEN.DAT, so there is nothing to list. The script fails the test if it is
    // ever run.
    plat.dialogScripts[167].push_back([](HeadlessDialog&) { FAIL() << "the dialog stayed open"; });
    RunDirectoryDialog();
    EXPECT_EQ(Hooked().messages, std::vector<int>{117});
}

TEST_F(DirectoryTest, LinkingOffersTheMacroDirectoryAndCancellingUnlinks)
{
    Sys().fileMasks[MASK_MAKRO] = "/home/u/MAKRO.D/*.MKO";
    WriteDirectoryOf({{"", "A", "1", ""}});
    // The second, empty answer stands for a cancelled file dialog, which removes the link just
    // made.
    Hooked().fileAnswers = {"/home/u/MAKRO.D/LOGIN.MKO", ""};
    plat.dialogScripts[167].push_back([](HeadlessDialog& d) {
        d.Press(DIRDLG_LINK);
        EXPECT_EQ(d.ControlText(DIRDLG_LINK_TEXT), "/home/u/MAKRO.D/LOGIN.MKO");
        d.Press(DIRDLG_LINK);
        EXPECT_EQ(d.ControlText(DIRDLG_LINK_TEXT), "Nicht verknüpft.");
        d.Press(2);
    });
    RunDirectoryDialog();
    // The directory part of the macro mask is kept, but *.MKO gives way to *.*, so that files
    // other than macros can be linked too.
    EXPECT_EQ(Hooked().fileMasks, (std::vector<std::string>{"/home/u/MAKRO.D/*.*", "/home/u/MAKRO.D/*.*"}));
    EXPECT_EQ(ReadFile("SEITEN.DAT"), Record("A", "1"));
}

}  // namespace kvd
