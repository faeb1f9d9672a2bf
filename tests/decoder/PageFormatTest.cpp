/*
 * Drives the decoder with control sequences and checks page format, scrolling area, service break,
 * resets and row protection. The tests send bytes with Feed, then read the result from the screen
 * state, the cells, the drawing log or the event list. State carries over between the Feed calls
 * of one test, so later checks build on earlier bytes unless FreshDecoder comes between. Row and
 * column codes count from 0x41: US 0x43 0x44 means row 2, column 3.
 */
#include "decoder/CeptCodes.h"
#include "tests/decoder/DecoderTestSupport.h"

#include "decoder/DecoderEvents.h"
#include "decoder/PageDump.h"

namespace kvd {
namespace {

using PageFormat = DecoderTest;

using namespace cept;

// Adds each comparison as 0 or 1 and ignores the second half of the pair, so only the kind of
// event counts.
int FormatEvents(const std::vector<std::pair<int, intptr_t>>& events)
{
    int n = 0;
    for (const auto& e : events) n += e.first == DEC_MSG_FORMAT;
    return n;
}

TEST_F(PageFormat, EightyColumnsRelayOutThePageOnce)
{
    // CSI 0x32 0x40 first makes the colour table number 2; without it the 0 expected below would
    // not prove that the format change resets the attributes.
    Feed({CSI, 0x32, 0x40, US, 0x2D, 0x43, 0x70});
    EXPECT_EQ(LastColumn(), 79);
    EXPECT_EQ(LastRow(), 23);
    EXPECT_EQ(+Screen().autoWrap, 1);
    EXPECT_EQ(Log().relayouts, std::vector<int>{80});
    EXPECT_EQ(Log().screenDraws, 1);
    EXPECT_EQ(+Screen().colourTableNumber, 0) << "attribute reset";
    EXPECT_EQ(FormatEvents(Events()), 1);
}

TEST_F(PageFormat, SameColumnsOnlySetTheRows)
{
    Feed({CSI, 0x32, 0x40, US, 0x2D, 0x41});
    EXPECT_TRUE(Log().relayouts.empty());
    EXPECT_EQ(+Screen().colourTableNumber, 2);
    EXPECT_EQ(FormatEvents(Events()), 1);
    Feed({US, 0x2D, 0x42, US, 0x58, 0x41, US, 0x2D, 0x70});
    EXPECT_EQ(LastRow(), 23) << "20 rows become 24 again";
    EXPECT_EQ(+Screen().autoWrap, 1);
    FreshDecoder();
    // The cursor is put on row 23 (0x58 - 0x41) before the page shrinks to 20 rows, so it has to
    // be pulled back to row 19.
    Feed({US, 0x58, 0x41, US, 0x2D, 0x42, 0x71});
    EXPECT_EQ(LastRow(), 19);
    EXPECT_EQ(CursorRow(), 19) << "the cursor stays on the page";
    EXPECT_EQ(+Screen().autoWrap, 0);
}

TEST_F(PageFormat, ScrollingAreaDefinition)
{
    // The parameters are decimal digits counting from 1: "2;22" becomes rows 1 to 21.
    Feed({CSI, 0x32, 0x3B, 0x32, 0x32, 0x55});
    EXPECT_EQ(+Screen().scrollTop, 1);
    EXPECT_EQ(+Screen().scrollBottom, 21);
    Feed({CSI, 0x3B, 0x56});
    EXPECT_EQ(+Screen().scrollTop, kNoScrollRow);
    Feed({CSI, 0x31, 0x3B, 0x32, 0x32, 0x55});
    EXPECT_EQ(+Screen().scrollTop, kNoScrollRow) << "the first row never scrolls";
    Feed({CSI, 0x31, 0x32, 0x3B, 0x35, 0x55});
    EXPECT_EQ(+Screen().scrollTop, kNoScrollRow) << "top below bottom";
    // "5;9" gives rows 4 to 8 and US 0x49 puts the cursor on row 8, the last of them, so APD has
    // to step out to row 9 instead of scrolling.
    Feed({CSI, 0x35, 0x3B, 0x39, 0x55, CSI, 0x33, 0x60, US, 0x49, 0x41, APD});
    EXPECT_EQ(+Screen().scrollTop, 4);
    EXPECT_EQ(CursorRow(), 9) << "implicit scrolling off: the cursor leaves the area";
}

TEST_F(PageFormat, ServiceBreakWritesIntoProtectedRowsAndRestoresTheState)
{
    Feed(Bytes({{US, 0x45, 0x41, CSI, 0x31, 0x50, US, 0x43, 0x44, 0x0E}}));
    Feed(Bytes({{US, 0x2F, 0x40, 0x45}, Str("pause")}));
    EXPECT_EQ(+Screen().serviceBreak, 1);
    EXPECT_EQ(PageTextRow(4).substr(0, 5), "pause");
    // A reset sequence acts once its following byte has come.
    Feed({0x0C, US, 0x2F, 0x4F, 0x00});
    EXPECT_EQ(PageTextRow(4).substr(0, 5), "pause") << "clear screen is ignored in a break";
    EXPECT_EQ(+Screen().serviceBreak, 0);
    EXPECT_EQ(CursorRow(), 2);
    EXPECT_EQ(CursorColumn(), 3);
    EXPECT_EQ(+Screen().gl, 1);
}

TEST_F(PageFormat, ServiceBreakToAnInvalidRowOnlyResetsTheSets)
{
    // 0x20 lies below 0x41, the code of the first row, so no break begins and the byte is handled
    // as text.
    Feed({0x1B, 0x22, 0x41, US, 0x2F, 0x40, 0x20});
    const DecoderScreen& s = Screen();
    EXPECT_EQ(+s.serviceBreak, 0);
    EXPECT_EQ(+s.parallelMode, 0);
    EXPECT_EQ(+s.designation[1], SET_MOSAIC);
    EXPECT_EQ(+s.designation[2], SET_SUPPLEMENTARY);
    EXPECT_EQ(CursorColumn(), 1) << "the 0x20 is written as a space";
}

TEST_F(PageFormat, FullResetBlanksThePage)
{
    Feed(Bytes({Str("Text"), {US, 0x2D, 0x42, US, 0x2F, 0x42, 0x00}}));
    const DecoderScreen& s = Screen();
    EXPECT_EQ(PageTextRow(0).substr(0, 4), "    ");
    EXPECT_EQ(+s.parallelMode, 1);
    EXPECT_EQ(LastRow(), 23);
    EXPECT_EQ(+s.rowColour[23], 8);
    EXPECT_EQ(+s.gr, 2);
    EXPECT_EQ(+s.designation[1], SET_MOSAIC);
    ASSERT_FALSE(Log().backgrounds.empty());
    EXPECT_EQ(Log().backgrounds.back(), 0);
    Feed({US, 0x2F, 0x41, US, 0x2F, 0x1F, 0x41, 0x41});
    EXPECT_EQ(+s.parallelMode, 1) << "US 0x2F 0x1F selects parallel mode and starts a new US";
    EXPECT_EQ(CursorRow(), 0);
}

TEST_F(PageFormat, RowProtectionAndScrollCodes)
{
    // The area covers rows 1 to 19, and "top" stands in its first row.
    Feed(Bytes({{CSI, 0x32, 0x3B, 0x32, 0x30, 0x55, US, 0x42, 0x41}, Str("top"), {CSI, 0x30, 0x60}}));
    EXPECT_EQ(PageTextRow(1).substr(0, 3), "   ");
    Feed({CSI, 0x31, 0x60});
    EXPECT_EQ(PageTextRow(2).substr(0, 3), "   ");
    Feed({CSI, 0x31, 0x50});
    EXPECT_TRUE(CellProtected(CellAt(1, 39)));
    Feed({CSI, 0x31, 0x51});
    EXPECT_FALSE(CellProtected(CellAt(1, 0)));
}

}  // namespace
}  // namespace kvd
