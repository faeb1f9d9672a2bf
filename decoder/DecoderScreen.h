// The page model: the DecoderScreen of a decoder. Its persistent part is
// a packed little-endian record whose bytes are exactly the decoder picture
// file, so every field sits at its fixed offset (checked below).
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "decoder/ScreenCell.h"

namespace kvd {

struct Decoder;

constexpr int kPageRows = 26;  // storage rows; at most 24 are shown
constexpr int kPageColumns = 80;
// Record n belongs to character code 0x20 + n, so the records span codes 0x20 to 0x7F.
constexpr int kDrcsRecords = 96;
constexpr int kDrcsPlanes = 4;
// Two bytes for each pattern row, so room for 12 rows.
constexpr int kDrcsPlaneBytes = 24;
constexpr int kColourEntries = 32;
constexpr int kRowColours = 25;
// Lies beyond the stored rows, so a comparison with the cursor row fails while no scrolling area
// is set.
constexpr uint16_t kNoScrollRow = 255;
constexpr uint16_t kNoSavedGl = 255;
// Lies outside the 32 colour entries, so it cannot be mistaken for a colour number.
constexpr uint16_t kColourDefault = 0xFFFF;
constexpr uint16_t kPictureFormatMark = 0x8020;
// 401 bytes of header, 16640 of cells (26 * 80 * 8), 8320 of marks (26 * 80 * 4), 9792 of DRCS
// records (96 * 102) and 211 of tail.
constexpr size_t kDecoderImageSize = 35364;

static_assert(std::endian::native == std::endian::little, "the page image is stored as it lies in memory");

#pragma pack(push, 1)
// One DRCS record. A pattern row takes two bytes in a plane, left half first; each byte holds six
// pixels in its low bits at width 12 and three at width 6.
struct DrcsCharacter {
    uint16_t rows;   // 12, 10, 6 or 5; 0 = undefined
    uint16_t width;  // 12 or 6
    uint16_t depth;  // 1, 2 or 4; 0 = undefined
    uint8_t planes[kDrcsPlanes][kDrcsPlaneBytes];
};

// Indices into the service break save area.
enum BreakSlot : int {
    // ResetBreakSaveArea reaches the four sets as BRK_G0 + g, so they must stay consecutive and in
    // this order.
    BRK_G0 = 0,
    BRK_G1,
    BRK_G2,
    BRK_G3,
    BRK_PARALLEL,
    BRK_GL,
    BRK_GR,
    BRK_ROW,
    BRK_COLUMN,
    BRK_COLOUR_TABLE,
    BRK_TEMPLATE,
    // Sizes breakSave; one more slot would move the cells and all that follows them by two bytes.
    BRK_SLOTS
};

// Bytes of the saved serial/parallel context.
enum ContextSlot : int { CTX_FLASH = 0, CTX_IMPLICIT_SCROLL_OFF, CTX_PARALLEL, CTX_TEMPLATE, CTX_SLOTS };

// Packing leaves no padding, so wide fields may lie at odd offsets, such as cursorRow at 35153.
// The reserved members hold their place in the record. Adding, removing or resizing a member
// shifts what comes after it, and the assertions below then stop the build.
struct DecoderScreen {
    // State header.
    uint16_t formatMark;
    uint16_t reserved2;
    uint16_t reprocess;
    uint16_t reserved6;
    uint16_t singleShiftSavedGL;
    // Set to 1 when a DRCS header clears the records, and back to 0 when the next header begins.
    uint16_t drcsCleared;
    uint16_t drcsDepth;
    // The record being defined: 1 to 95 while patterns are read, 0 after a reset.
    uint16_t drcsCharacter;
    uint16_t reserved16;
    // Inverted sense: 0 lets MoveDown and MoveUp scroll at the edges of the scrolling area.
    uint16_t implicitScrollOff;
    uint16_t reserved20;
    uint16_t parInverted;
    uint16_t parUnderline;
    uint16_t parBox;
    uint16_t parSize;
    uint16_t reserved30;
    uint16_t flashPhaseSelector;
    uint16_t flashTemplate;
    uint16_t reserved36;
    uint16_t mosaicSavedGL;
    uint16_t lastSet;
    uint16_t lastCode;
    uint8_t reserved44[20];
    uint16_t reserved64;
    // Twice the number of pattern rows, for example 20 for 10 rows; 0 until a format is set.
    uint16_t drcsBytesPerPlane;
    uint16_t drcsWidth;
    // How many records one character takes up, 1 or 2; the next character starts that much further
    // on.
    uint16_t drcsStep;
    uint16_t colourDefMode;
    // Follows from the write position in the working state: position 7 means 3 finished rows.
    uint16_t drcsRowsDone;
    uint16_t holdMosaic;
    uint16_t reserved78;
    uint16_t parFlashPhase;
    uint16_t singleShift;
    uint8_t currentByte;
    // Entry 0 is the byte before the current one; ReadCsiF takes its P from there and ReadDrcsK
    // its F.
    uint8_t history[6];
    uint8_t reserved91[9];
    uint16_t colourDefIndex;
    uint16_t counter;
    uint8_t stringBuffer[255];
    // Nonzero for a plane whose marker was followed directly by another marker; it gets its
    // pattern by copying once the character ends.
    uint8_t drcsPlaneCopy[kDrcsPlanes];
    uint8_t drcsPlaneCopySource[kDrcsPlanes];
    // Planes whose marker has come in the current character; the same marker again begins the next
    // character.
    uint8_t drcsPlaneStarted[kDrcsPlanes];
    uint8_t reserved371;
    uint8_t savedContext[CTX_SLOTS];
    uint8_t reserved376[3];
    uint16_t breakSave[BRK_SLOTS];

