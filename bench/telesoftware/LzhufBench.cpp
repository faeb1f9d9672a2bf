// How fast FIF downloads are decompressed: 16 MiB of historic pages and German
// text, compressed once by the service simulator's LZHUF encoder, decoded into
// memory (0), and decoded with the CRC-32 over the output as the FIF receiver
// does it (1); RPT decoding of the same bytes run-length encoded (2).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "telesoftware/Crc32.h"
#include "telesoftware/LzhufDecoder.h"
#include "telesoftware/RptDecoder.h"
#include "tools/simulator/LzhufEncoder.h"
#include "tools/simulator/ServiceDownloads.h"

namespace {

// 16 << 20 is 16,777,216 bytes, which fits the uint32_t that LzhufDecode takes as its length.
constexpr size_t kMix = 16u << 20;

// Pages and text in turn, a page's bytes then a paragraph, until 16 MiB.
const std::string& Mix()
{
    // The static is filled on the first call, so the files are read and the text put together once
    // per run.
    static const std::string mix = [] {
        std::vector<std::string> pages;
        const std::filesystem::path dir = KVD_PAGES_DIR;
        if (std::filesystem::is_directory(dir))
            for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
                if (entry.is_regular_file() && entry.path().extension() != ".md") {
                    std::ifstream in(entry.path(), std::ios::binary);
                    pages.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
                }
        // A directory is walked in no fixed order; sorting by content gives the same mix for the
        // same set of files.
        std::sort(pages.begin(), pages.end());
        const char* text[] = {"Bildschirmtext ist der Dienst der Deutschen Bundespost für Seiten auf dem Fernseher. ",
                              "Über Datex-J erreicht man die Anbieter, ihre Seiten, Telesoftware und Mitteilungen. ",
                              "Die Gebühren richten sich nach der Zeit und nach den Seiten, die man abruft.\r\n"};
        std::string out;
        // Without pages the text alone still lets the string grow, so the loop ends.
        for (size_t i = 0; out.size() < kMix; ++i) {
            if (!pages.empty()) out += pages[i % pages.size()];
            // Four sentences from a set of three, starting at i % 3: for i = 1 they are 1, 2, 0,
            // 1.
            for (int k = 0; k < 4; ++k) out += text[(i + k) % 3];
        }
        // The last round may overshoot; the cut can fall inside a page or a sentence.
        out.resize(kMix);
        return out;
    }();
    return mix;
}

// Keeps one byte of each write, so that the decoder's own cost dominates; an empty write leaves it
// as it was.
class NullSink : public kvd::ByteSink {
public:
    void Write(const uint8_t* data, size_t n) override { last = n ? data[n - 1] : last; }
    uint8_t last = 0;
};

// The checksum is carried from one Write to the next, so it covers the output as one stream.
class CheckedSink : public kvd::ByteSink {
public:
    void Write(const uint8_t* data, size_t n) override { crc = kvd::Crc32Update(crc, data, n); }
    uint32_t crc = kvd::kCrc32Start;
};

const std::string& Packed()
{
    // Encoding happens on the first call, which Decode makes before its timed loop.
    static const std::string packed = kvd::LzhufEncode(Mix());
    return packed;
}

template <typename Sink>
void Decode(benchmark::State& state)
{
    const std::string& packed = Packed();
    for (auto _ : state) {
        // Source and sink are new in each pass, so each pass decodes from the first byte.
        kvd::MemorySource source(reinterpret_cast<const uint8_t*>(packed.data()), packed.size());
        Sink sink;
        const kvd::LzhufResult r = kvd::LzhufDecode(source, static_cast<uint32_t>(kMix), sink);
        // A short result would give a flattering speed, so it marks the run as failed.
        if (r.written != kMix) state.SkipWithError("the mix did not come back whole");
        benchmark::DoNotOptimize(sink);
    }
    // Throughput counts the decompressed bytes, not the packed ones.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kMix));
    // Unpacked over packed size: 2.0 means the packed data is half as long.
    state.counters["ratio"] = static_cast<double>(kMix) / static_cast<double>(packed.size());
}

void BM_LzhufDecode(benchmark::State& state) { Decode<NullSink>(state); }
void BM_LzhufDecodeChecked(benchmark::State& state) { Decode<CheckedSink>(state); }

void BM_RptDecode(benchmark::State& state)
{
    // Encoded before the timed loop and kept for later calls of this function.
    static const std::string packed = kvd::RptEncode(Mix());
    for (auto _ : state) {
        kvd::MemorySource source(reinterpret_cast<const uint8_t*>(packed.data()), packed.size());
        NullSink sink;
        kvd::RptDecode(source, sink);
        benchmark::DoNotOptimize(sink);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kMix));
}

BENCHMARK(BM_LzhufDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LzhufDecodeChecked)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RptDecode)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
