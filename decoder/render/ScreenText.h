// The page as text, one byte per cell, and the words on it that a double click sends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "decoder/DecoderScreen.h"
#include "line/SendTable.h"

namespace kvd {

// A rectangle of cells in the order the callers pass it; clamped into the page in place.
struct TextRect {
    int32_t firstColumn;
    int32_t lastRow;
    int32_t lastColumn;
    int32_t firstRow;
};

enum ScreenTextFlags : int { TEXT_CR = 1, TEXT_LF = 2 };

// Enough for any clamped rectangle with both line ends and the terminating zero.
constexpr size_t SCREEN_TEXT_MAX = PAGE_ROWS * (PAGE_COLUMNS + 2) + 1;

// The extraction table the page text maps special cells through (read at start-up from
// ASC2KVD.TAB); without one every such cell is a blank.
void SetExtractTable(const std::vector<ExtractRecord>* table);

// Writes the text of the clamped rectangle and a zero byte; buffer holds SCREEN_TEXT_MAX bytes
// (or rows × (columns + 2) + 1 of the clamped rectangle). Always 1.
int DEC_GetScreenText(TextRect& rect, char* buffer, int flags);

// The same as a string, without the terminating zero.
std::string ScreenText(TextRect rect, int flags);

// The text of the whole page, each row followed by CR LF.
std::string WholePageText();

// Where the words of DEC_SendScreenObject go (the line's SendText); until one is set nothing is sent.
using ScreenObjectSender = void (*)(std::string_view text);
void SetScreenObjectSender(ScreenObjectSender sender);

// x, y: a pel of the decoder window, origin lower left. 1 when a word was sent.
int DEC_SendScreenObject(int x, int y);

}  // namespace kvd