    // A row keeps 80 columns whatever the page width, so a 40-column page uses the left half.
    ScreenCell cells[kPageRows][kPageColumns];
    // Runs parallel to cells under the same indices; 0 means no mark.
    uint32_t marks[kPageRows][kPageColumns];
    DrcsCharacter drcs[kDrcsRecords];

    // State tail.
    uint16_t cursorRow;
    uint16_t cursorColumn;
    // The highest row index and not a count: 23 for a page of 24 rows. The same goes for
    // lastColumn.
    uint16_t lastRow;
    uint16_t lastColumn;
    // Both scroll rows belong to the area: the cursor scrolls when it leaves one of them outwards.
    uint16_t scrollTop;
    uint16_t scrollBottom;
    uint16_t parallelMode;
    uint16_t reserved35167;
    uint16_t parConceal;
    uint16_t colourTableNumber;
    uint16_t parForeground;
    uint16_t parBackground;
    uint16_t fullScreenColour;
    uint16_t parFlash;
    uint16_t reserved35181;
    uint16_t serviceBreak;
    uint16_t gl;
    uint16_t gr;
    // Governs the ends of the row as well as the top and bottom of the page: 0 stops the cursor
    // there.
    uint16_t autoWrap;
    uint16_t cursorShown;
    uint16_t pageEndCount;
    uint16_t designation[4];
    uint8_t rowColour[kRowColours];
    uint16_t dclut[4];
    uint8_t colourTable[kColourEntries][4];  // blue, green, red, 0
};
#pragma pack(pop)

static_assert(sizeof(DrcsCharacter) == 102);
static_assert(sizeof(DecoderScreen) == kDecoderImageSize);
static_assert(offsetof(DecoderScreen, reprocess) == 4);
static_assert(offsetof(DecoderScreen, singleShiftSavedGL) == 8);
static_assert(offsetof(DecoderScreen, drcsCleared) == 10);
static_assert(offsetof(DecoderScreen, drcsDepth) == 12);
static_assert(offsetof(DecoderScreen, drcsCharacter) == 14);
static_assert(offsetof(DecoderScreen, implicitScrollOff) == 18);
static_assert(offsetof(DecoderScreen, reserved20) == 20);
static_assert(offsetof(DecoderScreen, parInverted) == 22);
static_assert(offsetof(DecoderScreen, parUnderline) == 24);
static_assert(offsetof(DecoderScreen, parBox) == 26);
static_assert(offsetof(DecoderScreen, parSize) == 28);
static_assert(offsetof(DecoderScreen, flashPhaseSelector) == 32);
static_assert(offsetof(DecoderScreen, flashTemplate) == 34);
static_assert(offsetof(DecoderScreen, mosaicSavedGL) == 38);
static_assert(offsetof(DecoderScreen, lastSet) == 40);
static_assert(offsetof(DecoderScreen, lastCode) == 42);
static_assert(offsetof(DecoderScreen, reserved64) == 64);
static_assert(offsetof(DecoderScreen, drcsBytesPerPlane) == 66);
static_assert(offsetof(DecoderScreen, drcsWidth) == 68);
static_assert(offsetof(DecoderScreen, drcsStep) == 70);
static_assert(offsetof(DecoderScreen, colourDefMode) == 72);
static_assert(offsetof(DecoderScreen, drcsRowsDone) == 74);
static_assert(offsetof(DecoderScreen, holdMosaic) == 76);
static_assert(offsetof(DecoderScreen, parFlashPhase) == 80);
static_assert(offsetof(DecoderScreen, singleShift) == 82);
static_assert(offsetof(DecoderScreen, currentByte) == 84);
static_assert(offsetof(DecoderScreen, history) == 85);
static_assert(offsetof(DecoderScreen, colourDefIndex) == 100);
static_assert(offsetof(DecoderScreen, counter) == 102);
static_assert(offsetof(DecoderScreen, stringBuffer) == 104);
static_assert(offsetof(DecoderScreen, drcsPlaneCopy) == 359);
static_assert(offsetof(DecoderScreen, drcsPlaneCopySource) == 363);
static_assert(offsetof(DecoderScreen, drcsPlaneStarted) == 367);
static_assert(offsetof(DecoderScreen, savedContext) == 372);
static_assert(offsetof(DecoderScreen, breakSave) == 379);
static_assert(offsetof(DecoderScreen, cells) == 401);
static_assert(offsetof(DecoderScreen, marks) == 17041);
static_assert(offsetof(DecoderScreen, drcs) == 25361);
static_assert(offsetof(DecoderScreen, cursorRow) == 35153);
static_assert(offsetof(DecoderScreen, cursorColumn) == 35155);
static_assert(offsetof(DecoderScreen, lastRow) == 35157);
static_assert(offsetof(DecoderScreen, lastColumn) == 35159);
static_assert(offsetof(DecoderScreen, scrollTop) == 35161);
static_assert(offsetof(DecoderScreen, scrollBottom) == 35163);
static_assert(offsetof(DecoderScreen, parallelMode) == 35165);
static_assert(offsetof(DecoderScreen, parConceal) == 35169);
static_assert(offsetof(DecoderScreen, colourTableNumber) == 35171);
static_assert(offsetof(DecoderScreen, parForeground) == 35173);
static_assert(offsetof(DecoderScreen, parBackground) == 35175);
static_assert(offsetof(DecoderScreen, fullScreenColour) == 35177);
static_assert(offsetof(DecoderScreen, parFlash) == 35179);
static_assert(offsetof(DecoderScreen, serviceBreak) == 35183);
static_assert(offsetof(DecoderScreen, gl) == 35185);
static_assert(offsetof(DecoderScreen, gr) == 35187);
static_assert(offsetof(DecoderScreen, autoWrap) == 35189);
static_assert(offsetof(DecoderScreen, cursorShown) == 35191);
static_assert(offsetof(DecoderScreen, pageEndCount) == 35193);
static_assert(offsetof(DecoderScreen, designation) == 35195);
static_assert(offsetof(DecoderScreen, rowColour) == 35203);
static_assert(offsetof(DecoderScreen, dclut) == 35228);
static_assert(offsetof(DecoderScreen, colourTable) == 35236);

// The page model of the decoder in use; zero until InitDecoder runs.
inline DecoderScreen& Screen();

// Byte view of the persistent image, for pictures and comparisons.
inline const uint8_t* ScreenImage() { return reinterpret_cast<const uint8_t*>(&Screen()); }

// These short forms check no bounds; the caller keeps the row below 26 and the column below 80.
inline ScreenCell& CellAt(int row, int column) { return Screen().cells[row][column]; }
inline uint32_t MarkAt(int row, int column) { return Screen().marks[row][column]; }
inline void SetMark(int row, int column, uint32_t mark) { Screen().marks[row][column] = mark; }

inline int LastRow() { return Screen().lastRow; }
inline int LastColumn() { return Screen().lastColumn; }
inline int CursorRow() { return Screen().cursorRow; }
inline int CursorColumn() { return Screen().cursorColumn; }

// Operations on the model.
int InitDecoder(Decoder& d);
int InitDecoder();  // the decoder in use
// Resets more than attributes: also the cursor position, scrolling area, designations, DRCS format
// and service break save area. Cells, marks and page size stay.
void AttributeReset(Decoder& d);
void ClearScreen(Decoder& d);
// Blanks rows 0 to lastRow without reporting them as damage; ClearScreen does that itself.
void BlankAllCells(Decoder& d);
// Clears the row's marks too; the row must be below kPageRows.
void BlankRow(Decoder& d, int row);

}  // namespace kvd

// Defines Screen().
#include "decoder/Decoder.h"
