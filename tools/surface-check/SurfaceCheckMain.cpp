// kvd-surface-check: feeds page streams (the historic pages without files named) byte by byte, in
// 510-byte chunks and whole, or in the chunk sizes given, and tells each stream and chunking after
// which the decoder window shows other pels than drawing the page anew.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/core/MainLayout.h"
#include "common/platform/HeadlessPlatform.h"
#include "decoder/render/OffscreenRenderer.h"
#include "decoder/render/PageRenderer.h"
#include "tests/support/HistoricPages.h"
#include "tests/support/SurfaceCheck.h"

namespace {

// Index into kLayoutSteps40, changed by --step. It is kept at file level because LayOut is handed
// on as a plain function that receives nothing but the column count.
int g_step = 5;

// Callback for FeedAndCompare. The column count affects the width alone; height and font come from
// the 40-column step for 80-column pages too.
void LayOut(int columns)
{
    const kvd::LayoutStep& step = kvd::kLayoutSteps40[g_step];
    kvd::SetPageLayout(kvd::LayoutStepWidth(g_step, columns == 80), step.height, step.font);
}

// A chunk size of 0 stands for the whole stream in one piece.
struct Options {
    std::vector<size_t> chunks;
    std::vector<std::string> files;
};

// Accepts text that is a decimal number to its very end: an empty string fails on *text, "5x" on
// *end. A number too large for long is clamped by strtol and then fails the range test. The value
// is overwritten even when the result is false, so use it only after true.
bool Number(const char* text, long low, long high, long& value)
{
    char* end = nullptr;
    value = std::strtol(text, &end, 10);
    return *text && *end == '\0' && value >= low && value <= high;
}

bool ParseArguments(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        long value = 0;
        // An option in last place has no value to read; it falls through to the "--" branch and is
        // reported as an error there.
        const bool valued = i + 1 < argc;
        if (std::strcmp(argv[i], "--step") == 0 && valued && Number(argv[i + 1], 0, kvd::kLayoutSteps - 1, value)) {
            g_step = int(value);
            ++i;
        } else if (std::strcmp(argv[i], "--chunk") == 0 && valued && Number(argv[i + 1], 0, 1 << 30, value)) {
            options.chunks.push_back(size_t(value));
            ++i;
        } else if (std::strncmp(argv[i], "--", 2) == 0) {
            std::fprintf(stderr,
                         "kvd-surface-check: unbekannte Option oder falscher Wert: %s\n"
                         "Aufruf: kvd-surface-check [--step 0..9] [--chunk BYTES (0: ganz)]... [DATEI...]\n",
                         argv[i]);
            return false;
        } else {
            options.files.push_back(argv[i]);
        }
    }
    // Defaults are filled in after the loop, so a given --chunk replaces the three standard
    // chunkings instead of adding to them.
    if (options.chunks.empty()) options.chunks = {1, 510, 0};
    if (options.files.empty())
        for (const auto& path : kvd::test::HistoricPageFiles()) options.files.push_back(path.string());
    return true;
}

// Joins the numbers of the set rows with commas, counted from 0: bits 3, 4 and 11 give "3,4,11",
// no set bit gives an empty string.
std::string RowList(const std::bitset<kvd::kPageRows>& rows)
{
    std::string list;
    for (int row = 0; row < kvd::kPageRows; ++row)
        if (rows[size_t(row)]) list += (list.empty() ? "" : ",") + std::to_string(row);
    return list;
}

std::string ChunkName(size_t chunk) { return chunk == 0 ? "ganz" : "zu " + std::to_string(chunk) + " Bytes"; }

// The number of chunkings after which the surface differed; -1 when the file cannot be read.
int CheckFile(const std::string& path, const std::vector<size_t>& chunks)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "kvd-surface-check: %s kann nicht gelesen werden\n", path.c_str());
        return -1;
    }
    // Binary mode above keeps the bytes unchanged, so that chunk sizes and reported offsets count
    // real file bytes.
    const std::vector<uint8_t> stream{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    int differing = 0;
    for (size_t chunk : chunks) {
        const kvd::test::SurfaceCheck check = kvd::test::FeedAndCompare(stream, chunk, LayOut);
        if (check.differing == 0) continue;
        // Counts chunkings, whereas check.differing counts the chunks within one chunking.
        ++differing;
        std::printf("%s, %s: nach %zu von %zu Stücken anders, zuerst nach %zu Bytes in Zeile %s\n", path.c_str(),
                    ChunkName(chunk).c_str(), check.differing, check.chunks, check.firstEnd,
                    RowList(check.firstRows).c_str());
    }
    return differing;
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseArguments(argc, argv, options)) return 2;
    if (options.files.empty()) {
        std::fprintf(stderr, "kvd-surface-check: keine Seiten gefunden\n");
        return 2;
    }
    kvd::HeadlessPlatform platform;
    // Installed before the renderer is opened and cleared again after it is closed, since the
    // platform object lives only as long as main.
    kvd::SetPlatform(&platform);
    kvd::OffscreenRenderer renderer;
    if (kvd::OpenOffscreenRenderer(KVD_SURFACE_CHECK_PROGRAM_DIR, renderer) != 0) {
        std::fprintf(stderr, "kvd-surface-check: RASTEL.DLL und die Schriften fehlen\n");
        return 2;
    }
    int runs = 0, differing = 0, unreadable = 0;
    for (const std::string& path : options.files) {
        const int result = CheckFile(path, options.chunks);
        // With the three default chunkings, a file that differs in two adds 2 to differing and 3
        // to runs; an unreadable one adds 1 to unreadable and nothing to the others.
        unreadable += result < 0;
        differing += result > 0 ? result : 0;
        runs += result < 0 ? 0 : int(options.chunks.size());
    }
    std::printf("%d von %d Durchläufen (%zu Dateien, Stufe %d) zeigen nicht, was ein Neuzeichnen zeigt\n", differing,
                runs, options.files.size(), g_step);
    kvd::CloseOffscreenRenderer(renderer);
    kvd::SetPlatform(nullptr);
    // One unreadable file is enough for exit code 1, even if no surface differed; 2 is kept for
    // runs that could not start.
    return differing || unreadable ? 1 : 0;
}
