// A full-page redraw of a real page as the decoder window's paint does it (every cell made dirty
// and drawn), at layout step 5 (480 × 480, cells 12 × 20) and step 9 (960 × 672, cells 24 × 28).
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "app/core/MainLayout.h"
#include "common/platform/HeadlessPlatform.h"
#include "decoder/CeptParser.h"
#include "decoder/Decoder.h"
#include "decoder/DecoderScreen.h"
#include "decoder/render/OffscreenRenderer.h"
#include "decoder/render/PageRenderer.h"

namespace kvd {
namespace {

struct Step {
    int width, height, font;
};
constexpr Step kSteps[] = {{480, 480, 25}, {960, 672, 49}};

void BM_RedrawPage(benchmark::State& state)
{
    HeadlessPlatform platform;
    SetPlatform(&platform);
    OffscreenRenderer renderer;
    if (OpenOffscreenRenderer(KVD_BENCH_PROGRAM_DIR, renderer) != 0) std::abort();
    const Step& step = kSteps[state.range(0)];
    SetPageLayout(step.width, step.height, step.font);
    std::ifstream in(KVD_BENCH_PAGE, std::ios::binary);
    const std::vector<uint8_t> page{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    InitDecoder();
    DecoderFeed(TheDecoder(), page.data(), page.size(), FRAME_OUTSIDE);
    for (auto _ : state) {
        RedrawRows(0, LastRow());
        benchmark::DoNotOptimize(WindowSurface().pels.data());
    }
    state.SetItemsProcessed(state.iterations());
    CloseOffscreenRenderer(renderer);
    SetPlatform(nullptr);
}
BENCHMARK(BM_RedrawPage)->Arg(0)->Arg(1)->ArgName("step5_or_9");

// A real page decoded by a fresh decoder and brought to its picture as kvd-page --png does it:
// the damage drawn at the end of the feed, then only the cells the surface still lacks.
void BM_DecodeAndDrawPage(benchmark::State& state)
{
    HeadlessPlatform platform;
    SetPlatform(&platform);
    OffscreenRenderer renderer;
    if (OpenOffscreenRenderer(KVD_BENCH_PROGRAM_DIR, renderer) != 0) std::abort();
    const LayoutStep& step = kLayoutSteps40[size_t(state.range(0))];
    SetPageLayout(LayoutStepWidth(int(state.range(0)), false), step.height, step.font);
    std::ifstream in(KVD_PAGES_DIR "/pconline-1993/18BAHN.CPT", std::ios::binary);
    const std::vector<uint8_t> page{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    for (auto _ : state) {
        TheDecoder() = Decoder{};
        InstallRenderer();
        InitDecoder();
        DecoderFeed(TheDecoder(), page.data(), page.size(), FRAME_OUTSIDE);
        DrawPageForPicture();
        platform.queue_.clear();
        benchmark::DoNotOptimize(WindowSurface().pels.data());
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(int64_t(state.iterations() * page.size()));
    CloseOffscreenRenderer(renderer);
    SetPlatform(nullptr);
}
BENCHMARK(BM_DecodeAndDrawPage)->Arg(0)->Arg(3)->Arg(5)->Arg(9)->ArgName("step");

}  // namespace
}  // namespace kvd
