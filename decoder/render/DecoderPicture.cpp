#include "decoder/render/DecoderPicture.h"

#include <cstdio>

#include "decoder/DecoderScreen.h"
#include "decoder/PageFormat.h"
#include "decoder/render/PageRenderer.h"

namespace kvd {

namespace {

constexpr uint8_t MARK_LOW = 0x20, MARK_HIGH = 0x80;

// The format code that applies a loaded format, for the last column and last row it has.
uint8_t FormatCodeOf(int lastColumn, int lastRow) {
    if (lastColumn == 39) return lastRow == 23 ? FORMAT_40X24 : FORMAT_40X20;
    return lastRow == 23 ? FORMAT_80X24 : FORMAT_80X20;
}

bool ReadImage(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    uint8_t mark[2] = {};
    const bool marked = std::fread(mark, 1, 2, file) == 2 && mark[0] == MARK_LOW && mark[1] == MARK_HIGH;
    if (marked) {
        std::rewind(file);
        std::fread(&Screen(), 1, DECODER_IMAGE_SIZE, file);
    }
    std::fclose(file);
    return marked;
}

}  // namespace

int DEC_SaveDecScreen(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return 0;
    Screen().formatMark = PICTURE_FORMAT_MARK;
    const bool written = std::fwrite(&Screen(), 1, DECODER_IMAGE_SIZE, file) == DECODER_IMAGE_SIZE;
    return std::fclose(file) == 0 && written ? 1 : 0;
}

int DEC_LoadDecScreen(const std::string& path) {
    const int lastRow = LastRow(), lastColumn = LastColumn();
    if (!ReadImage(path)) return 0;
    ClampPictureFields();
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
