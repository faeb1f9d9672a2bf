#include "tests/support/SurfaceCheck.h"

#include <algorithm>

#include "common/platform/HeadlessPlatform.h"
#include "decoder/CeptParser.h"
#include "decoder/Decoder.h"
#include "decoder/DecoderSink.h"
#include "decoder/render/PageRenderer.h"

namespace kvd::test {

namespace {

// The page rows of the storage rows where two surfaces of one size differ.
std::bitset<kPageRows> DifferingRows(const RasterSurface& shown, const RasterSurface& redrawn)
{
    std::bitset<kPageRows> rows;
    const int cellHeight = std::max(RenderCellHeight(), 1);
    for (int y = 0; y < shown.height; ++y) {
        const auto begin = shown.pels.begin() + ptrdiff_t(y) * shown.width;
        if (std::equal(begin, begin + shown.width, redrawn.pels.begin() + ptrdiff_t(y) * shown.width)) continue;
        const int row = LastRow() - (StorageRow(shown, y) / cellHeight);
        rows.set(size_t(std::clamp(row, 0, kPageRows - 1)));
    }
    return rows;
}

// The paint that follows a chunk, then the comparison with every row drawn again. The cursor is
// taken off first: a redraw leaves it off.
void Compare(SurfaceCheck& check, size_t fed)
{
    PaintDecoderWindow();
    if (auto* headless = dynamic_cast<HeadlessPlatform*>(&Plat())) headless->paints.clear();
    HideCursor();
    const RasterSurface shown = WindowSurface();
    RedrawRows(0, LastRow());
    ++check.chunks;
    if (WindowSurface().pels == shown.pels) return;
    if (check.differing++ == 0) {
        check.firstEnd = fed;
        check.firstRows = DifferingRows(shown, WindowSurface());
    }
}

}  // namespace

SurfaceCheck FeedAndCompare(const std::vector<uint8_t>& stream, size_t chunk, LayOutFunction layOut)
{
    TheDecoder() = Decoder{};
    InstallRenderer();
    SetDecoderLayout({.relayout = layOut});
    layOut(40);
    InitDecoder();
    SurfaceCheck check;
    const size_t step = chunk == 0 ? std::max<size_t>(stream.size(), 1) : chunk;
    for (size_t at = 0; at < stream.size(); at += step) {
        const size_t length = std::min(step, stream.size() - at);
        DecoderFeed(TheDecoder(), stream.data() + at, length, FRAME_OUTSIDE);
        if (auto* headless = dynamic_cast<HeadlessPlatform*>(&Plat())) headless->queue_.clear();
        Compare(check, at + length);
    }
    return check;
}

}  // namespace kvd::test
