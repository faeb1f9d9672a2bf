#include "decoder/DecoderScreen.h"

#include <cstring>

#include "decoder/AnsiMode.h"
#include "decoder/Attributes.h"
#include "decoder/CharacterSets.h"
#include "decoder/Colours.h"
#include "decoder/Decoder.h"
#include "decoder/DecoderSink.h"
#include "decoder/DecoderWork.h"
#include "decoder/Drcs.h"
#include "decoder/PageDamage.h"
#include "decoder/RowSummaries.h"
#include "decoder/Scrolling.h"

namespace kvd {

namespace {

constexpr ScreenCell kBlankCell = {0x07080020, 0};

// The page as blanking leaves it: blank cells that carry their positions, in the layout of the
// page's cells.
struct BlankPage {
    ScreenCell cells[kPageRows][kPageColumns];
};
constexpr BlankPage kBlankPage = [] {
    BlankPage page{};
    for (int row = 0; row < kPageRows; ++row)
        for (int column = 0; column < kPageColumns; ++column)
            page.cells[row][column] = {
                kBlankCell.w1, WithField(WithField(kBlankCell.w2, kW2Row, uint32_t(row)), kW2Column, uint32_t(column))};
    return page;
}();

void ResetDrcsDefinition(Decoder& d)
{
    DecoderScreen& s = d.screen;
    s.drcsBytesPerPlane = 0;
    s.drcsWidth = 0;
    s.drcsCharacter = 0;
    s.drcsDepth = 0;
    s.drcsCleared = 0;
}

void ResetBreakSaveArea(Decoder& d)
{
    DecoderScreen& s = d.screen;
    for (int g = 0; g < 4; ++g) s.breakSave[BRK_G0 + g] = s.designation[g];
    s.breakSave[BRK_PARALLEL] = 0;
    s.breakSave[BRK_GL] = s.gl;
    s.breakSave[BRK_GR] = s.gr;
    s.breakSave[BRK_ROW] = 0;
    s.breakSave[BRK_COLUMN] = 0;
    s.breakSave[BRK_COLOUR_TABLE] = 0;
    s.breakSave[BRK_TEMPLATE] = 0;
}

}  // namespace

int InitDecoder(Decoder& d)
{
    DecoderScreen& s = d.screen;
    DecoderWork& w = d.work;
    const bool again = w.initialisedBefore;
    w = DecoderWork{};
    w.initialisedBefore = true;
    s.reprocess = 0;
    s.lastColumn = 39;
    s.lastRow = 23;
    AttributeReset(d);
    s.reserved64 = 96;
    ResetColourTable(d);
    for (int i = 0; i < 4; ++i) s.dclut[i] = uint16_t(i);
    // The renderer paints the background below in the table's colours, so it needs them first.
    d.sink.drawing.colourTableChanged();
    d.sink.drawing.dclutChanged();
    ClearDrcs(d);
    BlankAllCells(d);
    // No blank cell shows a character of the cleared records: left pending, their redrawing would
    // fall on cells the first chunk writes, and so on where that chunk ends.
    d.redefinedDrcs.reset();
    SetFullScreenColour(d, again ? 0 : 12);
    return 1;
}

int InitDecoder() { return InitDecoder(ActiveDecoder()); }

void AttributeReset(Decoder& d)
{
    DecoderScreen& s = d.screen;
    s.colourTableNumber = 0;
    s.parForeground = kColourDefault;
    s.parBackground = kColourDefault;
    s.fullScreenColour = 0;
    ClearParallelAttributes(d);
    s.flashPhaseSelector = 0;
    s.parFlashPhase = 0;
    s.implicitScrollOff = 0;
    s.reserved20 = 0;
    s.parallelMode = 0;
    s.cursorRow = 0;
    s.cursorColumn = 0;
    ResetDrcsDefinition(d);
    s.mosaicSavedGL = kNoSavedGl;
    s.holdMosaic = 0;
    s.autoWrap = 1;
    s.serviceBreak = 0;
    s.singleShiftSavedGL = 0;
    s.singleShift = 0;
    s.scrollTop = kNoScrollRow;
    s.scrollBottom = kNoScrollRow;
    // The sets a CEPT terminal starts with: pages that never designate write their umlauts
    // with SS2 and a mark, also right after switching to 80 columns.
    SetDesignations(d, SET_PRIMARY, SET_MOSAIC, SET_SUPPLEMENTARY, SET_MOSAIC3);
    s.flashTemplate = 0;
    // Has to follow SetDesignations, since the save area copies the designations, GL and GR as
    // they are now.
    ResetBreakSaveArea(d);
    s.cursorShown = 0;
}

void ClearScreen(Decoder& d)
{
    DecoderScreen& s = d.screen;
    s.cursorShown = 0;
    d.sink.drawing.hideCursor();
    RestoreMosaicGL(d);
    if (!d.work.ansiMode) RemoveScrollArea(d);
    s.cursorRow = 0;
    s.cursorColumn = 0;
    s.colourTableNumber = 0;
    s.parForeground = 7;
    ClearParallelAttributes(d);
    s.reserved20 = 0;
    s.parBackground = s.fullScreenColour;
    s.flashPhaseSelector = 255;
    s.parFlashPhase = 1;
    SaveContext(d);
    // The blank rows are all changed, and hold no enlarged cell whose size would be applied again:
    // they are handed over as damage with the next row change or the end of the chunk.
    BlankAllCells(d);
}

namespace {

// 32 bytes of the page: one load or store where the processor has AVX2, two otherwise.
using PageBlock = uint64_t __attribute__((vector_size(32)));

// Copies the cells of count rows from first on from the blank page and clears their marks, a block
// at a time (a copy of a whole page would go byte by byte). On x86-64 built for AVX2 as well, which
// the loader picks where the processor has it: each screen clear blanks the whole page.
#if defined(__x86_64__)
[[gnu::target_clones("avx2", "default")]]
#endif
void CopyBlankRows(DecoderScreen& s, int first, int count)
{
    constexpr size_t kBlock = sizeof(PageBlock);
    constexpr size_t kCellBlocks = sizeof s.cells[0] / kBlock, kMarkBlocks = sizeof s.marks[0] / kBlock;
    static_assert(sizeof s.cells[0] % kBlock == 0 && sizeof s.marks[0] % kBlock == 0);
    const PageBlock zero = {};
    for (int row = first; row < first + count; ++row) {
        auto* const cells = reinterpret_cast<unsigned char*>(s.cells[row]);
        const auto* const blank = reinterpret_cast<const unsigned char*>(kBlankPage.cells[row]);
#pragma GCC unroll 20
        for (size_t i = 0; i < kCellBlocks; ++i) {
            PageBlock block;
            std::memcpy(&block, blank + i * sizeof block, sizeof block);
            std::memcpy(cells + i * sizeof block, &block, sizeof block);
        }
        auto* const marks = reinterpret_cast<unsigned char*>(s.marks[row]);
#pragma GCC unroll 10
        for (size_t i = 0; i < kMarkBlocks; ++i) std::memcpy(marks + i * sizeof zero, &zero, sizeof zero);
    }
}

// Blanks count rows from first on.
void BlankRowRange(Decoder& d, int first, int count)
{
    CopyBlankRows(d.screen, first, count);
    BlankRowSummaries(d, first, count, kBlankCell);
}

}  // namespace

void BlankRow(Decoder& d, int row) { BlankRowRange(d, row, 1); }

void BlankAllCells(Decoder& d)
{
    BlankRowRange(d, 0, LastRow(d) < kPageRows ? LastRow(d) + 1 : kPageRows);
    d.sink.drawing.colourTableChanged();
}

}  // namespace kvd
