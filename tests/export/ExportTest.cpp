/*
 * Checks what the decoder page becomes when it is saved as a bitmap, PNG or text file. The header
 * test works on a blank bitmap built in memory; the others use a fixture that opens a renderer, a
 * decoder and a 481 by 250 page surface, then feed page bytes or set cells directly. Pictures are
 * judged by comparing pels with a full redraw or with known colours, and files by size, content
 * and return code. The decoder, the surface and the platform are shared global state, so the
 * fixture sets them up and takes them down around each test.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "common/platform/HeadlessPlatform.h"
#include "decoder/CeptParser.h"
#include "decoder/DecoderScreen.h"
#include "decoder/RowSummaries.h"
#include "decoder/render/DecoderPicture.h"
#include "decoder/render/OffscreenRenderer.h"
#include "decoder/render/PageRenderer.h"
#include "decoder/render/PngFile.h"
#include "pages/export/BitmapFiles.h"
#include "pages/export/SaveText.h"
#include "tests/support/ByteWords.h"
#include "tests/support/WriteFaults.h"

namespace kvd {
namespace {

// Builds the value from the highest byte down, so the lowest address ends up in the low bits: 0x42
// 0x4D at offset 0 gives 0x4D42. At most four bytes fit the result, and nothing checks the range,
// so the caller must know the file is long enough.
uint32_t Le(const std::vector<uint8_t>& f, size_t at, int bytes)
{
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | f[at + i];
    return v;
}

Bitmap24 Plain(int width, int height)
{
    Bitmap24 b;
    b.width = width;
    b.height = height;
    // The buffer has to hold padded rows, since the file sizes expected below count the padding as
    // well.
    b.bits.assign(size_t(PaddedRowBytes(width)) * height, 0);
    return b;
}

TEST(BitmapFiles, HeadersAreLaidOutAsTheFormatsHaveThem)
{
    const Bitmap24 b = Plain(480, 250);
    const std::vector<uint8_t> os2 = Os2BitmapFile(b);
    const std::vector<uint8_t> win = WindowsBitmapFile(b);
    // 480 pels take 1440 bytes, already a multiple of four, so the pixels are 1440 * 250 = 360000
    // bytes. The OS/2 file puts 14 + 64 = 78 bytes before them, the Windows file 14 + 40 + 4 = 58.
    // These are asserted because the field checks index into the files without a bounds test.
    ASSERT_EQ(os2.size(), 360078u);
    ASSERT_EQ(win.size(), 360058u);
    struct Field {
        const std::vector<uint8_t>* file;
        size_t offset;
        int bytes;
        uint32_t value;
    };
    const Field fields[] = {
        {&os2, 0, 2, 0x4D42}, {&os2, 2, 4, 360078}, {&os2, 6, 4, 0},   {&os2, 10, 4, 78}, {&os2, 14, 4, 64},
        {&os2, 18, 4, 480},   {&os2, 22, 4, 250},   {&os2, 26, 2, 1},  {&os2, 28, 2, 24}, {&win, 0, 2, 0x4D42},
        {&win, 2, 4, 360058}, {&win, 6, 4, 0},      {&win, 10, 4, 58}, {&win, 14, 4, 40}, {&win, 18, 4, 480},
        {&win, 22, 4, 250},   {&win, 26, 2, 1},     {&win, 28, 2, 24}, {&win, 30, 4, 0},  {&win, 34, 4, 0},
        {&win, 38, 4, 0},     {&win, 42, 4, 0},     {&win, 46, 4, 32}, {&win, 50, 4, 32}, {&win, 54, 4, 0},
    };
    for (const Field& f : fields)
        EXPECT_EQ(Le(*f.file, f.offset, f.bytes), f.value) << (f.file == &os2 ? "OS/2 " : "Windows ") << f.offset;
    // The last OS/2 field in the table ends at byte 29; the rest of the header up to the pixels at
    // 78 must be zero.
    for (size_t i = 30; i < 78; ++i) ASSERT_EQ(os2[i], 0) << i;
    // 481 * 3 = 1443 is the odd case: one padding byte brings the row up to a multiple of four.
    EXPECT_EQ(PaddedRowBytes(481), 1444);
}

// Gives each test a decoder page, a surface and an empty folder. The process id in the folder name
// keeps test processes running side by side out of each other's files, which matters because one
// test counts the directory entries.
struct Export : ::testing::Test {
    HeadlessPlatform plat;
    OffscreenRenderer renderer;
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kvd_export_test_" + std::to_string(getpid()));
    void SetUp() override
    {
        SetPlatform(&plat);
        std::filesystem::create_directories(dir);
        ASSERT_EQ(OpenOffscreenRenderer(KVD_TEST_PROGRAM_DIR, renderer), 0);
        InitDecoder();
        // A width of 481 makes rows of 1443 bytes, so every captured row carries a padding byte
        // that the tests can see.
        ASSERT_EQ(SetPageLayout(481, 250, 1), 1);
    }
    void TearDown() override
    {
        CloseOffscreenRenderer(renderer);
        std::filesystem::remove_all(dir);
        SetPlatform(nullptr);
    }
    std::string Path(const char* name) const { return (dir / name).string(); }
    static std::vector<uint8_t> Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(Export, PixelsGoBottomRowFirstInBlueGreenRedWithPaddedRows)
{
    PaintBackground(4);  // blue everywhere, and a yellow cell at the bottom left
    ScreenCell& corner = CellAt(23, 0);
    SetW1(corner, kW1Background, 3);
    CellWritten(23, 0);
    // The cell was changed in the page model behind the parser's back; drawing its row brings the
    // new background to the surface that is captured next.
    DrawRow(23);
    Bitmap24 b;
    ASSERT_EQ(CaptureWindowBitmap({0, 0, 481, 250}, b), 1);
    ASSERT_EQ(b.bits.size(), 1444u * 250u);
    // Blue comes first in each pel, so yellow, which is green plus red, reads 00 FF FF and blue
    // reads FF 00 00.
    const std::vector<uint8_t> yellow = {0x00, 0xFF, 0xFF}, blue = {0xFF, 0x00, 0x00};
    EXPECT_EQ(std::vector<uint8_t>(b.bits.begin(), b.bits.begin() + 3), yellow);
    // The last pel has index 480 and starts at 480 * 3 = 1440; byte 1443 after it is padding.
    EXPECT_EQ(std::vector<uint8_t>(b.bits.begin() + 1440, b.bits.begin() + 1443), blue) << "the last pel of the row";
    EXPECT_EQ(b.bits[1443], 0) << "padding";
    // The buffer ends with the padding byte of the top row, so that row's last pel lies in the
    // three bytes before it.
    EXPECT_EQ(std::vector<uint8_t>(b.bits.end() - 4, b.bits.end() - 1), blue) << "the top row comes last";
    // One pel more than the surface is wide, or no width at all, is refused with 0 instead of
    // being clipped.
    EXPECT_EQ(CaptureWindowBitmap({0, 0, 482, 250}, b), 0);
    EXPECT_EQ(CaptureWindowBitmap({0, 0, 0, 250}, b), 0);
}

TEST_F(Export, SavingAPictureLeavesThePageModelAsItWas)
{
    const uint8_t page[] = {0x1F, 0x43, 0x41, 0x8D, 'h', 'o', 'c', 'h', 0x1F, 0x45, 0x41, 0x81, 'r', 'o', 't'};
    DecoderFeed(TheDecoder(), page, sizeof page, FRAME_OUTSIDE);
    MarkDirty(TheDecoder(), 7, 3);  // changed, not yet shown
    // Copied after the feed and the dirty mark, so that anything these left in the image is part
    // of what must survive. The comparison comes after all three saves: a mismatch says that one
    // of them touched the image, not which.
    const std::vector<uint8_t> before(ScreenImage(), ScreenImage() + kDecoderImageSize);
    EXPECT_EQ(SavePngBitmap(Path("page.png")), BITMAP_SAVED);
    EXPECT_EQ(SaveOs2Bitmap(Path("page.bmp")), BITMAP_SAVED);
    EXPECT_EQ(SaveWindowsBitmap(Path("page-win.bmp")), BITMAP_SAVED);
    EXPECT_EQ(std::vector<uint8_t>(ScreenImage(), ScreenImage() + kDecoderImageSize), before);
}

// Turns a line of hex pairs, control names and quoted text into bytes and feeds them as one chunk.
// The decoder is not reset here, so a second call goes on where the first stopped.
void FeedWords(std::string_view words)
{
    const std::string bytes = test::Cept(words);
    DecoderFeed(TheDecoder(), reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), FRAME_OUTSIDE);
}

// A picture draws only the cells the surface lacks: it must show what drawing the whole page
// again shows, whatever happened to the surface between the chunks of the page.
TEST_F(Export, APictureShowsThePageAsAFullRedrawDoes)
{
    // One page in two chunks with something done to the surface in between. The step is a plain
    // function pointer, so a lambda used for it cannot capture anything.
    struct Case {
        const char* name;
        const char* first;
        void (*between)();
        const char* second;
    };
    const Case cases[] = {
        {"covered cells beside enlarged spaces", "CS US 41 41 81 9D 8E 20 20 20 20 20 20 US 42 41 8D 20 20", [] {},
         "US 45 41 \"x\""},
        {"a character redefined in the next chunk",
         "CS US 23 20 28 20 40 46 41 US 23 21 30 7F 7F 7F 7F 7F 7F 7F 7F 7F 7F 7F 7F 7F 7F 7F 7F 7F 7F 7F 7F 7F 7F 7F "
         "7F US 41 41 ESC 28 20 40 21 21 21",
         [] {}, "US 23 21 30 2D 2C 2D 2C 2F US 45 41"},
        {"a colour redefined in the next chunk", "CS US 41 41 CSI 31 40 83 \"A\" 9B 30 40 \"B\"", [] {},
         "US 26 20 US 26 31 31 7F 7F 0D"},
        {"four-colour characters of a colour redefined in the next chunk",
         "CS US 23 20 28 20 40 46 42 US 23 21 30 2F 31 20 US 41 41 ESC 28 20 40 21 21", [] {},
         "US 26 20 US 26 30 31 7F 7F US"},
        {"rows scrolled", "CS CSI 32 3B 32 30 55 US 4A 41 81 9D 8E 20 20 20 20 US 4B 41 \"low\"", [] {},
         "CSI 30 60 CSI 31 60 CSI 31 60"},
        {"the cursor shown", "CS US 43 43 \"text\" CON", ShowCursor, ""},
        {"a mark inverted on the page", "CS US 41 41 \"marked\"",
         [] {
             XorBox({0, 200, 60, 50}, true);
         },
         ""},
        {"the background painted over", "CS US 41 41 \"gone\"", [] { PaintBackground(2); }, ""},
    };
    for (const Case& c : cases) {
        // Starts each case from a fresh decoder; otherwise characters and colours redefined by one
        // case would reach the next.
        InitDecoder();
        FeedWords(c.first);
        c.between();
        FeedWords(c.second);
        Bitmap24 picture, redrawn;
        // Must come before the redraw: once all rows are repainted, the surface no longer shows
        // what the chunks left on it and both pictures would agree trivially.
        ASSERT_TRUE(CaptureDecoderWindow(picture)) << c.name;
        RedrawRows(0, LastRow());
        ASSERT_EQ(CaptureWindowBitmap({0, 0, 481, 250}, redrawn), 1) << c.name;
        // Compared inside EXPECT_TRUE, so a failure names the case instead of printing two buffers
        // of 361000 bytes.
        EXPECT_TRUE(picture.bits == redrawn.bits) << c.name;
    }
}

// A new layout makes a blank surface that gets the page only at the next paint: a save before it
// must still hold the page.
TEST_F(Export, ASaveAfterANewLayoutHoldsThePage)
{
    FeedWords("CS US 41 41 81 9D \"rot\" US 45 41 8D \"hoch\"");
    ASSERT_EQ(SetPageLayout(720, 360, 31), 1);
    RedrawRows(0, LastRow());
    // The reference: the page fully drawn in the new layout, copied because the next layout call
    // replaces the surface.
    const auto page = WindowSurface().pels;
    ASSERT_EQ(SetPageLayout(720, 360, 31), 1);
    // Guards the premise of the test. If the surface still held the page, the save below would
    // match without having drawn anything.
    ASSERT_NE(WindowSurface().pels, page) << "the new surface is blank";
    ASSERT_EQ(SavePngBitmap(Path("page.png")), BITMAP_SAVED);
    RasterSurface saved;
    ASSERT_EQ(ReadPng(Path("page.png"), saved), 1);
    EXPECT_TRUE(saved.pels == page);
}

TEST_F(Export, BitmapFilesReplaceAnExistingFileAndReportFailure)
{
    std::ofstream(Path("page.bmp")) << "an older file of the same name, longer than nothing";
    EXPECT_EQ(SaveWindowsBitmap(Path("page.bmp")), BITMAP_SAVED);
    // 1444 bytes a row times 250 rows is 361000, plus the 58 header bytes: the size is exact, with
    // nothing of the older file counted in.
    EXPECT_EQ(Read(Path("page.bmp")).size(), 58u + 1444u * 250u);
    EXPECT_EQ(SaveOs2Bitmap(Path("page2.bmp")), BITMAP_SAVED);
    EXPECT_EQ(Read(Path("page2.bmp")).size(), 78u + 1444u * 250u);
    // The folder does not exist and is not created for the save; the failure comes back as a code.
    EXPECT_EQ(SaveOs2Bitmap(Path("missing/page.bmp")), MSG_BITMAP_NOT_SAVED);
    EXPECT_EQ(SavePngBitmap(Path("page.png")), BITMAP_SAVED);
    // Without a surface there is nothing to capture. This has its own code, and no empty file may
    // be left behind. It stands last because the saves above need the surface.
    DestroyPageSurfaces();
    EXPECT_EQ(SaveWindowsBitmap(Path("none.bmp")), MSG_BITMAP_NO_MEMORY);
    EXPECT_FALSE(std::filesystem::exists(Path("none.bmp")));
}

// A save that fails half way, as on a full disk, leaves the older file of that name whole.
TEST_F(Export, AFailedSaveLeavesTheOlderFileAsItWas)
{
    // The savers report success differently. The lambdas turn the 1 of the text and DEC savers
    // into 0 and anything else into 1, so that nonzero means failure for every case.
    struct Case {
        const char* name;
        int (*save)(const std::string&);
    };
    const Case cases[] = {
        {"page.txt", [](const std::string& p) { return SaveText(p) == 1 ? 0 : 1; }},
        {"page.bmp", SaveOs2Bitmap},
        {"page-win.bmp", SaveWindowsBitmap},
        {"page.png", SavePngBitmap},
        {"page.dec", [](const std::string& p) { return DEC_SaveDecScreen(p) == 1 ? 0 : 1; }},
    };
    const std::string older = "an older file of the same name";
    for (const Case& c : cases) {
        std::ofstream(Path(c.name)) << older;
        {
            // The older text has 30 bytes and fits below the limit, while a text page alone needs
            // 1008. The block ends the limit's lifetime before the file is read back and the next
            // older file is written.
            FileSizeLimit full(40);
            EXPECT_NE(c.save(Path(c.name)), 0) << c.name;
        }
        const std::vector<uint8_t> kept = Read(Path(c.name));
        EXPECT_EQ(std::string(kept.begin(), kept.end()), older) << c.name;
        // Each case leaves its one file in the folder, so the third case must find exactly three
        // entries; a further one would be a leftover of the failed save.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), &c - cases + 1) << "no temporary left";
    }
}

TEST_F(Export, TheTextFileHoldsEveryRowWithCrLf)
{
    // Columns 26 to 39 start the alphabet again, so the row ends with 39 % 26 = 13, the letter N.
    for (int column = 0; column <= 39; ++column) SetW1(CellAt(0, column), kW1Code, uint32_t('A' + column % 26));
    ASSERT_EQ(SaveText(Path("page.txt")), 1);
    const std::vector<uint8_t> text = Read(Path("page.txt"));
    // 40 characters plus CR and LF make 42 bytes a row, 24 rows make 1008. Rows that were never
    // written count in full too.
    ASSERT_EQ(text.size(), 24u * 42u);
    EXPECT_EQ(std::string(text.begin(), text.begin() + 42), "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMN\r\n");
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(SaveText(Path("missing/page.txt")), 0);
}

}  // namespace
}  // namespace kvd
