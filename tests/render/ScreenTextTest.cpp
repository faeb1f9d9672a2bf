/*
 * Checks how text is taken off the page: rectangles with their line ends, the table that turns
 * special cells into output bytes, and the word under a click sent as keys. Cells are written
 * straight into the page model and need no drawing, as text is read from the cells. The extraction
 * table and the sender are shared between tests, so the special-cell test empties the table before
 * its first check and the click test removes its sender at the end.
 */
#include "tests/render/RenderTestSupport.h"

#include "decoder/render/PageRenderer.h"
#include "decoder/render/ScreenText.h"

namespace kvd {
namespace {

using ScreenTextTest = RenderTest;

std::string g_sent;
int g_sends = 0;

void Collect(std::string_view text)
{
    // The text is copied, since a view need not stay valid after the call.
    g_sent = text;
    ++g_sends;
}

void WriteRow(int row, const std::string& text)
{
    // The cast keeps a character above 0x7F from becoming a negative code where char is signed.
    for (size_t i = 0; i < text.size(); ++i) SetW1(CellAt(row, int(i)), kW1Code, uint8_t(text[i]));
}

TEST_F(ScreenTextTest, RectanglesAreClampedIntoThePage)
{
    WriteRow(3, "abcdefgh");
    WriteRow(10, "ABCDEFGH");
    struct Case {
        TextRect rect;
        const char* text;
        TextRect clamped;
    };
    // The values stand in the order first column, last row, last column, first row. So {1, 4, 3,
    // 10} asks for rows 10 to 4, and the last row is raised to 10.
    const Case cases[] = {
        {{2, 3, 4, 3}, "cde", {2, 3, 4, 3}},
        {{5, 3, 2, 3}, "c", {2, 3, 2, 3}},       // first column right of the last: the last alone
        {{1, 4, 3, 10}, "BCD", {1, 10, 3, 10}},  // first row below the last: the first alone
        {{-5, 3, 1, 3}, "ab", {0, 3, 1, 3}},
        {{38, -2, 99, -7}, "  ", {38, 0, 39, 0}},
        {{0, 99, 0, 30}, " ", {0, 23, 0, 23}},
    };
    for (const Case& c : cases) {
        // The call writes the clamped values back into its argument, so it gets a copy of the
        // constant case.
        TextRect rect = c.rect;
        char buffer[kScreenTextMax];
        EXPECT_EQ(DEC_GetScreenText(rect, buffer, 0), 1);
        EXPECT_STREQ(buffer, c.text) << c.rect.firstColumn << "," << c.rect.firstRow;
        EXPECT_EQ(rect.firstColumn, c.clamped.firstColumn);
        EXPECT_EQ(rect.lastRow, c.clamped.lastRow);
        EXPECT_EQ(rect.lastColumn, c.clamped.lastColumn);
        EXPECT_EQ(rect.firstRow, c.clamped.firstRow);
    }
}

TEST_F(ScreenTextTest, LineEndsFollowTheFlags)
{
    WriteRow(0, "abc");
    WriteRow(1, "def");
    EXPECT_EQ(ScreenText({0, 1, 2, 0}, TEXT_CR | TEXT_LF), "abc\r\ndef\r\n");
    EXPECT_EQ(ScreenText({0, 1, 2, 0}, TEXT_LF), "abc\ndef\n");
    // Each of the 24 rows gives 40 characters and a two-byte line end.
    EXPECT_EQ(WholePageText().size(), 24u * 42u);
}

TEST_F(ScreenTextTest, SpecialCellsGoThroughTheExtractionTable)
{
    PutCell(0, 0, 0x35, SET_MOSAIC, 7, 0);
    PutCell(0, 1, 'e', SET_PRIMARY, 7, 0);
    SetW1(CellAt(0, 1), kW1Mark, 2);
    PutCell(0, 2, 0x7B, SET_SUPPLEMENTARY, 7, 0);
    SetExtractTable({});
    // With an empty table, cells that need a record come out as blanks.
    EXPECT_EQ(ScreenText({0, 0, 2, 0}, 0), "   ");
    // Code, set and mark together select a record. Two records match the marked e, and the first
    // one wins: 0xE9, not x.
    const std::vector<ExtractRecord> table = {
        {0x35, SET_MOSAIC, 0, '|'}, {'e', SET_PRIMARY, 2, 0xE9}, {'e', SET_PRIMARY, 2, 'x'}, {0x7B, 2, 0, 0xDF}};
    SetExtractTable(table);
    EXPECT_EQ(ScreenText({0, 0, 2, 0}, 0), "|\xE9\xDF");
    SetExtractTable({});
}

TEST(ExtractTable, EveryHashStartsARecord)
{
    // A record is four hex pairs: code, set, mark and output. Text after them is passed over, and
    // "#12" is too short to give a record, which leaves two.
    const auto records = ParseExtractTable("; remark\n#41000141 an A with mark 1\n#zz7f0001\n#12");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].code, 0x41);
    EXPECT_EQ(records[0].setType, 0);
    EXPECT_EQ(records[0].diacritic, 1);
    EXPECT_EQ(records[0].output, 0x41);
    EXPECT_EQ(records[1].code, 0xFF) << "a pair that is not hexadecimal";
    EXPECT_EQ(records[1].setType, 0x7F);
}

