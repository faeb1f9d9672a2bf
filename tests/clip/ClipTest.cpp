/*
 * Checks marking a region of the page, copying it as picture and text, and sending text from a
 * file or the clipboard down the line. In the Clip tests a start, optional drags and an end fill
 * the one shared ClipRegion on an offscreen window, and the copy functions read it and fill the
 * headless platform's clipboard. The SendFile tests put one end of a socket pair in place of the
 * line and read what was sent at the other. Region, line, decoder and hooks belong to the whole
 * program, so the fixtures set them before a test and release them after it.
 */
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "app/core/AppStatus.h"
#include "app/core/EditCommands.h"
#include "common/platform/HeadlessPlatform.h"
#include "decoder/DecoderScreen.h"
#include "decoder/DecoderWork.h"
#include "decoder/RowSummaries.h"
#include "decoder/render/OffscreenRenderer.h"
#include "decoder/render/PageRenderer.h"
#include "line/LinePort.h"
#include "pages/ClipRegion.h"
#include "pages/SendFile.h"
#include "resources/CommandIds.h"

namespace kvd {
namespace {

// Globals, because the status hooks capture nothing; SetUp clears both, so a test sees only its
// own marking.
std::string g_status;
int g_restores = 0;

struct Clip : ::testing::Test {
    HeadlessPlatform plat;
    OffscreenRenderer renderer;
    int cw = 0, ch = 0;

