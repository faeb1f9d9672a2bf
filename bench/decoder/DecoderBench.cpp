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
#include "tests/support/HistoricPages.h"

namespace {

const std::vector<std::vector<uint8_t>>& Pages()
{
    static const auto pages = kvd::test::HistoricPages();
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
