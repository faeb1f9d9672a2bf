/*
 * Follows font files into the table through which faces are found by identifier. The fixture
 * writes small files, and its tests keep the order the table needs: LoadFontFiles first, then
 * LookUpFaces, then glyphs or device faces on request. Table entries point into LoadedFonts, so
 * the faces must outlive the table and stay in place. The FontLookUp tests build their faces in
 * memory instead, to get duplicate names, a missing face and one odd cell.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

#include "decoder/render/FontTable.h"

namespace kvd {
namespace {

// A program directory holding every font file, small ones, face f in file f + 1.
class FontDirectory : public ::testing::Test {
protected:
    // Widths cycle from 6 to 11 with the face number, so a table entry filled from the wrong file
    // can be told: face 37 is 6 + 37 % 6 = 7 pels wide. A fatal failure here keeps the test body
    // from running.
    void SetUp() override
    {
        // Each test runs in a process of its own, possibly beside the others.
        dir_ = std::filesystem::temp_directory_path() / ("kvd_fonttable_test_" + std::to_string(getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "FONTS");
        for (int f = 0; f < kFontFileCount; ++f)
            ASSERT_EQ(SaveFontFile(FontFilePath(ProgramDir(), f + 1),
                                   BlankFace("Korvel", std::to_string(f), 6 + f % 6, 10, 8)),
                      1);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    // The closing slash belongs to the value, in the form the path tests below pass to
    // FontFilePath.
    std::string ProgramDir() const { return dir_.string() + "/"; }

    std::filesystem::path dir_;
};

TEST_F(FontDirectory, FileNamesHaveAtLeastTwoDigits)
{
    EXPECT_EQ(FontFilePath("/opt/korvel/", 1), "/opt/korvel/FONTS/FONT_01.FON");
    EXPECT_EQ(FontFilePath("/opt/korvel/", 60), "/opt/korvel/FONTS/FONT_60.FON");
    EXPECT_EQ(FontFilePath("/opt/korvel/", 138), "/opt/korvel/FONTS/FONT_138.FON");
}

TEST_F(FontDirectory, LoadsEveryFileAndFillsTheTable)
{
    LoadedFonts fonts;
    // Here 0 means success, and a failure gives the number of the file, as a test below shows.
    // LookUpFaces and the glyph loaders return 1 for success instead.
    ASSERT_EQ(LoadFontFiles(ProgramDir(), fonts), 0);
    // The directory holds the device files too, but start-up takes the step files only.
    EXPECT_EQ(fonts.faces.size(), size_t(kStepFontFileCount));
    FontTable table;
    ASSERT_EQ(LookUpFaces(fonts, table), 1);
    EXPECT_EQ(table.entries[0].localId, 0);  // entry 0 stays empty
    EXPECT_EQ(table.entries[0].face, nullptr);
    const FontTableEntry& entry = table.entries[38];  // face "37"
    EXPECT_STREQ(entry.faceName, "37");
    EXPECT_EQ(entry.localId, 38);
    EXPECT_EQ(entry.cellWidth, 6 + 37 % 6);
    EXPECT_EQ(entry.cellHeight, 10);
    // The entry refers to the loaded face itself and not to a copy, so glyphs read later through
    // the table are seen in fonts as well.
    EXPECT_EQ(entry.face, &fonts.faces[37]);
}

TEST_F(FontDirectory, AGroupsGlyphsAreReadWhenItIsFirstUsed)
{
    LoadedFonts fonts;
    ASSERT_EQ(LoadFontFiles(ProgramDir(), fonts), 0);
    FontTable table;
    ASSERT_EQ(LookUpFaces(fonts, table), 1);
    for (const FontFace& face : fonts.faces) EXPECT_TRUE(face.glyphs.empty()) << "start-up reads headers only";

    ASSERT_EQ(LoadGroupGlyphs(table, 7), 1);
    // Groups are six faces long and start at 1, 7, 13 and so on, so identifier 7 covers 7 to 12.
    // One comparison of two truth values checks that these are filled and that the rest stay
    // empty.
    for (int id = 1; id <= kStepFontFileCount; ++id)
        EXPECT_EQ(table.entries[id].face->glyphs.empty(), id < 7 || id > 12) << id;
    FontFace whole;
    ASSERT_EQ(LoadFontFile(FontFilePath(ProgramDir(), 8), whole), 1);
    EXPECT_EQ(table.entries[8].face->glyphs, whole.glyphs);

    // A file that changed after start-up into something else is not taken.
    std::filesystem::copy_file(FontFilePath(ProgramDir(), 1), FontFilePath(ProgramDir(), 14),
                               std::filesystem::copy_options::overwrite_existing);
    // File 14 is now a valid font, but it holds face "0", 6 pels wide, where start-up saw face
    // "13", 7 pels wide. One such file makes the call for group 13 to 18 fail.
    EXPECT_EQ(LoadGroupGlyphs(table, 13), 0);
    EXPECT_TRUE(table.entries[14].face->glyphs.empty());
    EXPECT_EQ(LoadGroupGlyphs(table, 2), 0) << "not the first face of a group";
}

TEST_F(FontDirectory, AFailingFileIsReportedAndTheEarlierOnesUnloaded)
{
    std::filesystem::remove(FontFilePath(ProgramDir(), 37));
    LoadedFonts fonts;
    EXPECT_EQ(LoadFontFiles(ProgramDir(), fonts), 37);
    // Files 1 to 36 come before the missing one, and none of their faces may remain.
    EXPECT_TRUE(fonts.faces.empty());

    // At 100 bytes the 64-byte header is whole and the glyph data is cut, so the fault must be
    // found although start-up does not keep any glyphs.
    std::filesystem::resize_file(FontFilePath(ProgramDir(), 1), 100);
    EXPECT_EQ(LoadFontFiles(ProgramDir(), fonts), 1);
}

TEST_F(FontDirectory, TheDeviceFacesAreLoadedOnceWhenFirstAskedFor)
{
    LoadedFonts fonts;
    ASSERT_EQ(LoadFontFiles(ProgramDir(), fonts), 0);
    FontTable table;
    ASSERT_EQ(LookUpFaces(fonts, table), 1);
    EXPECT_EQ(table.entries[kStepFontFileCount + 1].face, nullptr);

    // Number 100 lies among the device files, and one bad file must undo the whole set.
    std::filesystem::resize_file(FontFilePath(ProgramDir(), 100), 100);
    EXPECT_EQ(LoadDeviceFontFiles(ProgramDir(), fonts, table), 0);
    EXPECT_EQ(fonts.faces.size(), size_t(kStepFontFileCount)) << "none of them stays loaded";
    for (int id = kStepFontFileCount + 1; id < kFontTableSize; ++id) EXPECT_EQ(table.entries[id].face, nullptr) << id;

    // Puts back what SetUp wrote: face 99 is 6 + 99 % 6 = 9 pels wide. The failed attempt must not
    // stand in the way of the next.
    ASSERT_EQ(SaveFontFile(FontFilePath(ProgramDir(), 100), BlankFace("Korvel", "99", 6 + 99 % 6, 10, 8)), 1);
    EXPECT_EQ(LoadDeviceFontFiles(ProgramDir(), fonts, table), 1);
    EXPECT_EQ(LoadDeviceFontFiles(ProgramDir(), fonts, table), 1);
    EXPECT_EQ(fonts.faces.size(), size_t(kFontFileCount)) << "loaded once";
    EXPECT_STREQ(table.entries[100].faceName, "99");
    // A vector that grows can move its elements. Entry 38 took its pointer before the device faces
    // were added, and it must still be the address of the element.
    EXPECT_EQ(table.entries[38].face, &fonts.faces[37]) << "the step faces stay where the table points";
}

TEST(FontLookUp, SearchesFromTheLastFaceBackwardsAndNeedsEveryFace)
{
    LoadedFonts fonts;
    for (int f = 0; f < kStepFontFileCount; ++f)
        fonts.faces.push_back(BlankFace("Korvel", std::to_string(f), 12, 10, 8));
    fonts.faces.push_back(BlankFace("Korvel", "5", 24, 20, 16));  // a later face of the same name wins
    fonts.faces.push_back(BlankFace("Other", "6", 8, 8, 6));      // another family does not count
    fonts.faces.push_back(BlankFace("Korvel", "07", 8, 8, 6));    // nor another spelling of a number
    FontTable table;
    ASSERT_EQ(LookUpFaces(fonts, table), 1);
    // Identifiers are one above the face number: entry 6 is face "5", taken from the added face.
    // Entries 7 and 8 are faces "6" and "7" and keep the 12 pels of the loop.
    EXPECT_EQ(table.entries[6].cellWidth, 24);
    EXPECT_EQ(table.entries[7].cellWidth, 12);
    EXPECT_EQ(table.entries[8].cellWidth, 12);

    // With the three added faces the vector is still longer than kStepFontFileCount, so the
    // failure must come from the missing name and not from a count.
    fonts.faces.erase(fonts.faces.begin() + 59);  // face "59" gone
    FontTable partial;
    EXPECT_EQ(LookUpFaces(fonts, partial), 0);
    EXPECT_EQ(partial.entries[60].face, nullptr);
}

TEST(FontLookUp, AGroupIsFoundByTheCellsOfItsFirstFace)
{
    LoadedFonts fonts;
    // Face "18", identifier 19, is the only one of 24 by 40. The other five of its group keep 12
    // by 10, so finding 19 shows that the first face alone decides.
    for (int f = 0; f < kFontFileCount; ++f)
        fonts.faces.push_back(BlankFace("Korvel", std::to_string(f), f == 18 ? 24 : 12, f == 18 ? 40 : 10, 8));
    FontTable table;
    ASSERT_EQ(LookUpFaces(fonts, table), 1);
    EXPECT_EQ(FontGroupOfCell(table, 24, 40), 19);
    EXPECT_EQ(FontGroupOfCell(table, 12, 10), 1) << "the first group of that cell";
    // One pel row off is no match, and 0 can stand for "none" because identifiers start at 1.
    EXPECT_EQ(FontGroupOfCell(table, 12, 11), 0);
    EXPECT_EQ(FontGroupOfCell(FontTable{}, 12, 10), 0) << "no faces looked up";
}

}  // namespace
}  // namespace kvd