    void SetUp() override
    {
        SetPlatform(&plat);
        ASSERT_EQ(OpenOffscreenRenderer(KVD_TEST_PROGRAM_DIR, renderer), 0);
        InitDecoder();
        // The window is 480 by 250 pels, the limits that the test with points outside the window
        // relies on.
        ASSERT_EQ(SetPageLayout(480, 250, 1), 1);
        cw = RenderCellWidth();
        ch = RenderCellHeight();
        // Tests aim at pels inside a cell, such as X + 1 or X + cw - 1. With cells one pel wide or
        // high these would fall into a neighbour.
        ASSERT_GT(cw, 1);
        ASSERT_GT(ch, 1);
        TheClipRegion() = ClipRegion{};
        g_status.clear();
        g_restores = 0;
        SetClipStatusHooks({.show = [](const std::string& t) { g_status = t; }, .restore = [] { ++g_restores; }});
        PaintBackground(4);
        WriteRow(3, 2, "ABCDEFGH");
        WriteRow(4, 2, "IJKLMNOP");
    }
    void TearDown() override
    {
        SetClipStatusHooks({});
        CloseOffscreenRenderer(renderer);
        SetPlatform(nullptr);
    }
    // Writes through the cell functions and not the decoder, then draws the row once at its end.
    // CellWritten gets the column just filled, and the increment moves on afterwards.
    static void WriteRow(int row, int column, const std::string& text)
    {
        for (char c : text) {
            SetW1(CellAt(row, column), kW1Code, uint32_t(c));
            CellWritten(row, column++);
        }
        DrawRow(row);
    }
    // The pel at the lower-left corner of a cell.
    int X(int column) const { return column * cw; }
    // Pels count upwards from the bottom while rows count downwards: with 24 rows, row 23 starts
    // at 0 and row 3 at 20 * ch.
    int Y(int row) const { return (LastRow() - row) * ch; }
};

TEST_F(Clip, CornersSnapToCellsAndAreOrderedWhicheverWayTheDragWent)
{
    struct Case {
        int startColumn, startRow, endColumn, endRow;
    };
    // Down-right, up-left, and the two mixed directions give the one rectangle of cells 2..10, 3..5.
    const Case cases[] = {{2, 3, 10, 5}, {10, 5, 2, 3}, {10, 3, 2, 5}, {2, 5, 10, 3}};
    for (const Case& c : cases) {
        // The drag starts in the upper-right pel of its cell and ends near the lower left of
        // another, so the expected corners come out only if both points are snapped to their
        // cells.
        ClipStart(TGT_DECODER, X(c.startColumn) + cw - 1, Y(c.startRow) + ch - 1, true);
        ClipDrag(X(c.endColumn) + 1, Y(c.endRow) + ch / 2);
        ClipEnd();
        const ClipRect r = GetClipRect();
        EXPECT_EQ(r.left, X(2)) << c.startColumn << "," << c.startRow;
        // The right and top values are the lower-left corner of the last column and the highest
        // row, not the outer edge; the width in pels is right - left + cw.
        EXPECT_EQ(r.right, X(10));
        EXPECT_EQ(r.bottom, Y(5)) << "the lower-left corner of the lowest row";
        EXPECT_EQ(r.top, Y(3));
        const ClipRegion& reg = TheClipRegion();
        EXPECT_EQ(reg.startX, r.left) << "the record itself is reordered";
        EXPECT_EQ(reg.startY, r.bottom);
    }
}

TEST_F(Clip, StatusLineFollowsTheMarkingAndIsRestoredAtTheEnd)
{
    ClipStartAtCell(TGT_DECODER, 2, 3, true);
    EXPECT_EQ(g_status, "Clipbereich beginnt bei: 2,3.");
    EXPECT_TRUE(ClipMarking());
    EXPECT_EQ(plat.capture, TGT_DECODER);
    ClipDragToCell(10, 5);
    EXPECT_EQ(g_status, "Neuer Clipbereich: 2,3-10,5.");
    // Emptied by hand, so that a status written again for the unchanged cell would show.
    g_status.clear();
    ClipDrag(X(10) + 2, Y(5) + 1);
    EXPECT_EQ(g_status, "") << "the same cell again changes nothing";
    ClipEnd();
    EXPECT_FALSE(ClipMarking());
    EXPECT_EQ(plat.capture, TGT_NONE);
    EXPECT_EQ(g_restores, 1);
    EXPECT_TRUE(TheClipRegion().exists);
}

TEST_F(Clip, PointsOutsideTheWindowLeaveTheRegionAlone)
{
    ClipStartAtCell(TGT_DECODER, 4, 4, true);
    ClipDragToCell(6, 6);
    // Valid points run from 0 to 479 and from 0 to 249. Each pair breaks one of the four limits by
    // a single pel, and the end stays at cell 6,6.
    for (const auto& [x, y] : {std::pair{-1, 10}, {10, -1}, {480, 10}, {10, 250}}) ClipDrag(x, y);
    ClipEnd();
    const ClipRect r = GetClipRect();
    EXPECT_EQ(r.left, X(4));
    EXPECT_EQ(r.right, X(6));
    EXPECT_EQ(r.bottom, Y(6));
    EXPECT_EQ(r.top, Y(4));
}

TEST_F(Clip, TheBandInvertsWholeCellsAndLeavesNoTraceWhenMarkingEnds)
{
    // A copy, taken before any band is drawn, for the surface itself changes underneath.
    const auto before = WindowSurface().pels;
    for (bool fill : {true, false}) {
        ClipStartAtCell(TGT_DECODER, 2, 3, fill);
        ClipDragToCell(5, 4);
        ClipDragToCell(4, 5);  // the band moves: the old one must be gone
        const RasterSurface& s = WindowSurface();
        // After the second drag the region is columns 2 to 4 and rows 3 to 5. Right and top are
        // the first pels beyond it: the left edge of column 5 and the upper edge of row 3.
        const int left = X(2), right = X(5), bottom = Y(5), top = Y(3) + ch;
        for (int y = 0; y < s.height; ++y) {
            for (int x = 0; x < s.width; ++x) {
                const bool inside = x >= left && x < right && y >= bottom && y < top;
                const bool edge = x == left || x == right - 1 || y == bottom || y == top - 1;
                // A filled band inverts all its pels, an unfilled one only a frame one pel wide.
                // Column 5, inverted by the first drag, must be back to its old colour.
                const bool inverted = inside && (fill || edge);
                // The copy is in the surface's storage order, so y has to be turned into a stored
                // row before indexing.
                const uint32_t was = before[size_t(StorageRow(s, y)) * s.width + x];
                ASSERT_EQ(PelAt(s, x, y), inverted ? was ^ 0xFFFFFF : was) << fill << " " << x << "," << y;
            }
        }
        ClipEnd();
        EXPECT_EQ(WindowSurface().pels, before) << fill;
    }
}

TEST_F(Clip, TheCursorComingAndGoingOverTheBandLeavesNoTrace)
{
    Screen().cursorRow = 3;
    Screen().cursorColumn = 3;
    const auto before = WindowSurface().pels;
    // The cursor comes on over the band and goes off after it, and the other way round.
    ClipStartAtCell(TGT_DECODER, 2, 3, true);
    ClipDragToCell(4, 4);
    ShowCursor();
    ClipEnd();
    HideCursor();
    EXPECT_EQ(WindowSurface().pels, before);
    // The same copy serves the second half, since the check above has shown that the window is
    // back to it.
    ShowCursor();
    ClipStartAtCell(TGT_DECODER, 3, 3, false);
    HideCursor();
    ClipEnd();
    EXPECT_EQ(WindowSurface().pels, before);
}

TEST_F(Clip, ASingleClickMarksOneCell)
{
    ClipStart(TGT_DECODER, X(3) + 1, Y(4) + 1, true);
    ClipEnd();
    CopyTextToClipboard();
    EXPECT_EQ(plat.clipboardText, "J\r\n");
}

TEST_F(Clip, CopyGivesThePictureAndTheTextOfTheRegion)
{
    // Columns 3 to 5 of rows 3 and 4 hold BCD and JKL, each row closed by CR and LF.
    ClipStartAtCell(TGT_DECODER, 3, 3, true);
    ClipDragToCell(5, 4);
    ClipEnd();
    ASSERT_EQ(CopyGraphicToClipboard(), 1);
    // The picture copy marks the region as used up, yet its corners stay: the text copy after it
    // still finds the same cells.
    EXPECT_FALSE(TheClipRegion().exists);
    CopyTextToClipboard();
    EXPECT_EQ(plat.clipboardText, "BCD\r\nJKL\r\n");
    const Rgb24Picture& p = plat.clipboardPicture;
    ASSERT_EQ(p.width, 3 * cw) << "the picture stays beside the text";
    ASSERT_EQ(p.height, 2 * ch);
    const RasterSurface& s = WindowSurface();
    for (int row = 0; row < p.height; ++row) {
        for (int x = 0; x < p.width; ++x) {
            // The picture's rows run from the top down and the window's pels from the bottom up,
            // so picture row 0 is matched with the highest pel of page row 3.
            const uint32_t pel = PelAt(s, X(3) + x, Y(3) + ch - 1 - row);
            const uint8_t* rgb = &p.rgb[(size_t(row) * p.width + x) * 3];
            ASSERT_EQ(uint32_t(rgb[0]) << 16 | uint32_t(rgb[1]) << 8 | rgb[2], pel) << x << "," << row;
        }
    }
}

TEST_F(Clip, AFailedCaptureLeavesTheClipboardEmpty)
{
    // Older contents, to show that a failed copy clears the clipboard and does not leave them to
    // be pasted by mistake.
    plat.SetClipboard("older", nullptr);
    EXPECT_EQ(CopyGraphicToClipboard(), 0) << "no region was ever marked";
    ClipStartAtCell(TGT_DECODER, 0, 0, true);
    ClipEnd();
    ASSERT_EQ(SetPageLayout(4, 4, 1), 1);  // the region no longer lies on the window
    EXPECT_EQ(CopyGraphicToClipboard(), 0);
    EXPECT_EQ(plat.clipboardText, "");
    EXPECT_EQ(plat.clipboardPicture.width, 0);
    // Unlike a successful copy, a failed one leaves the region marked.
    EXPECT_TRUE(TheClipRegion().exists);
}

TEST_F(Clip, SelectAllCoversThePageAndCopyIsThenOfferedOnce)
{
    const int64_t t0 = plat.MonotonicMs();
    SelectAllCommand();
    EXPECT_GE(plat.MonotonicMs() - t0, 600);
    const ClipRect r = GetClipRect();
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.bottom, 0);
    EXPECT_EQ(r.right, X(LastColumn()));
    EXPECT_EQ(r.top, Y(0));
    UpdateEditMenu();
    EXPECT_TRUE(plat.menu[CMD_COPY].enabled);
    CopyCommand();
    const std::string text = plat.clipboardText;
    EXPECT_EQ(text.size(), size_t(24 * 42));
    // Row 3 starts at 3 * 42 = 126: two blank columns, eight letters and 30 blanks make 40, then
    // CR and LF.
    EXPECT_EQ(text.substr(3 * 42, 42), "  ABCDEFGH" + std::string(30, ' ') + "\r\n");
    EXPECT_EQ(plat.clipboardPicture.width, 40 * cw);
    EXPECT_EQ(plat.clipboardPicture.height, 24 * ch);
    // The menu entry changes only when the menu is updated, so the update is needed again after
    // the copy.
    UpdateEditMenu();
    EXPECT_FALSE(plat.menu[CMD_COPY].enabled) << "until a new region is marked";
}

TEST_F(Clip, PasteAndInsertFileNeedTheConnection)
{
    struct Case {
        int state;
        std::string clipboard;
        bool paste, insertFile;
    };
    // Pasting needs both a connection and text on the clipboard, inserting a file only the
    // connection. Dialling does not count as connected.
    const Case cases[] = {
        {CONN_CONNECTED, "text", true, true},
        {CONN_CONNECTED, "", false, true},
        {CONN_DISCONNECTED, "text", false, false},
        {CONN_DIALING, "text", false, false},
    };
    for (const Case& c : cases) {
        AppStatus().connectionState = uint16_t(c.state);
        plat.clipboardText = c.clipboard;
        UpdateEditMenu();
        EXPECT_EQ(plat.menu[CMD_PASTE].enabled, c.paste) << c.state << " '" << c.clipboard << "'";
        EXPECT_EQ(plat.menu[CMD_INSERT_FILE].enabled, c.insertFile) << c.state;
    }
    AppStatus().connectionState = CONN_DISCONNECTED;
}

// The line on one end of a socket pair; what the terminal sends is read at the other.
struct SendFile : ::testing::Test {
    HeadlessPlatform plat;
    int peer = -1;
    std::string dir = ::testing::TempDir();

