#include "decoder/render/DecoderPicture.h"

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/platform/RegularFile.h"

#include "common/profile/AtomicFile.h"
#include "decoder/DecoderScreen.h"
#include "decoder/PageFormat.h"
#include "decoder/RowSummaries.h"
#include "decoder/render/PageRenderer.h"

namespace kvd {

namespace {

constexpr uint8_t kMarkLow = 0x20, kMarkHigh = 0x80;

// The format code that applies a loaded format, for the last column and last row it has.
uint8_t FormatCodeOf(int lastColumn, int lastRow)
{
    if (lastColumn == 39) return lastRow == 23 ? FORMAT_40X24 : FORMAT_40X20;
    return lastRow == 23 ? FORMAT_80X24 : FORMAT_80X20;
}

// Only a whole picture is taken: a file of another length would leave part of
// the page shown before inside the loaded one, so it leaves the page untouched.
bool ReadImage(const std::string& path)
{
    FILE* file = OpenRegularStream(path);
    if (!file) return false;
    std::vector<uint8_t> image(kDecoderImageSize + 1);
    const size_t length = std::fread(image.data(), 1, image.size(), file);
    std::fclose(file);
    const bool whole = length == kDecoderImageSize && image[0] == kMarkLow && image[1] == kMarkHigh;
    if (whole) std::memcpy(&Screen(), image.data(), kDecoderImageSize);
    return whole;
}

// The page as a picture stores it: the changed marks, kept beside the cells while the page is
// decoded, go into bit 7 of each cell's first word, where the picture format holds them.
std::string StoredImage(const Decoder& d)
{
    std::string image(reinterpret_cast<const char*>(&d.screen), kDecoderImageSize);
    for (int row = 0; row < kPageRows; ++row) {
        for (int column = 0; column < kPageColumns; ++column) {
            const size_t w1 =
                offsetof(DecoderScreen, cells) + (size_t(row) * kPageColumns + column) * sizeof(ScreenCell);
            if (CellDirty(d, row, column)) image[w1] = char(uint8_t(image[w1]) | kW1Dirty);
        }
    }
    return image;
}

}  // namespace

int DEC_SaveDecScreen(const std::string& path)
{
    // Written whole or not at all: an older picture of that name survives a failed save, and the
    // page keeps its mark as it was.
    const auto oldMark = Screen().formatMark;
    Screen().formatMark = kPictureFormatMark;
    if (WriteFileAtomically(path, StoredImage(ActiveDecoder()))) return 1;
    Screen().formatMark = oldMark;
    return 0;
}

int DEC_LoadDecScreen(const std::string& path)
{
    const int lastRow = LastRow(), lastColumn = LastColumn();
    if (!ReadImage(path)) return 0;
    ClampPictureFields();
    RebuildRowSummaries(ActiveDecoder());
    DecoderScreen& s = Screen();
    if (s.lastRow == lastRow && s.lastColumn == lastColumn) {
        TakeColourTable();
        TakeDclut();
        PaintBackground(s.fullScreenColour);
        return 1;
    }
    // The format definition redraws only on a change of columns; setting the other width first
    // makes it run its whole way for a change of rows too.
    const uint8_t code = FormatCodeOf(s.lastColumn, s.lastRow);
    s.lastColumn = s.lastColumn == 39 ? 79 : 39;
    DoFormDef(code);
    return 1;
}

}  // namespace kvd