TEST(ExtractTable, UmlautsOfTheSupplementarySetReadAsTheComposedOnes)
{
    LoadExtractTable(std::string(KVD_TEST_PROGRAM_DIR) + "ASC2KVD.TAB");
    const auto output = [](int code, int set, int mark) {
        for (const ExtractRecord& r : ExtractTable())
            if (r.code == code && r.setType == set && r.diacritic == mark) return int(r.output);
        return 0;
    };
    const char letters[] = "aouAOU";
    for (int i = 0; i < 6; ++i) {
        // The lookup gives 0 when no record matches, so this check keeps two missing records from
        // passing as equal below.
        EXPECT_NE(output(0x56 + i, 2, 0), 0) << letters[i];
        EXPECT_EQ(output(0x56 + i, 2, 0), output(letters[i], 0, 8)) << letters[i];
    }
    EXPECT_EQ(output(0x5B, 2, 0), 0xDC);
}

TEST_F(ScreenTextTest, ADoubleClickedWordGoesOutAsKeys)
{
    WriteRow(5, " Seite *1234# oder ende");
    // This word ends in column 39, so the search for its end must stop at the edge of the page.
    WriteRow(6, std::string(35, ' ') + "12345");
    SetScreenObjectSender(Collect);
    const int h = RenderCellHeight(), w = RenderCellWidth();
    auto clickCell = [&](int row, int column) {
        return DEC_SendScreenObject(column * w + 3, kStep5Height - row * h - 5);
    };
    for (int column = 7; column <= 12; ++column) {
        g_sent.clear();
        EXPECT_EQ(clickCell(5, column), 1) << column;
        // The star goes out as 0x13 and the hash as 0x1c, whichever of the word's six cells is
        // clicked. The literal is split because the digits would otherwise join the escape.
        EXPECT_EQ(g_sent,
                  "\x13"
                  "1234\x1c")
            << column;
    }
    g_sends = 0;
    EXPECT_EQ(clickCell(5, 13), 0) << "the blank after the word";
    EXPECT_EQ(clickCell(5, 45), 0) << "right of the last column";
    EXPECT_EQ(DEC_SendScreenObject(-1, 100), 0);
    EXPECT_EQ(g_sends, 0);
    EXPECT_EQ(clickCell(6, 39), 1);
    EXPECT_EQ(g_sent, "12345");
    SetScreenObjectSender(nullptr);
}

}  // namespace
}  // namespace kvd
