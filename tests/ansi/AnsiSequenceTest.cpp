// ANSI control sequences: cursor movements, private modes, renditions,
// erasing and lines, each as a short stream and the page it leaves.
#include "tests/ansi/AnsiTestSupport.h"

#include "decoder/AnsiMode.h"
#include "decoder/DecoderEvents.h"

namespace kvd {
namespace {

using AnsiSequence = AnsiTest;

// The sequence counts rows and columns from one, the expected position from zero: "5;10H" ends at
// row 4, column 9.
struct MoveCase {
    const char* sequence;  // after ESC '['
    int row, column;
};

// Every case starts from row 9, column 19 of the 80 x 24 page.
constexpr MoveCase kMoves[] = {
    {"5;10H", 4, 9}, {"H", 0, 0},    {"0;0H", 0, 0}, {"7f", 6, 0},    {"30;90H", 0, 0}, {"3A", 6, 19}, {"A", 8, 19},
    {"0A", 8, 19},   {"20A", 0, 19}, {"2B", 11, 19}, {"2e", 11, 19},  {"20B", 0, 19},   {"5C", 9, 24}, {"99C", 9, 79},
    {"a", 9, 20},    {"5D", 9, 14},  {"99D", 9, 0},  {"2E", 11, 0},   {"2F", 7, 0},     {"5d", 5, 19}, {"d", 0, 19},
    {"C", 9, 20},    {"3r", 9, 19},  {"5'", 9, 19},  {"?25l", 9, 19}, {"?12;5H", 0, 4},
};

// The table fixes how movements end at the edges. From row 9, "20A" stops at row 0, but "20B",
// which would reach row 29, goes to row 0 as well; "99C" and "99D" stop at columns 79 and 0. An
// address off the page, "30;90H", goes home. A count of zero moves by one, as "0A" shows, and "5d"
// lands on row 5 counted from zero.
TEST_F(AnsiSequence, CursorMovements)
{
    for (const MoveCase& c : kMoves) {
        Feed(Csi("10;20H"));
        Feed(Csi(c.sequence));
        EXPECT_EQ(CursorRow(), c.row) << c.sequence;
        EXPECT_EQ(CursorColumn(), c.column) << c.sequence;
    }
}

// Without a number the step right behaves like a written character: from row 9, column 79 it goes
// to row 10, column 0. With a number, as "99C" in the table above, the cursor stops at column 79.
TEST_F(AnsiSequence, ForwardWithoutParametersWrapsAtTheLastColumn)
{
    Feed(Bytes({Csi("10;80H"), Csi("C")}));
    EXPECT_EQ(CursorRow(), 10);
    EXPECT_EQ(CursorColumn(), 0);
    // Line wrap is switched off directly in the decoder state, so the second half depends on no
    // other sequence.
    Screen().autoWrap = 0;
    Feed(Bytes({Csi("10;80H"), Csi("C")}));
    EXPECT_EQ(CursorRow(), 9) << "without line wrap the cursor stays";
    EXPECT_EQ(CursorColumn(), 79);
}

// A movement drops the rendition: both colours return to the default value and underlining ends. A
// stream must therefore set its colours after it has moved the cursor.
TEST_F(AnsiSequence, MovementsEndAsAddressingDoes)
{
    Feed(Bytes({Csi("31;44;4m"), Csi("A")}));
    const DecoderScreen& s = Screen();
    EXPECT_EQ(+s.parForeground, kColourDefault);
    EXPECT_EQ(+s.parBackground, kColourDefault);
    EXPECT_EQ(+s.parUnderline, 0);
    Feed(Csi("31m"));
    // The step right without a number is the exception and keeps foreground 1.
    Feed(Csi("C"));
    EXPECT_EQ(+s.parForeground, 1) << "the plain step right is no addressing";
}

// Showing and hiding the cursor each post one event that carries the position, here 5;10 as row 4,
// column 9. The fixture has emptied the queue, so the count of two is exact.
TEST_F(AnsiSequence, PrivateModesSwitchTheCursor)
{
    Feed(Bytes({Csi("5;10H"), Csi("?25h")}));
    EXPECT_EQ(+Screen().cursorShown, 1);
    Feed(Csi("?25l"));
    EXPECT_EQ(+Screen().cursorShown, 0);
    const auto events = Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], std::make_pair(int(DEC_MSG_CON), CursorParam(4, 9)));
    EXPECT_EQ(events[1], std::make_pair(int(DEC_MSG_COF), CursorParam(4, 9)));
}

