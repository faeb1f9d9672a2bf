#include "decoder/DecoderScreen.h"

#include "decoder/AnsiMode.h"
#include "decoder/Attributes.h"
#include "decoder/CharacterSets.h"
#include "decoder/Colours.h"
#include "decoder/DecoderSink.h"
#include "decoder/DecoderWork.h"
#include "decoder/Drcs.h"
#include "decoder/PageDamage.h"
#include "decoder/Scrolling.h"

namespace kvd {

namespace {

constexpr ScreenCell kBlankCell = {0x070800A0, 0};

void ResetDrcsDefinition()
{
    DecoderScreen& s = Screen();
    s.drcsBytesPerPlane = 0;
    s.drcsWidth = 0;
    s.drcsCharacter = 0;
    s.drcsDepth = 0;
    s.drcsCleared = 0;
}

void ResetBreakSaveArea()
{
    DecoderScreen& s = Screen();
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

int InitDecoder()
{
    DecoderScreen& s = Screen();
    DecoderWork& w = Work();
    const bool again = w.initialisedBefore;
    w = DecoderWork{};
    w.initialisedBefore = true;
    s.reprocess = 0;
    s.lastColumn = 39;
    s.lastRow = 23;
    w.blankCell = kBlankCell;
    AttributeReset();
    s.reserved64 = 96;
    ResetColourTable();
    for (int i = 0; i < 4; ++i) s.dclut[i] = uint16_t(i);
    // The renderer paints the background below in the table's colours, so it needs them first.
    Sink().colourTableChanged();
    Sink().dclutChanged();
    ClearDrcs();
    BlankAllCells();
    SetFullScreenColour(again ? 0 : 12);
    return 1;
}

void AttributeReset()
{
    DecoderScreen& s = Screen();
    s.colourTableNumber = 0;
    s.parForeground = kColourDefault;
    s.parBackground = kColourDefault;
    s.fullScreenColour = 0;
    ClearParallelAttributes();
    s.flashPhaseSelector = 0;
    s.parFlashPhase = 0;
    s.implicitScrollOff = 0;
    s.reserved20 = 0;
    s.parallelMode = 0;
    s.cursorRow = 0;
    s.cursorColumn = 0;
    ResetDrcsDefinition();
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
    SetDesignations(SET_PRIMARY, SET_MOSAIC, SET_SUPPLEMENTARY, SET_MOSAIC3);
    s.flashTemplate = 0;
    ResetBreakSaveArea();
    s.cursorShown = 0;
}

void ClearScreen()
{
    DecoderScreen& s = Screen();
    s.cursorShown = 0;
    Sink().hideCursor();
    RestoreMosaicGL();
    if (!Work().ansiMode) RemoveScrollArea();
    s.cursorRow = 0;
    s.cursorColumn = 0;
    s.colourTableNumber = 0;
    s.parForeground = 7;
    ClearParallelAttributes();
    s.reserved20 = 0;
    s.parBackground = s.fullScreenColour;
    s.flashPhaseSelector = 255;
    s.parFlashPhase = 1;
    SaveContext();
    BlankAllCells();
    for (int row = 0; row <= s.lastRow; ++row) DamageRow(row);
}

void BlankRow(int row)
{
    DecoderScreen& s = Screen();
    const ScreenCell blank = Work().blankCell;
    for (int column = 0; column < kPageColumns; ++column) {
        ScreenCell cell = blank;
        cell.w2 = WithField(WithField(blank.w2, kW2Row, uint32_t(row)), kW2Column, uint32_t(column));
        s.cells[row][column] = cell;
        s.marks[row][column] = 0;
    }
}

void BlankAllCells()
{
    for (int row = 0; row <= LastRow() && row < kPageRows; ++row) BlankRow(row);
    Sink().colourTableChanged();
}

}  // namespace kvd