    void SetUp() override
    {
        SetPlatform(&plat);
        InitDecoder();
        Work().ansiMode = true;  // codes go out as the plain characters
        int fds[2];
        // Non-blocking, because Sent reads until nothing is left; on a blocking socket its last
        // read would wait for ever.
        ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, fds), 0);
        Line().access.portHandle = uint32_t(fds[0]);
        Line().network = true;
        peer = fds[1];
    }
    void TearDown() override
    {
        close(int(Line().access.portHandle));
        // Zeroed with the close, so that the line does not keep the number of a closed descriptor.
        Line().access.portHandle = 0;
        Line().network = false;
        Work().ansiMode = false;
        close(peer);
        SetPlatform(nullptr);
    }
    std::string Sent()
    {
        std::string out;
        char buf[256];
        for (ssize_t n; (n = read(peer, buf, sizeof buf)) > 0;) out.append(buf, size_t(n));
        return out;
    }
    std::string File(const std::string& name, const std::string& bytes)
    {
        const std::string path = dir + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
};

TEST_F(SendFile, EscapesPausesAndLineEnds)
{
    struct Case {
        std::string file, sent;
        int pausedMs;
    };
    // Each backslash costs 50 ms and a tilde 300: the first row has one of each, 350 in all. A
    // line feed is dropped and the carriage return kept. An escape with only one digit, as in
    // "tail\4", goes out as it is written. The first literal is split because D is a hex digit and
    // would be taken into the escape before it.
    const Case cases[] = {
        {"ABC\\1bD~",
         "ABC\x1b"
         "D",
         50 + 300},
        {"\\\\x", "\\x", 50},
        {"\\1Bz\\zz", "\x1bz\\zz", 100},  // hex either case; a lone backslash is sent as itself
        {"a\r\nb\n", "a\rb", 0},
        {std::string("ab\0cd", 5), "ab", 0},  // the text ends at a zero byte
        {"tail\\4", "tail\\4", 50},
        {"Gr\xC3\xBC\xC3\x9F", "Gr\xFC\xDF", 0},  // UTF-8, as editors here write it, goes out as the keys
        {"Gr\xFC\xDF", "Gr\xFC\xDF", 0},          // ISO 8859-1 as it is
    };
    for (const Case& c : cases) {
        const int64_t t0 = plat.MonotonicMs();
        EXPECT_EQ(DEC_SendFile(File("send.txt", c.file)), 1) << c.file;
        EXPECT_EQ(Sent(), c.sent) << c.file;
        EXPECT_EQ(plat.MonotonicMs() - t0, c.pausedMs) << c.file;
    }
}

TEST_F(SendFile, AnEmptyOrMissingFileSendsNothing)
{
    EXPECT_EQ(DEC_SendFile(File("empty.txt", "")), 0);
    EXPECT_EQ(DEC_SendFile(dir + "no such file.txt"), 0);
    // Checked on its own because on Linux a directory can be opened like a file and fails only
    // when it is read.
    EXPECT_EQ(DEC_SendFile(dir), 0) << "a directory";
    EXPECT_EQ(Sent(), "");
}

TEST_F(SendFile, PasteSendsTheClipboardByTheSameRules)
{
    // The escape 0d becomes a carriage return, and the tilde is only a pause and is not sent.
    plat.clipboardText = "12\\0d~#";
    PasteCommand();
    EXPECT_EQ(Sent(), "12\r#");
}

}  // namespace
}  // namespace kvd