TEST_F(AnsiSequence, PrivateModesAreIgnoredInAServiceBreak)
{
    Feed({0x1F, 0x2F, 0x40, 0x45});
    // Without this check the rest could pass for the wrong reason, should the bytes above fail to
    // start the service break.
    ASSERT_EQ(+Screen().serviceBreak, 1);
    Feed(Csi("?25h"));
    EXPECT_EQ(+Screen().cursorShown, 0);
    EXPECT_TRUE(Events().empty());
}

// The state expected after the sequence has run from foreground 7, background 0 and no underline.
struct RenditionCase {
    const char* sequence;
    int foreground, background, underline;
};

// Entering ANSI mode leaves white on black, no underline.
constexpr RenditionCase kRenditions[] = {
    {"31;44m", 1, 4, 0},
    {"31;44;0m", 7, 0, 0},
    {"33;10m", 7, 0, 0},
    {"36;12m", 7, 0, 0},
    {"4m", 7, 0, 1},
    {"31;44;7m", 4, 1, 0},                 // negative image: the colours change places
    {"32;8m", 0, 0, 0},                    // concealed: the foreground takes the background
    {"99;35;1m", 5, 0, 0},                 // unknown numbers are passed over
    {"37;40;;31m", 1, 0, 0},               // an empty number resets
    {"65566m", 7, 0, 0},                   // too large: saturates, never wraps to 30
    {"000031m", 7, 0, 0},                  // a sixth digit is dropped
    {"1;1;1;1;1;1;1;1;1;1;31m", 7, 0, 0},  // an eleventh number is dropped
};

// The limits on numbers show in the colour left behind. 65566 is 65536 + 30, so a 16-bit wrap
// would give colour 0 instead of 7. Of "000031" the five digits 00003 remain, so 31 is never seen.
// The numbers 10 and 12 bring back 7 on 0, whatever colour came before them.
TEST_F(AnsiSequence, Renditions)
{
    const DecoderScreen& s = Screen();
    for (const RenditionCase& c : kRenditions) {
        Feed(Csi("0m"));
        // Cleared by hand, so that the "4m" case cannot leak into the next one whatever "0m" does
        // to underlining.
        Screen().parUnderline = 0;
        Feed(Csi(c.sequence));
        EXPECT_EQ(+s.parForeground, c.foreground) << c.sequence;
        EXPECT_EQ(+s.parBackground, c.background) << c.sequence;
        EXPECT_EQ(+s.parUnderline, c.underline) << c.sequence;
    }
}

// The address "H" comes first because it puts both colours at the default value, unlike the 7 and
// 0 left by entering the mode. Exchanging two defaults must still give a visible pair, 8 on 7.
TEST_F(AnsiSequence, NegativeImageOfDefaultColoursIsLegible)
{
    Feed(Bytes({Csi("H"), Csi("7m"), Str("x")}));
    const ScreenCell& cell = CellAt(0, 0);
    EXPECT_EQ(CellForeground(cell), 8);
    EXPECT_EQ(CellBackground(cell), 7);
}

