// Entering and leaving ANSI mode, printable bytes in it, and the two
// national character tables.
#include "tests/ansi/AnsiTestSupport.h"

#include "decoder/AnsiMode.h"
#include "decoder/CeptParser.h"
#include "decoder/DecoderEvents.h"
#include "tests/support/CharacterReference.h"

namespace kvd {
namespace {

using AnsiMode = DecoderTest;
using AnsiPage = AnsiTest;

// The page is first given text and a cursor address away from the top left corner, so that the
// blank cell and the home position checked at the end can only come from the erase sequence.
TEST_F(AnsiMode, EraseDisplayEntersAnEightyColumnParallelPage)
{
    Feed(Bytes({{0x1F, 0x2F, 0x42}, Str("CEPT"), {0x1F, 0x46, 0x41}}));
    Feed(Csi("2J"));
    const DecoderScreen& s = Screen();
    EXPECT_TRUE(InAnsiMode());
    // Unary plus promotes a small integer field to int, so a failed check prints a number and not
    // a raw character.
    EXPECT_EQ(+s.lastColumn, 79);
    EXPECT_EQ(+s.lastRow, 23);
    // Exactly one relayout is expected, and it carries the new width of 80 columns.
    EXPECT_EQ(Log().relayouts, std::vector<int>{80});
    EXPECT_EQ(+s.parallelMode, 1);
    EXPECT_EQ(+s.fullScreenColour, 0);
    EXPECT_EQ(+s.scrollTop, 0);
    EXPECT_EQ(+s.scrollBottom, 23);
    EXPECT_EQ(+s.parForeground, 7);
    EXPECT_EQ(+s.parBackground, 0);
    EXPECT_EQ(CursorRow(), 0);
    EXPECT_EQ(CursorColumn(), 0);
    EXPECT_EQ(CellCode(CellAt(0, 0)), ' ') << "the page is cleared";
}

// The mode follows the height of a page that is already eighty columns wide: 20 rows stay 20, and
// the scrolling area ends at row 19 instead of 23.
TEST_F(AnsiMode, AnEightyColumnPageKeepsItsRows)
{
    Feed({0x1F, 0x2D, 0x44});
    // Changing the page format may itself log a relayout; the log is emptied so that the check
    // below counts what ESC [ 2 J does.
    Log() = SinkLog{};
    Feed(Csi("2J"));
    EXPECT_TRUE(Log().relayouts.empty());
    EXPECT_EQ(LastRow(), 19);
    EXPECT_EQ(+Screen().scrollBottom, 19);
}

// The block kind decides here, not the bytes. The same address, row 1 and column 61 counted from
// one, has no effect in a text block but moves the cursor to column 60 when fed outside a block.
TEST_F(AnsiMode, ATextBlockLeavesBeforeItsBytesAreRead)
{
    Feed(Csi("2J"));
    // Column 60 exists only on the ANSI page.
    Feed(Csi("1;61H"), FRAME_TEXT);
    EXPECT_FALSE(InAnsiMode());
    EXPECT_EQ(LastColumn(), 39);
    EXPECT_EQ(LastRow(), 23);
    EXPECT_EQ(CursorColumn(), 0);
    // Leaving the mode also takes the scrolling area away, so no row limits of the ANSI page
    // survive on the CEPT page.
    EXPECT_EQ(+Screen().scrollTop, kNoScrollRow);
    // The counterpart: the mode is entered anew and the same bytes are fed with the default kind,
    // which shows that the block kind made the difference above.
    Feed(Csi("2J"));
    Feed(Csi("1;61H"));
    EXPECT_TRUE(InAnsiMode()) << "bytes outside a block keep the mode";
    EXPECT_EQ(CursorColumn(), 60);
}

// The reset undoes what entering set up: the page is back to 40 columns and has no scrolling area.
TEST_F(AnsiMode, AFullResetLeaves)
{
    Feed(Csi("2J"));
    Feed({0x1F, 0x2F, 0x41, 0x0D});
    EXPECT_FALSE(InAnsiMode());
    EXPECT_EQ(LastColumn(), 39);
    EXPECT_EQ(+Screen().scrollTop, kNoScrollRow);
}

// The fixture has already entered the mode and emptied the log, so an empty relayout list means
// that the second ESC [ 2 J cleared the page without laying it out again.
TEST_F(AnsiPage, ClearingAgainKeepsTheModeAndTheScrollingArea)
{
    Feed(Bytes({Str("text"), Csi("2J")}));
    EXPECT_TRUE(InAnsiMode());
    EXPECT_TRUE(Log().relayouts.empty());
    EXPECT_EQ(Row(0, 4), "    ");
    EXPECT_EQ(+Screen().scrollBottom, 23);
}

// The line feed on row 23 moves the page up by one: "bottom" goes from row 23 to row 22, "top"
// leaves the page from row 0, and the cursor stays on the last row.
TEST_F(AnsiPage, TheLastRowScrollsTheWholePage)
{
    Feed(Bytes({Str("top"), Csi("24;1H"), Str("bottom\r\n")}));
    EXPECT_EQ(Row(22, 6), "bottom");
    EXPECT_EQ(Row(0, 3), "   ") << "row 0 scrolled away";
    EXPECT_EQ(CursorRow(), 23);
}

// 0x9B stands for ESC alone, so the '[' must still follow it. The parameters count from one and
// the cursor from zero: 5;10 gives row 4, column 9.
TEST_F(AnsiPage, ControlSequenceIntroducerActsAsEscape)
{
    Feed({0x9B, '[', '5', ';', '1', '0', 'H'});
    EXPECT_EQ(CursorRow(), 4);
    EXPECT_EQ(CursorColumn(), 9);
}

TEST_F(AnsiPage, PrintableBytesAreWrittenAtOnceWithoutMarks)
{
    // With the supplementary set in GR, 0xC2 would wait for its letter on a
    // CEPT page.
    Feed({0x1B, 0x7D, 0xC2, 'a'});
    // The accent takes a cell of its own, as code 0xC2 without its high bit, 0x42. The letter
    // follows in the next cell with no mark, which is why the cursor ends at column 2.
    const ScreenCell& mark = CellAt(0, 0);
    EXPECT_EQ(CellCode(mark), 0x42);
    EXPECT_EQ(CellSet(mark), SET_SUPPLEMENTARY);
    EXPECT_EQ(CellCode(CellAt(0, 1)), 'a');
    EXPECT_EQ(GetField(CellAt(0, 1).w1, kW1Mark), 0u);
    EXPECT_EQ(CursorColumn(), 2);
}

// One byte under one table. Where translated is false the choice is not compared, so those rows
// leave it empty.
struct Translation {
    int table;
    uint8_t byte;
    bool translated;
    CharChoice choice;
};

// The DIN table's seven-bit bytes are held against DIN 66003 below; these are its line drawing
// and the IBM table, whose choices no host character set decides.
constexpr Translation kTranslations[] = {
    {ANSI_TABLE_DIN, 0xC9, true, {0x52, SET_MOSAIC3, 0}},
    {ANSI_TABLE_DIN, 0xB3, false, {}},
    {ANSI_TABLE_IBM, 'A', true, {0x41, SET_PRIMARY, 0}},
    {ANSI_TABLE_IBM, 0x5B, true, {0x5B, SET_PRIMARY, 0}},
    {ANSI_TABLE_IBM, '$', true, {0x24, SET_SUPPLEMENTARY, 0}},
    {ANSI_TABLE_IBM, 0xE4, true, {0x64, SET_PRIMARY, 0}},
    {ANSI_TABLE_IBM, 0x89, true, {0x29, SET_PRIMARY, 0}},
    {ANSI_TABLE_IBM, 0xB2, true, {0x4F, SET_MOSAIC, 0}},
    {ANSI_TABLE_IBM, 0xD9, true, {0x55, SET_MOSAIC3, 0}},
    {ANSI_TABLE_IBM, 0xDF, true, {0x23, SET_MOSAIC, 0}},
    {ANSI_TABLE_IBM, 0xFA, true, {0x4D, SET_MOSAIC3, 0}},
    {ANSI_TABLE_IBM, 0xFF, true, {0x7F, SET_PRIMARY, 0}},
    {ANSI_TABLE_IBM, 0x1B, false, {}},
    {2, 0x5B, true, {0x41, SET_PRIMARY, 8}},  // any table but IBM is DIN
};

TEST_F(AnsiPage, CharacterTables)
{
    EXPECT_EQ(AnsiCharTable(ActiveDecoder()), ANSI_TABLE_DIN);
    for (const Translation& t : kTranslations) {
        SetAnsiCharTable(t.table);
        // No row of the table expects -1, so a field that a successful translation forgets to fill
        // is noticed.
        CharChoice choice{-1, -1, -1};
        EXPECT_EQ(AnsiTranslate(ActiveDecoder(), t.byte, choice), t.translated) << t.table << " " << int(t.byte);
        if (!t.translated) continue;
        EXPECT_EQ(choice.code, t.choice.code) << t.table << " " << int(t.byte);
        EXPECT_EQ(choice.set, t.choice.set) << t.table << " " << int(t.byte);
        EXPECT_EQ(choice.mark, t.choice.mark) << t.table << " " << int(t.byte);
    }
}

// Every printable seven-bit byte, translated or stored as it is, shows what DIN 66003 means by
// it, $ and § included, which the primary set lacks.
TEST_F(AnsiPage, TheDinTableShowsWhatDin66003Means)
{
    // A missing reference stops the test here, with one clear message in place of a failure for
    // each of the 95 bytes.
    ASSERT_TRUE(test::Charsets().Complete()) << "charsets.md not read";
    for (int b = 0x20; b < 0x7F; ++b) {
        // Starts as the byte itself in the primary set. The result of AnsiTranslate is ignored on
        // purpose: a byte it does not translate is judged by this starting choice.
        CharChoice choice{b, SET_PRIMARY, 0};
        AnsiTranslate(ActiveDecoder(), uint8_t(b), choice);
        const char32_t din = test::HostCharacter("DIN_66003", std::string(1, char(b)));
        ASSERT_NE(din, 0u) << "no DIN 66003 converter";
        EXPECT_EQ(test::ShownCharacter(choice.code, choice.set, choice.mark), din) << "byte " << b;
    }
}

// One byte, '[', is followed through three states: the DIN table gives 0x41 with mark 8, the IBM
// table gives 0x5B, and the CEPT page after the reset stores 0x5B without a mark.
TEST_F(AnsiPage, TheTableAppliesOnlyInAnsiMode)
{
    Feed(Str("["));
    const ScreenCell& cell = CellAt(0, 0);
    EXPECT_EQ(CellCode(cell), 0x41);
    EXPECT_EQ(CellSet(cell), SET_PRIMARY);
    EXPECT_EQ(GetField(cell.w1, kW1Mark), 8u);
    EXPECT_EQ(CellForeground(cell), 7);
    EXPECT_EQ(CellBackground(cell), 0);

    // No new ESC [ 2 J is sent: the next character, at column 1, must already use the new table.
    SetAnsiCharTable(ANSI_TABLE_IBM);
    Feed(Str("["));
    EXPECT_EQ(CellCode(CellAt(0, 1)), 0x5B) << "the choice is in force at once";

    Feed({0x1F, 0x2F, 0x41});
    Feed(Str("["));
    EXPECT_EQ(CellCode(CellAt(0, 0)), 0x5B);
    EXPECT_EQ(GetField(CellAt(0, 0).w1, kW1Mark), 0u);
}

}  // namespace
}  // namespace kvd
