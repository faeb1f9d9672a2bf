/*
 * Steps the cursor by one row or column and places it absolutely. A horizontal step that leaves
 * its row goes through MoveDown or MoveUp, which scroll the area, change the row or wrap around,
 * depending on the service break, the scrolling area and autowrap. Absolute placement also puts
 * the serial attributes back to their defaults.
 */
#include "decoder/CursorMovement.h"

#include "decoder/Attributes.h"
#include "decoder/CharacterSets.h"
#include "decoder/Decoder.h"
#include "decoder/DecoderScreen.h"
#include "decoder/DecoderSink.h"
#include "decoder/PageDamage.h"
#include "decoder/Scrolling.h"

namespace kvd {

namespace {

bool ImplicitScrolling(Decoder& d) { return d.screen.implicitScrollOff == 0; }

}  // namespace

void AdvancePastRowEnd(Decoder& d)
{
    DecoderScreen& s = d.screen;
    if (s.autoWrap) {
        s.cursorColumn = 0;
        MoveDown(d);
    } else {
        s.cursorColumn = s.lastColumn;
    }
}

void CursorBack(Decoder& d)
{
    DecoderScreen& s = d.screen;
    s.holdMosaic = 0;
    if (s.cursorColumn > 0) {
        --s.cursorColumn;
    } else if (s.autoWrap) {
        s.cursorColumn = s.lastColumn;
        MoveUp(d);
    }
}

void MoveDown(Decoder& d)
{
    DecoderScreen& s = d.screen;
    RestoreMosaicGL(d);
    // During a service break the row stays; a wrap from AdvancePastRowEnd has already set the
    // column to 0 by then.
    if (s.serviceBreak) return;
    // After a reset scrollBottom is 255, which no row of the page matches, so the cursor simply
    // steps.
    if (s.cursorRow == s.scrollBottom && ImplicitScrolling(d)) {
        ScrollArea(d, true);
        return;
    }
    DamageRow(d, s.cursorRow);
    s.holdMosaic = 0;
    if (s.cursorRow < s.lastRow)
        ++s.cursorRow;
    else
        s.cursorRow = s.autoWrap ? 0 : s.lastRow;
}

void MoveUp(Decoder& d)
{
    DecoderScreen& s = d.screen;
    RestoreMosaicGL(d);
    if (s.serviceBreak) return;
    if (s.cursorRow == s.scrollTop && ImplicitScrolling(d)) {
        ScrollArea(d, false);
        return;
    }
    DamageRow(d, s.cursorRow);
    s.holdMosaic = 0;
    if (s.cursorRow > 0)
        --s.cursorRow;
    else
        s.cursorRow = s.autoWrap ? s.lastRow : 0;
}

void AddressCursor(Decoder& d, int row, int column)
{
    DecoderScreen& s = d.screen;
    const int previous = s.cursorRow;
    // A value outside the page is not clamped to the nearest edge: with lastRow 23, row 24 goes to
    // row 0.
    s.cursorRow = uint16_t(row >= 0 && row <= s.lastRow ? row : 0);
    s.cursorColumn = uint16_t(column >= 0 && column <= s.lastColumn ? column : 0);
    if (s.cursorRow != previous) DamageRow(d, previous);
    s.holdMosaic = 0;
    RestoreMosaicGL(d);
    SerialAttributesReset(d);
}

void SerialAttributesReset(Decoder& d)
{
    DecoderScreen& s = d.screen;
    s.flashTemplate = 0;
    s.parFlashPhase = 0;
    ClearParallelAttributes(d);
    s.parForeground = kColourDefault;
    s.parBackground = kColourDefault;
    s.flashPhaseSelector = 255;
    // Comes last, so that the context is saved with the attributes already reset.
    SaveContext(d);
}

}  // namespace kvd