// The decoder's rendition must reach the cell itself: foreground 1, background 4 and the underline
// bit.
TEST_F(AnsiSequence, CharactersCarryTheRendition)
{
    Feed(Bytes({Csi("31;44;4m"), Str("R")}));
    const ScreenCell& cell = CellAt(0, 0);
    EXPECT_EQ(CellForeground(cell), 1);
    EXPECT_EQ(CellBackground(cell), 4);
    EXPECT_TRUE(cell.w1 & kW1Underline);
}

// The text of rows 0 to 3 after the sequence. Row 3 starts blank, so that a row pushed down by "L"
// becomes visible there.
struct EraseCase {
    const char* sequence;
    const char* rows[4];
};

// Rows 0 to 2 hold "ABCDEFGH"; the cursor stands in row 1, column 3.
constexpr EraseCase kErases[] = {
    {"K", {"ABCDEFGH", "ABC     ", "ABCDEFGH", "        "}},  {"0K", {"ABCDEFGH", "ABC     ", "ABCDEFGH", "        "}},
    {"1K", {"ABCDEFGH", "   DEFGH", "ABCDEFGH", "        "}}, {"2K", {"ABCDEFGH", "        ", "ABCDEFGH", "        "}},
    {"3K", {"ABCDEFGH", "ABCDEFGH", "ABCDEFGH", "        "}}, {"J", {"ABCDEFGH", "ABC     ", "ABCDEFGH", "        "}},
    {"1J", {"        ", "   DEFGH", "ABCDEFGH", "        "}}, {"L", {"ABCDEFGH", "        ", "ABCDEFGH", "ABCDEFGH"}},
    {"M", {"ABCDEFGH", "ABCDEFGH", "        ", "        "}},
};

// The cursor's own cell marks the border: "K" blanks from column 3 on, while "1K" stops at column
// 2. "J" leaves row 2 alone, whereas "1J" also blanks row 0. "L" moves rows 1 and 2 down by one,
// "M" moves row 2 up, and "3K" changes nothing.
TEST_F(AnsiSequence, ErasingAndLines)
{
    for (const EraseCase& c : kErases) {
        Feed(Csi("2J"));
        for (const char* at : {"1;1H", "2;1H", "3;1H"}) Feed(Bytes({Csi(at), Str("ABCDEFGH")}));
        Feed(Bytes({Csi("2;4H"), Csi(c.sequence)}));
        for (int row = 0; row < 4; ++row) EXPECT_EQ(Row(row), c.rows[row]) << c.sequence << " row " << row;
        EXPECT_EQ(CursorRow(), 1) << c.sequence;
        EXPECT_EQ(CursorColumn(), 3) << c.sequence;
        // Inserting and deleting lines shift part of the page; afterwards the scrolling area must
        // span the whole page again.
        EXPECT_EQ(+Screen().scrollTop, 0) << c.sequence;
        EXPECT_EQ(+Screen().scrollBottom, 23) << c.sequence;
    }
}

// The order matters: "44m" has to follow the last address, since addressing resets the colours.
// The blanks in columns 0 to 2 then take background 4.
TEST_F(AnsiSequence, ErasingUpToTheCursorTakesTheCurrentColours)
{
    Feed(Bytes({Csi("2;4H"), Str("x"), Csi("2;4H"), Csi("44m"), Csi("1K")}));
    for (int column = 0; column < 3; ++column) EXPECT_EQ(CellBackground(CellAt(1, column)), 4) << column;
    EXPECT_EQ(CellCode(CellAt(1, 3)), 'x') << "the cursor's own cell stays";
}

// There is no row below to push "gone" into, so row 23 is blanked and row 22 must not move.
TEST_F(AnsiSequence, InsertingOnTheLastRowOnlyBlanksIt)
{
    Feed(Bytes({Csi("23;1H"), Str("keep"), Csi("24;1H"), Str("gone"), Csi("24;1H"), Csi("L")}));
    EXPECT_EQ(Row(22, 4), "keep");
    EXPECT_EQ(Row(23, 4), "    ");
}

}  // namespace
}  // namespace kvd
