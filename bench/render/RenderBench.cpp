// What drawing a page costs on the raster surface: a full page of text runs at the largest and
// the smallest cell size, and the stretch of a double-size row.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/BenchSupport.h"

#include "decoder/render/FontTable.h"
#include "decoder/render/RasterSurface.h"

namespace kvd {
namespace {

const FontTable& Fonts()
{
    static LoadedFonts fonts;
    static FontTable table;
    static bool loaded =
        LoadFontFiles(KVD_BENCH_PROGRAM_DIR, fonts) == 0 && LookUpFaces(fonts, table) == 1 && LoadAllGlyphs(table) == 1;
    if (!loaded) std::abort();
    return table;
}

// A 24 × 40 page of letters in runs of eight, with the faces of the group starting at identifier `font`.
void BM_DrawPage(benchmark::State& state)
{
    const FontFace& face = *Fonts().entries[state.range(0)].face;
    RasterSurface window;
    CreateSurface(window, 40 * face.cellWidth, 24 * face.cellHeight);
    uint8_t codes[8] = {'K', 'o', 'r', 'v', 'e', 'l', ' ', '1'};
    for (auto _ : state) {
        for (int row = 0; row < 24; ++row)
            for (int run = 0; run < 5; ++run)
                DrawChars(window, run * 8 * face.cellWidth, (23 - row) * face.cellHeight, face, BANK_NORMAL, codes, 8,
                          0xFFFFFF, 0x0000FF);
        benchmark::DoNotOptimize(window.pels.data());
    }
    state.SetItemsProcessed(state.iterations() * 24 * 40);
}
BENCHMARK(BM_DrawPage)->Arg(7)->Arg(49);

// A row of 20 double-size characters of the largest cells, from the text surface onto the window.
void BM_StretchDoubleSizeRow(benchmark::State& state)
{
    RasterSurface text;
    RasterSurface window;
    CreateSurface(text, 3840, 56);
    CreateSurface(window, 960, 672);
    for (auto _ : state) {
        StretchCopy(window, {0, 0, 960, 56}, text, {0, 0, 480, 28});
        benchmark::DoNotOptimize(window.pels.data());
    }
}
BENCHMARK(BM_StretchDoubleSizeRow);

}  // namespace
}  // namespace kvd

int main(int argc, char** argv)
{
    const bool present = std::filesystem::is_regular_file(KVD_BENCH_PAGE) &&
                         std::filesystem::is_regular_file(KVD_PAGES_DIR "/pconline-1993/18BAHN.CPT");
    return kvd::bench::RunWithCorpus(argc, argv, KVD_PAGES_DIR, present);
}
