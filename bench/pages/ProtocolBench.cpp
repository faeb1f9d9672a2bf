// How fast a long protocol plays: 10,000 historic pages, recorded in blocks of
// the line's receive step, played to the end without drawing (0) and drawn
// into the decoder window's surface at layout step 5, 480 × 480 (1). And how
// fast the session browser indexes it: its first 32 pages, all of them, and
// the decoder of its last page made from the index; and the pictures the
// browser shows first: the first 32 pages indexed and the four pages in sight
// drawn (0), or one page's picture from deep in the index (1).
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/BenchSupport.h"
#include "common/platform/HeadlessPlatform.h"
#include "decoder/DecoderScreen.h"
#include "decoder/render/OffscreenRenderer.h"
#include "decoder/render/PagePicture.h"
#include "decoder/render/PageRenderer.h"
#include "pages/PageIndex.h"
#include "pages/ProtocolCommand.h"
#include "pages/ProtocolFile.h"
#include "pages/ProtocolRecorder.h"
#include "tests/support/HistoricPages.h"

namespace {

constexpr int kPages = 10000;
constexpr size_t kBlock = 510;

// Every page ends at a page end and holds no other, so that the protocol has exactly kPages of them.
std::vector<std::vector<uint8_t>> LoadPages()
{
    std::vector<std::vector<uint8_t>> pages = kvd::test::HistoricPages();
    for (auto& page : pages) {
        page.erase(std::remove(page.begin(), page.end(), 0x1A), page.end());
        page.push_back(0x1A);
    }
    return pages;
}

// The protocol file, written once per run of the benchmark program and
// removed at its end.
struct ProtocolOnDisk {
    std::string path;
    ~ProtocolOnDisk() { unlink(path.c_str()); }
};

const std::string& ProtocolFile()
{
    static const ProtocolOnDisk file{[] {
        std::string path = "/tmp/kvd-bench-protocol-XXXXXX";
        const int fd = mkstemp(path.data());
        if (fd >= 0) close(fd);
        const auto pages = LoadPages();
        std::vector<uint8_t> stream;
        for (int i = 0; !pages.empty() && i < kPages; ++i)
            stream.insert(stream.end(), pages[size_t(i) % pages.size()].begin(), pages[size_t(i) % pages.size()].end());
        kvd::CreateProtocolFile(path);
        for (size_t at = 0; at < stream.size(); at += kBlock)
            kvd::AppendProtocolRecord(path, 16, stream.data() + at, uint16_t(std::min(kBlock, stream.size() - at)));
        return path;
    }()};
    return file.path;
}

void PlayProtocol(benchmark::State& state)
{
    kvd::HeadlessPlatform platform;
    kvd::SetPlatform(&platform);
    const bool drawn = state.range(0) != 0;
    kvd::OffscreenRenderer renderer;
    if (drawn &&
        (kvd::OpenOffscreenRenderer(KVD_BENCH_PROGRAM_DIR, renderer) != 0 || kvd::SetPageLayout(480, 480, 25) != 1)) {
        state.SkipWithError("no renderer: RASTEL.DLL or the fonts are missing from the program directory");
        kvd::SetPlatform(nullptr);
        return;
    }
    const std::string& file = ProtocolFile();
    int64_t pages = 0;
    for (auto _ : state) {
        kvd::InitDecoder();
        int result = kvd::ProtocolCommand(kvd::PROT_PLAY, file);
        while (result == kvd::PROT_OK && kvd::Recorder().state == kvd::PROT_PLAYING) {
            pages += kvd::Recorder().waiting;
            platform.queue_.clear();
            result = kvd::ProtocolCommand(kvd::PROT_CONTINUE, "");
        }
        if (pages % kPages != 0) state.SkipWithError("the protocol did not play page by page");
    }
    state.counters["pages/s"] = benchmark::Counter(double(pages), benchmark::Counter::kIsRate);
    if (drawn) kvd::CloseOffscreenRenderer(renderer);
    kvd::SetPlatform(nullptr);
}

BENCHMARK(PlayProtocol)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Steps of the index end by the clock on the wall, as in the program.
struct WallClockPlatform : kvd::HeadlessPlatform {
    int64_t MonotonicMs() const override
    {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
};

// Steps of 1 ms until the index has the pages asked for (0: all of them).
void IndexProtocol(benchmark::State& state)
{
    WallClockPlatform platform;
    kvd::SetPlatform(&platform);
    const size_t wanted = size_t(state.range(0));
    kvd::InitDecoder();
    for (auto _ : state) {
        kvd::PageIndex index;
        index.Open(ProtocolFile(), kvd::TheDecoder());
        while (index.Step(1) && (wanted == 0 || index.Pages().size() < wanted)) {}
        benchmark::DoNotOptimize(index.Pages().size());
    }
    kvd::SetPlatform(nullptr);
}

BENCHMARK(IndexProtocol)->Arg(32)->Arg(0)->Unit(benchmark::kMillisecond);

void ShowLastIndexedPage(benchmark::State& state)
{
    kvd::HeadlessPlatform platform;
    kvd::SetPlatform(&platform);
    kvd::InitDecoder();
    kvd::PageIndex index;
    index.Open(ProtocolFile(), kvd::TheDecoder());
    while (index.Step(1000)) {}
    for (auto _ : state) {
        kvd::Decoder page = index.PageDecoder(index.Pages().size() - 1);
        benchmark::DoNotOptimize(page.screen.cursorRow);
    }
    kvd::SetPlatform(nullptr);
}

BENCHMARK(ShowLastIndexedPage)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return kvd::bench::RunWithCorpus(argc, argv, KVD_PAGES_DIR, !kvd::test::HistoricPages().empty());
}

// The browser draws a page at 480 × 240 with the font of layout step 3, then shrinks it.
void BrowserPictures(benchmark::State& state)
{
    WallClockPlatform platform;
    kvd::SetPlatform(&platform);
    kvd::OffscreenRenderer renderer;
    if (kvd::OpenOffscreenRenderer(KVD_BENCH_PROGRAM_DIR, renderer) != 0) {
        state.SkipWithError("no renderer: RASTEL.DLL or the fonts are missing from the program directory");
        kvd::SetPlatform(nullptr);
        return;
    }
    kvd::InitDecoder();
    const bool deep = state.range(0) != 0;
    kvd::PageIndex whole;
    whole.Open(ProtocolFile(), kvd::TheDecoder());
    while (deep && whole.Step(1000)) {}
    kvd::RasterSurface picture;
    for (auto _ : state) {
        kvd::PageIndex first;
        kvd::PageIndex& index = deep ? whole : first;
        if (!deep) {
            index.Open(ProtocolFile(), kvd::TheDecoder());
            while (index.Step(1) && index.Pages().size() < 32) {}
        }
        const size_t from = deep ? index.Pages().size() - 2 : 0, count = deep ? 1 : 4;
        for (size_t k = from; k < from + count; ++k) {
            kvd::Decoder page = index.PageDecoder(k);
            kvd::UsingDecoder drawing(page);
            kvd::DrawPagePicture(480, 240, 1, picture);
            benchmark::DoNotOptimize(picture.pels.data());
        }
    }
    kvd::ReleasePagePictures();
    kvd::CloseOffscreenRenderer(renderer);
    kvd::SetPlatform(nullptr);
}

BENCHMARK(BrowserPictures)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
