// How fast the interpreter reads the historic page streams into the page model alone (no
// renderer), whole and in the chunk size of the line's receive step: bytes per second, and
// instructions per byte where the processor's counter can be read (elsewhere: callgrind).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench/BenchSupport.h"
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
    kvd::bench::InstructionCounter counter;
    counter.Start();
    for (auto _ : state) {
        for (const auto& page : Pages()) {
            for (size_t at = 0; at < page.size(); at += chunk)
                kvd::DecoderFeed(kvd::TheDecoder(), page.data() + at, std::min(chunk, page.size() - at),
                                 kvd::FRAME_OUTSIDE);
            bytes += page.size();
        }
        platform.queue_.clear();
    }
    const uint64_t instructions = counter.Stop();
    state.SetBytesProcessed(int64_t(bytes));
    if (counter.Available() && bytes) state.counters["instructions/byte"] = double(instructions) / double(bytes);
    kvd::SetPlatform(nullptr);
}

BENCHMARK(FeedCorpus)->Arg(1 << 20)->Arg(510);

}  // namespace

int main(int argc, char** argv) { return kvd::bench::RunWithCorpus(argc, argv, KVD_PAGES_DIR, !Pages().empty()); }
