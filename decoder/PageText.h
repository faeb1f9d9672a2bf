// The page as text, one byte per cell: what the clip region, the text export
// and the page directory read. Cells outside the plain primary set go through
// the extraction table ASC2KVD.TAB.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "decoder/DecoderScreen.h"

namespace kvd {

struct Decoder;

constexpr size_t kExtractTableLimit = 30000;  // a larger ASC2KVD.TAB is not read

struct ExtractRecord {
    uint8_t code;
    uint8_t setType;
    uint8_t diacritic;
    uint8_t output;
};

// Decodes ASC2KVD.TAB's text: four hexadecimal pairs after every "#".
std::vector<ExtractRecord> ParseExtractTable(const std::string& text);
// Read once at start-up; a missing or oversized file leaves the table empty,
// and every special cell then reads as a blank.
void LoadExtractTable(const std::string& path);
void SetExtractTable(std::vector<ExtractRecord> table);
const std::vector<ExtractRecord>& ExtractTable();

// A rectangle of cells in the order the callers pass it; clamped into the page in place.
struct TextRect {
    int32_t firstColumn;
    int32_t lastRow;
    int32_t lastColumn;
    int32_t firstRow;
};

// TEXT_CONCEALED_BLANK: concealed cells read as blanks, as a window that hides them shows them.
enum ScreenTextFlags : int { TEXT_CR = 1, TEXT_LF = 2, TEXT_CONCEALED_BLANK = 4 };

// Enough for any clamped rectangle with both line ends and the terminating zero.
constexpr size_t kScreenTextMax = kPageRows * (kPageColumns + 2) + 1;

// Writes the text of the clamped rectangle and a zero byte; buffer holds kScreenTextMax bytes
// (or rows × (columns + 2) + 1 of the clamped rectangle). Always 1.
int DEC_GetScreenText(Decoder& d, TextRect& rect, char* buffer, int flags);
int DEC_GetScreenText(TextRect& rect, char* buffer, int flags);  // the decoder in use

// The same as a string, without the terminating zero.
std::string ScreenText(Decoder& d, TextRect rect, int flags);
std::string ScreenText(TextRect rect, int flags);  // the decoder in use

// The text of the whole page, each row followed by CR LF.
std::string WholePageText(Decoder& d);
std::string WholePageText();  // the decoder in use

}  // namespace kvd
