/*
 * Puts font files through encoding, parsing, loading and saving, and checks both the bytes written
 * and the refusals. SampleFace supplies the small face of 12 by 10 pels that the tests encode,
 * alter and compare against, so the offsets and sizes written as numbers here hold for that cell
 * only. The damage cases each edit a fresh encoding in memory. The last two tests go through real
 * files in a directory named after the process id, which they remove at the end.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include <unistd.h>
#include <fstream>
#include <functional>
#include <iterator>

#include "decoder/render/FontFile.h"
#include "tests/support/WriteFaults.h"

namespace kvd {
namespace {

// The pels sit where a mistake in bit order, row stride or bank order would show: the first and
// last pel of 'A', and one in the last glyph of the underlined bank. Column 11 falls into the
// second byte of its row, as 12 columns need two.
FontFace SampleFace()
{
    FontFace face = BlankFace("Korvel", "42", 12, 10, 8);
    SetGlyphPel(face, BANK_NORMAL, 'A', 0, 0, true);
    SetGlyphPel(face, BANK_NORMAL, 'A', 11, 9, true);
    SetGlyphPel(face, BANK_UNDERLINED, 0x7F, 5, 3, true);
    return face;
}

// Stores the low byte first, as the header does: 65 becomes 0x41 0x00. The vector is not grown, so
// it must already reach offset + 1.
void Put16(std::vector<uint8_t>& file, size_t offset, int value)
{
    file[offset] = uint8_t(value);
    file[offset + 1] = uint8_t(value >> 8);
}

TEST(FontFile, EncodesTheDocumentedLayout)
{
    std::vector<uint8_t> file = EncodeFontFile(SampleFace());
    // Header, then 2 banks of 96 glyphs with 10 rows of 2 bytes: 64 + 3840 = 3904 bytes.
    ASSERT_EQ(file.size(), 64u + 2 * 96 * 2 * 10);
    // The length is given because the literal has zero bytes inside. The header size 64 stands as
    // 0x40 0x00.
    EXPECT_EQ(std::memcmp(file.data(), "KVFN\x01\x00\x40\x00", 8), 0);
    // This also needs a zero byte right after the name's last letter.
    EXPECT_STREQ(reinterpret_cast<const char*>(&file[8]), "Korvel");
    EXPECT_STREQ(reinterpret_cast<const char*>(&file[32]), "42");
    EXPECT_EQ(file[40], 12);  // cell width
    EXPECT_EQ(file[42], 10);  // cell height
    EXPECT_EQ(file[44], 8);   // baseline
    EXPECT_EQ(file[52], 2);   // bytes per row
    // 'A' is glyph 0x21 of bank 0: its first row starts with the top-left pel in bit 7.
    size_t a = 64 + 0x21 * 20;
    // 'A' is 0x41 and the codes start at 0x20, so a = 64 + 33 * 20 = 724.
    EXPECT_EQ(file[a], 0x80);
    EXPECT_EQ(file[a + 19], 0x10);  // pel 11 of the last row: bit 4 of the row's second byte
}

TEST(FontFile, RoundTripsEveryField)
{
    FontFace face;
    std::vector<uint8_t> file = EncodeFontFile(SampleFace());
    ASSERT_EQ(ParseFontFile(file.data(), file.size(), face), 1);
    EXPECT_EQ(face.family, "Korvel");
    EXPECT_EQ(face.faceName, "42");
    EXPECT_EQ(face.cellWidth, 12);
    EXPECT_EQ(face.cellHeight, 10);
    EXPECT_EQ(face.baseline, 8);
    EXPECT_TRUE(GlyphPel(face, BANK_NORMAL, 'A', 11, 9));
    EXPECT_TRUE(GlyphPel(face, BANK_UNDERLINED, 0x7F, 5, 3));
    EXPECT_FALSE(GlyphPel(face, BANK_UNDERLINED, 'A', 0, 0));
    // Comparing the whole bitmap also finds stray pels that the single checks above pass over.
    EXPECT_EQ(face.glyphs, SampleFace().glyphs);
}

TEST(FontFile, GlyphAccessOutsideTheFaceIsRefused)
{
    FontFace face = SampleFace();
    // Codes run from 0x20 to 0x7F and banks are 0 and 1, so each of these three is one step
    // outside.
    EXPECT_EQ(GlyphRows(face, BANK_NORMAL, 0x1F), nullptr);
    EXPECT_EQ(GlyphRows(face, BANK_NORMAL, 0x80), nullptr);
    EXPECT_EQ(GlyphRows(face, 2, 'A'), nullptr);
    EXPECT_FALSE(GlyphPel(face, BANK_NORMAL, 'A', 12, 0));
    EXPECT_FALSE(GlyphPel(face, BANK_NORMAL, 'A', 0, -1));
    SetGlyphPel(face, BANK_NORMAL, 'A', 12, 0, true);  // outside: must not spill into the next pel row
    // Column 12 would be a pad bit in the row's second byte. Setting it would make a face whose
    // file the parser refuses, as the "pad bit set" case below shows.
    EXPECT_EQ(face.glyphs, SampleFace().glyphs);
}

struct Damage {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> apply;
};

TEST(FontFile, RefusesDamagedFiles)
{
    // Some values are only wrong beside the others. A cell height of 11 would need 2 * 96 * 2 * 11
    // = 4224 data bytes where 3840 follow, and 3 row bytes do not fit 12 columns. The unterminated
    // family fills its field, bytes 8 to 31, to the end. The pad bit is column 15 of the first
    // row.
    const Damage cases[] = {
        {"empty", [](auto& f) { f.clear(); }},
        {"header only", [](auto& f) { f.resize(64); }},
        {"one byte short", [](auto& f) { f.pop_back(); }},
        {"one byte long", [](auto& f) { f.push_back(0); }},
        {"magic", [](auto& f) { f[0] = 'X'; }},
        {"version 2", [](auto& f) { Put16(f, 4, 2); }},
        {"header size", [](auto& f) { Put16(f, 6, 65); }},
        {"family unterminated", [](auto& f) { std::memset(&f[8], 'K', 24); }},
        {"family empty", [](auto& f) { std::memset(&f[8], 0, 24); }},
        {"family with a control byte", [](auto& f) { f[9] = 0x07; }},
        {"bytes after the family's end", [](auto& f) { f[20] = 'x'; }},
        {"face name of four characters", [](auto& f) { std::memcpy(&f[32], "1234", 4); }},
        {"cell width 0", [](auto& f) { Put16(f, 40, 0); }},
        {"cell width 65", [](auto& f) { Put16(f, 40, 65); }},
        {"cell height changed", [](auto& f) { Put16(f, 42, 11); }},
        {"baseline 0", [](auto& f) { Put16(f, 44, 0); }},
        {"baseline below the cell", [](auto& f) { Put16(f, 44, 11); }},
        {"first code", [](auto& f) { Put16(f, 46, 0x21); }},
        {"glyph count", [](auto& f) { Put16(f, 48, 95); }},
        {"bank count", [](auto& f) { Put16(f, 50, 1); }},
        {"row bytes", [](auto& f) { Put16(f, 52, 3); }},
        {"8 bits per pel", [](auto& f) { Put16(f, 54, 8); }},
        {"data size", [](auto& f) { Put16(f, 56, 100); }},
        {"reserved", [](auto& f) { f[60] = 1; }},
        {"pad bit set", [](auto& f) { f[64 + 1] = 0x01; }},
    };
    for (const Damage& damage : cases) {
        std::vector<uint8_t> file = EncodeFontFile(SampleFace());
        damage.apply(file);
        // A face with a name of its own goes in, so that a refused parse which still wrote to its
        // output is noticed.
        FontFace face = BlankFace("untouched", "u", 1, 1, 1);
        EXPECT_EQ(ParseFontFile(file.data(), file.size(), face), 0) << damage.what;
        EXPECT_EQ(face.family, "untouched") << damage.what;
    }
}

TEST(FontFile, LoadingRefusesMissingAndOversizedFiles)
{
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kvd_fontfile_test_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    FontFace face;
    EXPECT_EQ(LoadFontFile((dir / "NONE.FON").string(), face), 0);

    ASSERT_EQ(SaveFontFile((dir / "GOOD.FON").string(), SampleFace()), 1);
    EXPECT_EQ(LoadFontFile((dir / "GOOD.FON").string(), face), 1);

    // A valid file with a megabyte appended is refused without being read whole.
    std::vector<uint8_t> file = EncodeFontFile(SampleFace());
    // The front part stays a valid font, so the length is the only ground for refusal.
    file.resize(file.size() + (1 << 20), 0);
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is loaded.
    std::ofstream((dir / "HUGE.FON"), std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    EXPECT_EQ(LoadFontFile((dir / "HUGE.FON").string(), face), 0);
    std::filesystem::remove_all(dir);
}

// A save that fails half way, as on a full disk, leaves the font of that name as it was.
TEST(FontFile, AFailedSaveLeavesTheOlderFontWhole)
{
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kvd_fontsave_test_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "FONT_01.FON").string();
    ASSERT_EQ(SaveFontFile(path, SampleFace()), 1);
    const std::vector<uint8_t> older = EncodeFontFile(SampleFace());
    // Larger than the saved font, 64 + 2 * 96 * 3 * 20 = 11584 bytes against 3904, and different
    // in name, so a partial overwrite would show.
    FontFace bigger = BlankFace("Korvel", "43", 24, 20, 16);
    {
        // Not even the 64 header bytes fit into 40. The inner block ends the limit before the
        // results are read.
        FileSizeLimit full(40);
        EXPECT_EQ(SaveFontFile(path, bigger), 0);
    }
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}), older);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1) << "no temporary left";
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace kvd
