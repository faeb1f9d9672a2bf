/*
 * Feeds short byte scripts to a decoder and checks which code, character set and diacritical mark
 * each cell ends up with. A script returns an empty string when all its expectations hold,
 * otherwise the text that the failure prints. The decoder keeps its state after a script, so some
 * tests go on to look at the shift state or cursor it left. The last test takes its bytes from the
 * simulator's page writer instead and compares the characters shown with the original text.
 */
#include "tests/decoder/DecoderTestSupport.h"
#include "tests/support/CharacterReference.h"
#include "tests/support/DecoderScript.h"
#include "tools/simulator/CeptPage.h"

namespace kvd {
namespace {

using CharacterSets = DecoderTest;
using test::RunDecoderScript;

TEST_F(CharacterSets, DesignationAndLockingShiftChooseTheSet)
{
    // C1 is 41 with the top bit set. That bit selects the right-hand set, here G3, and is not
    // stored: the cell holds 41.
    EXPECT_EQ(RunDecoderScript(decoder, R"(
        PUSH ESC 29 63 SO 41 SI 41 ESC 7C C1 ESC 2B 20 40 ESC 6F 21
        # SO with G1 the mosaic set, SI, LS3R puts G3 right, G3 designated DRCS and LS3.
        ?cell 0,0 code=41 set=mosaic mark=0
        ?cell 0,1 code=41 set=primary mark=0
        ?cell 0,2 code=41 set=mosaic3 mark=0
        ?cell 0,3 code=21 set=drcs mark=0
    )"),
              "");
}

TEST_F(CharacterSets, SingleShiftLastsForOneCharacter)
{
    // RPT 42 adds two more characters after the c in column 2, so column 4 holds the last repeated
    // one and must still have the shifted set.
    EXPECT_EQ(RunDecoderScript(decoder, R"(
        PUSH US 2F 43 SS2 "ab" SS2 "c" RPT 42
        # Shifted, GL back, shifted again, and repeated under the shift.
        ?cell 0,0 code=61 set=supplementary mark=0
        ?cell 0,1 code=62 set=primary mark=0
        ?cell 0,2 code=63 set=supplementary mark=0
        ?cell 0,4 code=63 set=supplementary mark=0
    )"),
              "");
    // The plus turns gl into a plain int, so a failure prints a number.
    EXPECT_EQ(+Screen().gl, 0);
    // ESC 6E locks G2 into GL before the single shift. Falling back to G0 after the a would put b
    // in the primary set.
    EXPECT_EQ(RunDecoderScript(decoder, R"(
        PUSH US 2F 43 ESC 6E SS2 "ab"
        ?cell 0,1 code=62 set=supplementary mark=0
    )"),
              "");
    EXPECT_EQ(+Screen().gl, 2) << "a shift to GL's own set changes nothing";
}

TEST_F(CharacterSets, DiacriticalMarksCombineWithTheFollowingLetter)
{
    // The mark number is the low half of its byte: C8 gives mark 8, 41 gives mark 1. In the last
    // script US 41 67 is column 38, which the attribute takes; the blank fills column 39, so 41
    // and e meet in row 1 and share its first cell.
    EXPECT_EQ(RunDecoderScript(decoder, R"(
        PUSH US 2F 43 C8 "a" C8 "1" C2 20 "x"
        # a with diaeresis
        ?cell 0,0 code=61 set=primary mark=8
        # A mark before a digit stands alone, and the digit follows.
        ?cell 0,1 code=48 set=supplementary mark=0
        ?cell 0,2 code=31 set=primary mark=0
        # A mark before a space is written itself, then the text goes on.
        ?cell 0,3 code=42 set=supplementary mark=0
        ?cell 0,4 code=78 set=primary mark=0
        RESET
        # With the supplementary set as GL, its marks 0x40 to 0x4F combine too, also within a run.
        PUSH US 2F 43 ESC 6E 48 "a" "x" 48 "a" "x"
        ?cell 0,0 code=61 set=primary mark=8
        ?cell 0,1 code=78 set=supplementary mark=0
        ?cell 0,2 code=61 set=primary mark=8
        ?cell 0,3 code=78 set=supplementary mark=0
        ?cursor 0,4
        RESET
        # A run of serial mosaics ends the row in them; the next row's GL holds the marks again.
        PUSH ESC 6E US 41 67 91 20 41 "e"
        ?cell 1,0 code=65 set=primary mark=1
        ?cursor 1,1
    )"),
              "");
}

TEST_F(CharacterSets, SerialMosaicTranslation)
{
    // The attribute 92 takes column 0 itself, so the first character after it is in column 1.
    EXPECT_EQ(RunDecoderScript(decoder, R"(
        PUSH 92 20 21 41 61 7F C8 41
        ?cell 0,1 code=20 set=primary mark=0
        ?cell 0,2 code=21 set=mosaic mark=0
        # Capital letters stay letters.
        ?cell 0,3 code=41 set=primary mark=0
        ?cell 0,4 code=61 set=mosaic mark=0
        # 7F is the full block.
        ?cell 0,5 code=5f set=mosaic mark=0
        # No mark in serial mosaics.
        ?cell 0,6 code=48 set=primary mark=0
    )"),
              "");
}

TEST_F(CharacterSets, ProtectedCellsArePassedOverInSerialMode)
{
    // A and B leave the protected row blank, yet each moves the cursor one column on.
    EXPECT_EQ(RunDecoderScript(decoder, R"(
        PUSH US 42 41 CSI 31 50 "AB"
        ?cell 1,0 code=20
        ?cursor 1,2
    )"),
              "");
}

// The simulator's pages write their text through CeptPage; a decoder must show every character
// of it as itself.
TEST_F(CharacterSets, TheSimulatorsTextShowsAsWritten)
{
    // Without the table there is nothing to compare with, so the test stops here.
    ASSERT_TRUE(test::Charsets().Complete()) << "charsets.md not read";
    const std::string rows[] = {"Grüße äöüÄÖÜ ß $ £ § ° ±", "« » ½ ← → ¤ é è ê à ç ñ å", "čšžÉÀÔÅÇÑŠőąāğżïÍëý"};
    Feed(Str(CeptPage().ResetSerial().Bytes()));
    for (int row = 0; row < 3; ++row) {
        // Decoded to one element per character, so the index is also the column: Grüße is seven
        // bytes but five columns.
        const std::u32string expected = test::HostText("UTF-8", rows[row]);
        Feed(Str(CeptPage().At(row, 0).Text(rows[row]).Bytes()));
        // An accented letter may be sent as mark and letter but must fill one cell. If the count
        // is off, every later column would be compared with the wrong character, hence ASSERT.
        ASSERT_EQ(CursorColumn(), int(expected.size())) << rows[row];
        for (size_t column = 0; column < expected.size(); ++column) {
            const ScreenCell& cell = CellAt(row, int(column));
            EXPECT_EQ(test::ShownCharacter(CellCode(cell), CellSet(cell), int(GetField(cell.w1, kW1Mark))),
                      expected[column])
                << rows[row] << ", column " << column;
        }
    }
}

}  // namespace
}  // namespace kvd
