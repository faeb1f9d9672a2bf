#include "decoder/CursorMovement.h"

#include "decoder/Attributes.h"
#include "decoder/CharacterSets.h"
#include "decoder/DecoderScreen.h"
#include "decoder/DecoderSink.h"
#include "decoder/PageDamage.h"
#include "decoder/Scrolling.h"

namespace kvd {

namespace {

bool ImplicitScrolling() { return Screen().implicitScrollOff == 0; }

}  // namespace

void AdvancePastRowEnd()
{
    DecoderScreen& s = Screen();
    if (s.autoWrap) {
        s.cursorColumn = 0;
        MoveDown();
    } else {
        s.cursorColumn = s.lastColumn;
    }
}

void CursorBack()
{
    DecoderScreen& s = Screen();
    s.holdMosaic = 0;
    if (s.cursorColumn > 0) {
        --s.cursorColumn;
    } else if (s.autoWrap) {
        s.cursorColumn = s.lastColumn;
        MoveUp();
    }
}

void MoveDown()
{
    DecoderScreen& s = Screen();
    RestoreMosaicGL();
    if (s.serviceBreak) return;
    if (s.cursorRow == s.scrollBottom && ImplicitScrolling()) {
        ScrollArea(true);
        return;
    }
    DamageRow(s.cursorRow);
    s.holdMosaic = 0;
    if (s.cursorRow < s.lastRow)
        ++s.cursorRow;
    else
        s.cursorRow = s.autoWrap ? 0 : s.lastRow;
}

void MoveUp()
{
    DecoderScreen& s = Screen();
    RestoreMosaicGL();
    if (s.serviceBreak) return;
    if (s.cursorRow == s.scrollTop && ImplicitScrolling()) {
        ScrollArea(false);
        return;
    }
    DamageRow(s.cursorRow);
    s.holdMosaic = 0;
    if (s.cursorRow > 0)
        --s.cursorRow;
    else
        s.cursorRow = s.autoWrap ? s.lastRow : 0;
}

void AddressCursor(int row, int column)
{
    DecoderScreen& s = Screen();
    const int previous = s.cursorRow;
    s.cursorRow = uint16_t(row >= 0 && row <= s.lastRow ? row : 0);
    s.cursorColumn = uint16_t(column >= 0 && column <= s.lastColumn ? column : 0);
    if (s.cursorRow != previous) DamageRow(previous);
    s.holdMosaic = 0;
    RestoreMosaicGL();
    SerialAttributesReset();
}

void SerialAttributesReset()
{
    DecoderScreen& s = Screen();
    s.flashTemplate = 0;
    s.parFlashPhase = 0;
    ClearParallelAttributes();
    s.parForeground = kColourDefault;
    s.parBackground = kColourDefault;
    s.flashPhaseSelector = 255;
    SaveContext();
}

}  // namespace kvd
