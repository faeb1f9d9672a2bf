/*
 * Checks that the decoder's page can be written to a picture file and read back. The tests put a
 * page into the live decoder, by feeding it bytes or by setting fields of the screen directly,
 * save it, change the page and load the file again. Good files must bring back the stored page,
 * refused ones must leave the current page as it was, and stored values out of range must come
 * back within their limits. The tests work on the one decoder screen, so each takes a copy of its
 * bytes before the next step alters it.
 */
#include "tests/render/RenderTestSupport.h"

#include <unistd.h>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "decoder/DecoderEvents.h"
#include "decoder/DecoderSink.h"
#include "decoder/PageText.h"
#include "decoder/RowSummaries.h"
#include "decoder/render/DecoderPicture.h"
#include "decoder/render/PageRenderer.h"
#include "tests/support/ByteWords.h"

namespace kvd {
namespace {

struct DecoderPicture : RenderTest {
    // The process number keeps test programs running at the same time out of each other's files.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kvd_picture_test_" + std::to_string(getpid()));
    void SetUp() override
    {
        RenderTest::SetUp();
        std::filesystem::create_directories(dir);
    }
    void TearDown() override
    {
        // The reverse of SetUp: the folder goes first, then what the base class set up.
        std::filesystem::remove_all(dir);
        RenderTest::TearDown();
    }
    std::string Path(const char* name) const { return (dir / name).string(); }
    void WriteBytes(const char* name, const std::vector<uint8_t>& bytes) const
    {
        std::ofstream(Path(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    // A copy of the page as it is now; later input does not change it, so it can serve as the
    // expected value.
    std::vector<uint8_t> Image() const { return {ScreenImage(), ScreenImage() + kDecoderImageSize}; }
};

TEST_F(DecoderPicture, SavingAndLoadingGivesThePageModelBackByteForByte)
{
    // The literal is split because a hex escape takes in every hex digit after it: \x81 followed
    // directly by the B of Bild would read as one longer number.
    Feed(
        Str("\x1b\x22\x41\x81"
            "Bild\x9b\x82 gespeichert"));
    Screen().cursorShown = 1;
    ASSERT_EQ(DEC_SaveDecScreen(Path("a.DEC")), 1);
    EXPECT_EQ(std::filesystem::file_size(Path("a.DEC")), kDecoderImageSize);
    const std::vector<uint8_t> saved = Image();
    EXPECT_EQ(saved[0], 0x20);
    EXPECT_EQ(saved[1], 0x80);
    Feed(
        Str("\x0c"
            "anders"));
    ASSERT_EQ(DEC_LoadDecScreen(Path("a.DEC")), 1);
    const std::vector<uint8_t> loaded = Image();
    // Compared byte by byte so that a failure names the first offset that differs.
    for (size_t i = 0; i < kDecoderImageSize; ++i) ASSERT_EQ(loaded[i], saved[i]) << "offset " << i;
    EXPECT_EQ(+Screen().cursorShown, 1);
}

TEST_F(DecoderPicture, FilesWithoutTheMarkAreRefusedAndLeaveThePage)
{
    const std::vector<uint8_t> before = Image();
    // The right length, so that only the two exchanged mark bytes can be the reason for refusal.
    std::vector<uint8_t> swapped(kDecoderImageSize, 0x11);
    swapped[0] = 0x80;
    swapped[1] = 0x20;
    WriteBytes("swapped.DEC", swapped);
    WriteBytes("short.DEC", {0x20});
    WriteBytes("empty.DEC", {});
    EXPECT_EQ(DEC_LoadDecScreen(Path("swapped.DEC")), 0);
    EXPECT_EQ(DEC_LoadDecScreen(Path("short.DEC")), 0);
    EXPECT_EQ(DEC_LoadDecScreen(Path("empty.DEC")), 0);
    EXPECT_EQ(DEC_LoadDecScreen(Path("missing.DEC")), 0);
    EXPECT_EQ(DEC_SaveDecScreen(Path("no-such-folder/x.DEC")), 0);
    EXPECT_EQ(Image(), before);
}

TEST_F(DecoderPicture, APictureOfAnyOtherLengthIsRefusedAndLeavesThePage)
{
    Feed(Str("Zeile"));
    ASSERT_EQ(DEC_SaveDecScreen(Path("a.DEC")), 1);
    const std::vector<uint8_t> full = Image();
    Feed(
        Str("\x0c"
            "anders"));
    const std::vector<uint8_t> before = Image();
    // Cutting or lengthening a good picture keeps its mark, so the length alone decides. Length 2
    // is the bare mark; the last two lengths miss the right one by a single byte on either side.
    for (size_t length : {size_t(2), size_t(100), size_t(20000), kDecoderImageSize - 1, kDecoderImageSize + 1}) {
        SCOPED_TRACE(length);
        std::vector<uint8_t> bytes = full;
        bytes.resize(length, 0x41);
        WriteBytes("wrong.DEC", bytes);
        EXPECT_EQ(DEC_LoadDecScreen(Path("wrong.DEC")), 0);
        EXPECT_EQ(Image(), before);
    }
    // On Linux a folder can be opened for reading and fails only at the read, so this is a
    // different case from a missing file.
    std::filesystem::create_directory(Path("folder.DEC"));
    EXPECT_EQ(DEC_LoadDecScreen(Path("folder.DEC")), 0);
}

TEST_F(DecoderPicture, APictureOfAnotherFormatIsAppliedThroughTheFormatDefinition)
{
    struct Case {
        int lastColumn, lastRow;
        int columnsAsked;
    };
    // Each picture is taken while the page has the format of the row before it.
    const Case cases[] = {{79, 23, 80}, {39, 23, 40}, {39, 19, 40}, {79, 19, 80}};
    std::vector<int> relayouts;
    // The callback captures nothing, so it reaches the test's local list through this static
    // pointer.
    static std::vector<int>* asked = nullptr;
    asked = &relayouts;
    SetDecoderLayout({.relayout = [](int columns) { asked->push_back(columns); }});
    for (const Case& c : cases) {
        // The format is changed only for the save and then put back, so the load meets a page of a
        // different format. In the second case the page is 80 by 24 from the first load, while the
        // file says 40 by 24.
        const uint16_t row = Screen().lastRow, column = Screen().lastColumn;
        Screen().lastColumn = uint16_t(c.lastColumn);
        Screen().lastRow = uint16_t(c.lastRow);
        ASSERT_EQ(DEC_SaveDecScreen(Path("f.DEC")), 1);
        Screen().lastColumn = column;
        Screen().lastRow = row;
        ASSERT_EQ(DEC_LoadDecScreen(Path("f.DEC")), 1);
        EXPECT_EQ(+Screen().lastColumn, c.lastColumn);
        EXPECT_EQ(+Screen().lastRow, c.lastRow);
        ASSERT_FALSE(relayouts.empty());
        EXPECT_EQ(relayouts.back(), c.columnsAsked);
        bool formatPosted = false;
        for (const Message& m : plat.queue_) formatPosted |= m.msg == WM_DECODER_EVENT && m.p1 == DEC_MSG_FORMAT;
        EXPECT_TRUE(formatPosted) << c.lastColumn << "x" << c.lastRow;
        // Emptied so that the next case cannot pass on the message of this one.
        plat.queue_.clear();
    }
    // One request per load, also for the third case, where only the rows change and the columns
    // stay at 40.
    EXPECT_EQ(relayouts.size(), 4u);
}

// What a loaded picture's cells hold reaches the rows they lie in: a colour the page used before
// it was cleared is found again when it is redefined, and a cell an earlier version stored as
// changed is drawn.
TEST_F(DecoderPicture, ALoadedPictureIsRedrawnWhereItsColoursChange)
{
    Feed(Str(test::Cept("CSI 32 40 US 44 41 81 \"rot\" US 46 41 \"x\"")));
    ASSERT_EQ(CellForeground(CellAt(3, 1)), 17);
    ASSERT_EQ(DEC_SaveDecScreen(Path("a.DEC")), 1);
    std::vector<uint8_t> image = Image();
    // Rows lie kPageColumns cells apart in the array, whatever the width of the shown page. Row 5,
    // column 20 is a blank cell to the right of the x.
    const size_t changedCell = offsetof(DecoderScreen, cells) + (5 * kPageColumns + 20) * sizeof(ScreenCell);
    image[changedCell] |= uint8_t(kW1Dirty);
    WriteBytes("b.DEC", image);
    // Clears the page, so that only the loaded picture can tell which rows use colour 17.
    Feed({0x0C});
    ASSERT_EQ(DEC_LoadDecScreen(Path("b.DEC")), 1);
    EXPECT_TRUE(CellDirty(5, 20));
    EXPECT_FALSE(CellAt(5, 20).w1 & kW1Dirty) << "the cell keeps no mark of its own";
    RedrawRows(0, LastRow());  // as the program does after loading
    // 31 37 are the digits 1 and 7: the entry redefined is colour 17, the one the word was written
    // in.
    Feed(Str(test::Cept("US 26 20 US 26 31 37 7F 7F US")));
    // What the redefinition alone left in the window. If it had passed over a row using the
    // colour, the full redraw below would change the pels there.
    const auto shown = WindowSurface().pels;
    RedrawRows(0, LastRow());
    EXPECT_TRUE(WindowSurface().pels == shown);
}

// A stored picture holds the changed marks where the format has them, in bit 7 of a cell's first
// word: set in a cell not drawn since it changed, clear in one drawn.
TEST_F(DecoderPicture, AStoredPictureMarksTheCellsNotDrawnSinceTheyChanged)
{
    Feed(Str(test::Cept("US 41 41 \"ab\"")));
    // Marked after the input has been drawn, so the mark is still pending when the picture is
    // saved.
    MarkDirty(ActiveDecoder(), 2, 5);
    ASSERT_FALSE(CellDirty(0, 1)) << "drawn at the end of the chunk";
    ASSERT_EQ(DEC_SaveDecScreen(Path("m.DEC")), 1);
    std::ifstream in(Path("m.DEC"), std::ios::binary);
    const std::vector<uint8_t> file{std::istreambuf_iterator<char>(in), {}};
    ASSERT_EQ(file.size(), kDecoderImageSize);
    const auto w1 = [&file](int row, int column) {
        return file[offsetof(DecoderScreen, cells) + (size_t(row) * kPageColumns + column) * sizeof(ScreenCell)];
    };
    // 0xA0 is the blank 0x20 with the changed mark 0x80 added.
    EXPECT_EQ(w1(2, 5), 0xA0) << "a blank cell not drawn since it changed";
    EXPECT_EQ(w1(0, 1), 'b') << "a drawn cell";
    EXPECT_FALSE(CellAt(2, 5).w1 & kW1Dirty) << "the page itself keeps no mark in the cell";
}

TEST_F(DecoderPicture, WildFieldsAreBroughtIntoThePage)
{
    DecoderScreen& s = Screen();
    s.lastColumn = 200;
    s.lastRow = 60;
    s.cursorRow = 900;
    s.cursorColumn = 900;
    s.scrollTop = 3;
    s.scrollBottom = 70;
    s.fullScreenColour = 77;
    s.rowColour[2] = 200;
    s.gl = 9;
    s.designation[1] = 12;
    s.drcsCharacter = 5000;
    s.colourDefIndex = 4000;
    // Only the row count is impossible here; depth and width are plausible, so one bad field must
    // be enough to drop the record.
    s.drcs[4].rows = 99;
    s.drcs[4].depth = 1;
    s.drcs[4].width = 12;
    SetW1(s.cells[0][0], kW1Code, 0x00);
    ASSERT_EQ(DEC_SaveDecScreen(Path("wild.DEC")), 1);
    // Resets the page, so the values checked below come from the file and not from the assignments
    // above.
    InitDecoder();
    s.lastRow = 19;  // the clamped format, so that loading keeps the rest as it comes
    ASSERT_EQ(DEC_LoadDecScreen(Path("wild.DEC")), 1);
    // A last column of 200 falls back to the 40-column page and a last row of 60 to the 20-row
    // one; the cursor, at 900 in both directions, lands in the last cell of that smaller page.
    EXPECT_EQ(+s.lastColumn, 39);
    EXPECT_EQ(+s.lastRow, 19);
    EXPECT_EQ(+s.cursorRow, 19);
    EXPECT_EQ(+s.cursorColumn, 39);
    // The top row 3 would fit, but with the bottom at 70 the region is given up as a whole.
    EXPECT_EQ(+s.scrollTop, kNoScrollRow);
    EXPECT_EQ(+s.scrollBottom, kNoScrollRow);
    EXPECT_LT(+s.fullScreenColour, 32);
    EXPECT_LT(+s.rowColour[2], 32);
    EXPECT_LE(+s.gl, 4);
    EXPECT_EQ(+s.designation[1], SET_PRIMARY);
    EXPECT_LT(+s.drcsCharacter, kDrcsRecords);
    EXPECT_LT(+s.colourDefIndex, kColourEntries);
    EXPECT_EQ(+s.drcs[4].depth, 0) << "a record of no known shape is undefined";
    EXPECT_EQ(ScreenText({0, 0, 1, 0}, 0), "  ") << "a cell with code 0 reads as a blank";
}

}  // namespace
}  // namespace kvd
