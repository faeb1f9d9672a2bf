// Draw records of one row grouped into runs of equal attributes, and the drawing of a run: text
// with the group's faces (enlarged ones stretched from the text surface), DRCS through RASTEL.
#pragma once

#include <cstdint>

#include "decoder/DecoderScreen.h"

namespace kvd {

// Set types of draw records beyond those of cells: the two faces of precomposed letters.
enum DrawSet : int { SET_PRECOMPOSED_1 = 6, SET_PRECOMPOSED_2 = 7 };

// The records of one row: cell layout, resolved colours in the colour fields, the drawn size in
// the size field. `made` tells which columns are to be drawn.
struct DrawList {
    int row = 0;
    ScreenCell records[kPageColumns];
    bool made[kPageColumns] = {};
    uint8_t drcsColours[kPageColumns][2];  // per DRCS character: the colour pair it is drawn with
};

#pragma pack(push, 1)
// One run as it lies in the cell buffer.
struct DrawRun {
    uint8_t foreground;
    uint8_t background;
    uint8_t fontSelector;  // set type, + 60 when underlined
    uint8_t size;          // drawn size
    uint8_t drcsUnderline;
    uint8_t row;
    uint8_t column;
    int32_t x;  // lower-left corner in the window
    int32_t y;
    uint16_t count;
    uint8_t codes[kPageColumns];
};
#pragma pack(pop)
static_assert(sizeof(DrawRun) == 97);

constexpr int kMaxRuns = 25;
constexpr int kUnderlinedFont = 60;

// Groups the made records into runs, at most kMaxRuns at a time in the cell buffer, and draws them.
void DrawRecords(const DrawList& list);

}  // namespace kvd
