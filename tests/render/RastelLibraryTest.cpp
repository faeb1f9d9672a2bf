/*
 * Loads the raster library from several directories and checks the three results: loaded, not
 * loaded, and loaded with an entry missing. The module handle goes with the result: it is null
 * when nothing was loaded, but set when an entry is missing, so that case needs FreeRastel just as
 * a full success does.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>
#include <fstream>

#include "decoder/render/RastelLibrary.h"

namespace kvd {
namespace {

TEST(RastelLibrary, LoadsAllSevenEntriesFromTheProgramDirectory)
{
    RastelLibrary library;
    ASSERT_EQ(LoadRastel(KVD_TEST_PROGRAM_DIR, library), RASTEL_LOADED);
    EXPECT_NE(library.Convert6To12, nullptr);
    EXPECT_NE(library.Convert12To12, nullptr);
    EXPECT_NE(library.WriteMonoBitmap, nullptr);
    EXPECT_NE(library.Write4ColBitmap, nullptr);
    EXPECT_NE(library.Write16ColBitmap, nullptr);
    EXPECT_NE(library.StretchBitmap, nullptr);
    EXPECT_NE(library.DefDCLUT, nullptr);
    FreeRastel(library);
    // FreeRastel resets the handle and the entry pointers, so a later null check does not find an
    // address in an unloaded library.
    EXPECT_EQ(library.module, nullptr);
    EXPECT_EQ(library.DefDCLUT, nullptr);
}

TEST(RastelLibrary, MissingFileAndNonLibraryAreNotLoaded)
{
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kvd_rastel_test_" + std::to_string(getpid()));
    // A directory left over under the same process id could still hold the false library, and the
    // first check needs the file to be absent.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    RastelLibrary library;
    EXPECT_EQ(LoadRastel(dir.string() + "/", library), RASTEL_NOT_LOADED);
    EXPECT_EQ(library.module, nullptr);

    // The name is now the right one but the content is not a library, so the failure comes from
    // loading the file, not from finding it.
    std::ofstream(dir / kRastelFileName) << "MZ this is not a shared library\n";
    EXPECT_EQ(LoadRastel(dir.string() + "/", library), RASTEL_NOT_LOADED);
    EXPECT_EQ(library.module, nullptr);
    std::filesystem::remove_all(dir);
}

TEST(RastelLibrary, ALibraryLackingAnEntryIsReportedButStaysLoadedForTheCleanUp)
{
    RastelLibrary library;
    EXPECT_EQ(LoadRastel(KVD_TEST_LACKING_DIR, library), RASTEL_ENTRY_MISSING);
    EXPECT_NE(library.module, nullptr);
    // The first entry is the one missing; the six after it are looked up all the same.
    EXPECT_EQ(library.Convert6To12, nullptr);
    EXPECT_NE(library.Convert12To12, nullptr);
    EXPECT_NE(library.DefDCLUT, nullptr);
    FreeRastel(library);
    EXPECT_EQ(library.module, nullptr);
}

}  // namespace
}  // namespace kvd
