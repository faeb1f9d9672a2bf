// How fast the interpreter reads the historic page streams, whole and in the
// chunk size of the line's receive step.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "common/platform/HeadlessPlatform.h"
#include "decoder/CeptParser.h"
#include "decoder/Decoder.h"
#include "decoder/DecoderScreen.h"

namespace {

std::vector<std::vector<uint8_t>> LoadPages()
{
    std::vector<std::filesystem::path> files;
    const std::filesystem::path dir = KVD_PAGES_DIR;
    if (std::filesystem::is_directory(dir))
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
            if (entry.is_regular_file() && entry.path().extension() != ".md") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::vector<std::vector<uint8_t>> pages;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        pages.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return pages;
}

const std::vector<std::vector<uint8_t>>& Pages()
{
    static const auto pages = LoadPages();
    return pages;
}

void FeedCorpus(benchmark::State& state)
{
    const size_t chunk = size_t(state.range(0));
    kvd::HeadlessPlatform platform;
    kvd::SetPlatform(&platform);
    kvd::InitDecoder();
    size_t bytes = 0;
    for (auto _ : state) {
        for (const auto& page : Pages()) {
            for (size_t at = 0; at < page.size(); at += chunk)
                kvd::DecoderFeed(kvd::TheDecoder(), page.data() + at, std::min(chunk, page.size() - at), kvd::FRAME_OUTSIDE);
            bytes += page.size();
        }
        platform.queue_.clear();
    }
    state.SetBytesProcessed(int64_t(bytes));
    kvd::SetPlatform(nullptr);
}

BENCHMARK(FeedCorpus)->Arg(1 << 20)->Arg(510);

}  // namespace

BENCHMARK_MAIN();
