#include "decoder/CeptCodes.h"
#include "tests/decoder/DecoderTestSupport.h"

namespace kvd {
namespace {

using CharacterSets = DecoderTest;

using namespace cept;
const std::vector<uint8_t> STANDARD_SETS = {US, 0x2F, 0x43};

struct Cell {
    int code, set, mark;
};

Cell At(int row, int column)
{
    const ScreenCell& c = CellAt(row, column);
    return {CellCode(c), CellSet(c), int(GetField(c.w1, W1_MARK))};
}

void ExpectCell(int column, Cell want, const char* what)
{
    const Cell got = At(0, column);
    EXPECT_EQ(got.code, want.code) << what;
    EXPECT_EQ(got.set, want.set) << what;
    EXPECT_EQ(got.mark, want.mark) << what;
}

TEST_F(CharacterSets, DesignationAndLockingShiftChooseTheSet)
{
    Feed({ESC, 0x29, 0x63, SO, 0x41, 0x0F, 0x41, ESC, 0x7C, 0xC1, ESC, 0x2B, 0x20, 0x40, ESC, 0x6F, 0x21});
    ExpectCell(0, {0x41, SET_MOSAIC, 0}, "SO with G1 the mosaic set");
    ExpectCell(1, {0x41, SET_PRIMARY, 0}, "SI");
    ExpectCell(2, {0x41, SET_MOSAIC3, 0}, "LS3R puts G3 right");
    ExpectCell(3, {0x21, SET_DRCS, 0}, "G3 designated DRCS, LS3");
}

TEST_F(CharacterSets, SingleShiftLastsForOneCharacter)
{
    Feed(Bytes({STANDARD_SETS, {SS2}, Str("ab"), {SS2}, Str("c"), {RPT, 0x42}}));
    ExpectCell(0, {'a', SET_SUPPLEMENTARY, 0}, "shifted");
    ExpectCell(1, {'b', SET_PRIMARY, 0}, "GL back");
    ExpectCell(2, {'c', SET_SUPPLEMENTARY, 0}, "shifted again");
    ExpectCell(4, {'c', SET_SUPPLEMENTARY, 0}, "repeated under the shift");
    EXPECT_EQ(+Screen().gl, 0);
    FreshDecoder();
    Feed(Bytes({STANDARD_SETS, {ESC, 0x6E, SS2}, Str("ab")}));
    EXPECT_EQ(+Screen().gl, 2) << "a shift to GL's own set changes nothing";
    ExpectCell(1, {'b', SET_SUPPLEMENTARY, 0}, "still G2");
}

TEST_F(CharacterSets, DiacriticalMarksCombineWithTheFollowingLetter)
{
    Feed(Bytes({STANDARD_SETS, {0xC8}, Str("a"), {0xC8}, Str("1"), {0xC2, 0x20}, Str("x")}));
    ExpectCell(0, {0x61, SET_PRIMARY, 8}, "a with diaeresis");
    ExpectCell(1, {0x48, SET_SUPPLEMENTARY, 0}, "mark before a digit stands alone");
    ExpectCell(2, {'1', SET_PRIMARY, 0}, "the digit follows");
    ExpectCell(3, {0x42, SET_SUPPLEMENTARY, 0}, "mark before a space is written itself");
    ExpectCell(4, {'x', SET_PRIMARY, 0}, "then the text goes on");
}

TEST_F(CharacterSets, SerialMosaicTranslation)
{
    Feed({0x92, 0x20, 0x21, 0x41, 0x61, 0x7F, 0xC8, 0x41});
    ExpectCell(1, {0x20, SET_PRIMARY, 0}, "space");
    ExpectCell(2, {0x21, SET_MOSAIC, 0}, "mosaic");
    ExpectCell(3, {0x41, SET_PRIMARY, 0}, "capital letters stay letters");
    ExpectCell(4, {0x61, SET_MOSAIC, 0}, "mosaic");
    ExpectCell(5, {0x5F, SET_MOSAIC, 0}, "0x7F is the full block");
    ExpectCell(6, {0x48, SET_PRIMARY, 0}, "no mark in serial mosaics");
}

TEST_F(CharacterSets, ProtectedCellsArePassedOverInSerialMode)
{
    Feed(Bytes({{US, 0x42, 0x41, 0x9B, 0x31, 0x50}, Str("AB")}));
    EXPECT_EQ(At(1, 0).code, 0x20);
    EXPECT_EQ(CursorColumn(), 2);
}

}  // namespace
}  // namespace kvd
