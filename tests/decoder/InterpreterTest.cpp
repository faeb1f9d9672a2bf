/*
 * Feeds byte streams to the interpreter and checks what they leave behind: the cursor, the cells,
 * the posted events, the damage and the calls logged by the sink. Some tests write their streams
 * as scripts, whose result is empty when every expectation held; others feed raw bytes where the
 * split into chunks, the frame kind or the sink's state matters. In raw addresses a row or column
 * is its byte less 0x41, so US 0x45 0x4A means row 4, column 9.
 */
#include "decoder/CeptCodes.h"
#include "tests/decoder/DecoderTestSupport.h"

#include "decoder/DecoderEvents.h"
#include "decoder/PageDamage.h"
#include "decoder/PageDump.h"
#include "tests/support/DecoderScript.h"

namespace kvd {
namespace {

using Interpreter = DecoderTest;

using namespace cept;
using test::RunDecoderScript;

std::string Row(int row) { return PageTextRow(row); }

std::string Trimmed(int row)
{
    // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is the
    // empty string.
    std::string text = Row(row);
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

struct CursorCase {
    const char* name;
    std::vector<uint8_t> stream;
    int row, column;
};

TEST_F(Interpreter, MovesTheCursorAsTheCodesSay)
{
    // The text cases start at column 38 (0x67 - 0x41): A and B fill 38 and 39, and C goes to row
    // 1, column 0, leaving the cursor at 1,1. With wrapping switched off by the US 0x2D sequence,
    // the cursor stays at 0,39 instead.
    const CursorCase cases[] = {
        {"address", {US, 0x45, 0x4A}, 4, 9},
        {"address three bytes", {US, 0x40, 0x43, 0x40, 0x4B}, 2, 10},
        {"address outside the page", {US, 0x7E, 0x7E}, 0, 0},
        {"APF wraps", {US, 0x41, 0x68, APF}, 1, 0},
        {"APB wraps back", {US, 0x42, 0x41, APB}, 0, 39},
        {"APB at home wraps to the last row", {APB}, 23, 39},
        {"APD at the last row wraps", {US, 0x58, 0x41, APD}, 0, 0},
        {"APU at the top wraps", {APU}, 23, 0},
        {"APR", {US, 0x43, 0x45, APR}, 2, 0},
        {"APH", {US, 0x43, 0x45, APH}, 0, 0},
        {"text wraps at the last column", Bytes({{US, 0x41, 0x67}, Str("ABC")}), 1, 1},
        {"APF without wrap stays", {US, 0x2D, 0x41, 0x71, US, 0x41, 0x68, APF}, 0, 39},
        {"text without wrap stays", Bytes({{US, 0x2D, 0x41, 0x71, US, 0x41, 0x67}, Str("ABC")}), 0, 39},
    };
    for (const CursorCase& c : cases) {
        // Each case needs a new decoder, since the cursor and a switched-off wrap would carry over
        // into the next one.
        FreshDecoder();
        Feed(c.stream);
        EXPECT_EQ(CursorRow(), c.row) << c.name;
        EXPECT_EQ(CursorColumn(), c.column) << c.name;
    }
}

TEST_F(Interpreter, AddressingSplitIntoSingleBytesLandsWhereOneChunkDoes)
{
    // Moves the cursor to 3,3 first, so that ending at 0,0 proves the split address was obeyed and
    // not merely that nothing happened.
    Feed(Bytes({{US, 0x44, 0x44}}));
    for (uint8_t b : {US, uint8_t(0x41), uint8_t(0x41)}) Feed({b});
    EXPECT_EQ(CursorRow(), 0);
    EXPECT_EQ(CursorColumn(), 0);
    // The escape sequence is split as well: ESC 0x6E locks G2 into the left half, so the x must
    // come from designation 2.
    Feed({ESC});
    Feed({0x6E});
    Feed(Str("x"));
    EXPECT_EQ(+Screen().gl, 2);
    EXPECT_EQ(CellSet(CellAt(0, 0)), +Screen().designation[2]);
}

TEST_F(Interpreter, RepetitionWritesTheCharacterBeforeTheRpt)
{
    // The count is the low six bits of the byte after RPT: 43 adds three to the one A. 3F is not a
    // count, so B is not repeated and 3F is written as the question mark it stands for. In the
    // second part Z, one repeat and two more make four.
    EXPECT_EQ(RunDecoderScript(decoder, R"(
        PUSH "A" RPT 43 "B" RPT 3F
        ?row 0 = "AAAAB?"
        RESET
        # A second count repeats the character of the first one.
        PUSH "Z" RPT 41 RPT 42
        ?row 0 = "ZZZZ"
        RESET
        # A control code is not repeated.
        PUSH APD RPT 45
        ?cursor 1,0
    )"),
              "");
}

TEST_F(Interpreter, UnknownUsSequencesAreSkippedToTheNextUs)
{
    // AB falls between the unknown sequence and the next US, so it is dropped. US 42 42 then puts
    // C at row 1, column 1.
    EXPECT_EQ(RunDecoderScript(decoder, R"(
        PUSH US 21 30 "AB" US 42 42 "C"
        ?row 0 = ""
        ?row 1 = " C"
        RESET
        # Link codes between pages are unknown US sequences too.
        PUSH US 3D 31 "xy" US 41 41 "D"
        ?row 0 = "D"
    )"),
              "");
}

TEST_F(Interpreter, TerminalFacilityRequestIsAnsweredOnlyOnAnOpenLine)
{
    // The same request is sent twice and only the state of the line differs, so the missing first
    // answer is due to that alone.
    Feed({US, 0x20, 0x40});
    EXPECT_TRUE(Log().sent.empty());
    Log().lineOpen = true;
    Feed({US, 0x20, 0x40});
    EXPECT_EQ(Log().sent, (std::vector<uint8_t>{0x01, 0x1F, 0x20, 0x60, 0x7F, 0x42, 0x40}));
}

TEST_F(Interpreter, ClearToEndOfRowStopsAtProtection)
{
    // US 41 43 puts the cursor on column 2, so CAN wipes C to F and leaves AB. The second CAN
    // starts at column 0 of the protected row and must change nothing.
    EXPECT_EQ(RunDecoderScript(decoder, R"(
        PUSH "ABCDEF" US 41 43 CAN
        ?row 0 = "AB"
        ?cell 0,3 fg=7
        # A protected row is neither cleared nor written.
        PUSH US 42 41 "GH" CSI "1P" US 42 41 CAN
        ?row 1 = "GH"
        PUSH "IJ"
        ?row 1 = "GH"
    )"),
              "");
}

bool Concealed(int row, int column) { return (CellAt(row, column).w2 & kW2Concealed) != 0; }

TEST_F(Interpreter, ClearedCellsTakeWhatIsInForceAtTheCursor)
{
    // The page number row of vtxmanager-1991/z8180360.cpt: a service break leaves a concealed
    // text at the row's end; the row is cleared in parallel mode and the number written serially.
    Feed(Bytes({{US, 0x2F, 0x43, 0x0C, US, 0x2F, 0x40, 0x58, CAN},
                Str("Seite wird aufgebaut"),
                Str(std::string(15, ' ')),
                {0x98, APB},
                Str("SH291"),
                {US, 0x2F, 0x4F}}));
    // Without a concealed cell here the checks after the clearing would pass for nothing, so the
    // test stops if the first stream left none.
    ASSERT_TRUE(Concealed(23, 36));
    Feed(Bytes({{US, 0x2F, 0x44, US, 0x58, 0x41, CSI, 0x31, 0x51, 0x20, APB, CAN},
                {US, 0x2F, 0x43, US, 0x58, 0x53},
                Str("        3345678180360b")}));
    // 0x53 addresses column 18; eight blanks take 18 to 25, and the fourteen characters of the
    // number fill 26 to 39.
    for (int column = 26; column <= 39; ++column) EXPECT_FALSE(Concealed(23, column)) << column;
    EXPECT_EQ(Trimmed(23), std::string(26, ' ') + "3345678180360b");

    // vtxmanager-1991/rathaus.cpt paints rows with "space, back, CAN" in parallel colours and
    // clears them again after addressing the cursor, when it has chosen no colour.
    FreshDecoder();
    // CSI 0x32 0x40 and CSI 0x31 0x40 choose the colour table for the code that follows: 0x91
    // gives background 2 * 8 + 1 = 17, and 0x86 foreground 1 * 8 + 6 = 14.
    Feed({US, 0x2F, 0x44, US, 0x48, 0x41, CSI, 0x32, 0x40, 0x91, CSI, 0x31, 0x40, 0x86, 0x20, APB, CAN});
    for (int column : {0, 20, 39}) {
        EXPECT_EQ(CellBackground(CellAt(7, column)), 17) << column;
        EXPECT_EQ(CellForeground(CellAt(7, column)), 14) << column;
    }
    Feed({US, 0x2F, 0x44, US, 0x48, 0x41, CAN});
    EXPECT_EQ(CellBackground(CellAt(7, 20)), 17) << "no colour chosen: the paint stays";
    EXPECT_EQ(CellForeground(CellAt(7, 20)), 14);

    // Serial mode: the cells take the colours of the cursor's cell, normal size and the set a
    // space is written in; a double-width cell cleared this way no longer swallows its neighbour.
    FreshDecoder();
    // 0x8E takes column 1 as a serial attribute, so the double-width A stands at column 2 and
    // covers column 3. The mosaic written between 0x0E and 0x0F leaves a cell of another set to be
    // cleared.
    Feed(Bytes({{US, 0x43, 0x41}, Str("x"), {0x8E}, Str("AB"), {0x0E, 0x23, 0x0F}}));
    ASSERT_EQ(CellSizeOf(CellAt(2, 2)), SIZE_DOUBLE_WIDTH);
    // 0x84 takes column 0 and 0x9D column 1, where the APB is used up by the look-ahead and holds
    // the cursor. CAN therefore clears from column 1, which now has background 4.
    Feed({US, 0x43, 0x41, 0x84, 0x9D, APB, CAN});
    for (int column = 1; column <= 39; ++column) {
        const ScreenCell& cell = CellAt(2, column);
        EXPECT_EQ(CellSizeOf(cell), SIZE_NORMAL) << column;
        EXPECT_FALSE(CellCovered(cell)) << column;
        EXPECT_EQ(CellSet(cell), SET_PRIMARY) << column;
        EXPECT_EQ(CellBackground(cell), 4) << column;
    }
    Feed(Bytes({{APR}, Str("KOELN")}));
    EXPECT_EQ(Trimmed(2), "KOELN");
}

TEST_F(Interpreter, ScrollsTheAreaAtItsBottomRow)
{
    // Rows 1 to 21 scroll; the cursor stays on the bottom row.
    Feed(Bytes({{CSI, 0x32, 0x3B, 0x32, 0x32, 0x55, US, 0x56, 0x41}, Str("X"), {APR, APD}}));
    EXPECT_EQ(CursorRow(), 21);
    EXPECT_EQ(Trimmed(20), "X");
    EXPECT_EQ(Trimmed(21), "");
    // A cell carries its own row number in w2, which has to be 20 after the move and not the 21 it
    // was written with.
    EXPECT_EQ(GetField(CellAt(20, 0).w2, kW2Row), 20u);
    // APU on the area's top row scrolls the other way and brings X back to row 21. The log then
    // holds 1 for the blit up and -1 - 1 = -2 for the blit down.
    Feed({US, 0x42, 0x41, APU});
    EXPECT_EQ(CursorRow(), 1);
    EXPECT_EQ(Trimmed(21), "X");
    ASSERT_EQ(Log().blits.size(), 2u);
    EXPECT_EQ(Log().blits[0], 1);
    EXPECT_EQ(Log().blits[1], -2);
}

TEST_F(Interpreter, PostsCursorAndPageEndEventsInOrderWithThePosition)
{
    // All codes arrive in one chunk, yet each event must carry the cursor as it was at its own
    // code: column 4 for CON, and column 6 after the two letters.
    Feed(Bytes({{US, 0x43, 0x45, CON}, Str("ab"), {COF, DCT}}));
    const auto events = Events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0], std::make_pair(int(DEC_MSG_CON), CursorParam(2, 4)));
    EXPECT_EQ(events[1], std::make_pair(int(DEC_MSG_COF), CursorParam(2, 6)));
    EXPECT_EQ(events[2], std::make_pair(int(DEC_MSG_DCT), CursorParam(2, 6)));
    EXPECT_EQ(+Screen().pageEndCount, 1);
    EXPECT_EQ(+Screen().cursorShown, 0);
}

TEST_F(Interpreter, EscSequencesSwitchTheCursorOffWithoutAnEvent)
{
    Feed({CON, ESC, 0x22, 0x41});
    EXPECT_EQ(+Screen().cursorShown, 0);
    ASSERT_EQ(Events().size(), 1u);
    EXPECT_EQ(Events()[0].first, DEC_MSG_CON);
}

TEST_F(Interpreter, PageEndNotifiesTheFifReceiverOnlyInAFifDownload)
{
    Feed({DCT});
    EXPECT_EQ(Log().fifPageEnds, 0);
    Log().fifDownload = true;
    Feed({DCT});
    EXPECT_EQ(Log().fifPageEnds, 1);
}

TEST_F(Interpreter, ATextBlockEndsAnsiModeBeforeItsBytes)
{
    // The page is first made 80 columns wide, so the 39 below shows that the text block restored
    // the page format and did not just clear the flag.
    Feed({US, 0x2D, 0x43});
    ASSERT_EQ(LastColumn(), 79);
    Work().ansiMode = true;
    Feed(Str("A"), FRAME_TEXT);
    EXPECT_FALSE(Work().ansiMode);
    EXPECT_EQ(LastColumn(), 39);
    EXPECT_EQ(LastRow(), 23);
    EXPECT_EQ(CellCode(CellAt(0, 0)), 'A');
}

// Changed cells become damage when their row is due: in a text block when the hidden cursor leaves
// the row, in a chunk from outside a frame when it ends and whenever the damage is taken within it.
TEST_F(Interpreter, ChangedRowsBecomeDamageWhenTheyAreDue)
{
    Feed(Str("AB"), FRAME_TEXT);
    EXPECT_EQ(TakeDamage().rows, 0u) << "the hidden cursor is still on the row";
    Feed({APD}, FRAME_TEXT);
    EXPECT_EQ(TakeDamage().rows, 1u);
    // Static, so that the lambda below can name it without a capture.
    static std::vector<bool> drawn;  // at each draw: whether the cell was drawn
    drawn.clear();
    decoder.sink.drawing.drawDamage = [] { drawn.push_back(TakeDamage().cells[5][0]); };
    // CSI 2;10U makes rows 1 to 9 the scrolling area. The x is written to row 5, and CSI 0` moves
    // it up to row 4.
    Feed(Bytes({{CSI, 0x32, 0x3B, 0x31, 0x30, 0x55, US, 0x46, 0x41}, Str("x"), {CSI, 0x30, 0x60}}));
    EXPECT_EQ(drawn, (std::vector<bool>{true, false})) << "the cell written before the scroll is drawn before it moves";
    EXPECT_EQ(PageTextRow(4).substr(0, 1), "x");
}

TEST_F(Interpreter, ASerialAttributeWaitsForItsLookAheadAcrossChunks)
{
    // Colour code 81 waits at column 2. The APB would otherwise lead back to column 1; being used
    // up, it leaves the cursor at 2, so C lands beside B.
    EXPECT_EQ(RunDecoderScript(decoder, R"(
        # The code waits for the byte after it, and an APB after it is used up.
        PUSH "AB" 81
        ?cursor 0,2
        PUSH APB
        ?cursor 0,2
        ?cell 0,2 fg=1
        PUSH "C"
        ?row 0 = "ABC"
    )"),
              "");
}

}  // namespace
}  // namespace kvd
