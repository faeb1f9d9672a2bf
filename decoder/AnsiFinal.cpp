/*
 * Carries out an ANSI control sequence once its final byte has arrived. AnsiCarryOut fills in
 * defaults for the first two parameters, looks the final byte up in a table and calls the action
 * found there. Movements end in AddressCursor, erasing and line shifting go to the functions of
 * AnsiErase, and renditions change the parallel attributes in DecoderScreen that later characters
 * are written with. A final byte without an entry does nothing.
 */
#include "decoder/AnsiFinal.h"

#include <algorithm>

#include "decoder/AnsiErase.h"
#include "decoder/CursorMovement.h"
#include "decoder/Decoder.h"
#include "decoder/DecoderScreen.h"
#include "decoder/DecoderSink.h"
#include "decoder/PageDamage.h"

namespace kvd {

namespace {

using FinalAction = void (*)(Decoder& d, const AnsiParams& p);

int P1(const AnsiParams& p) { return p.value[0]; }
int P2(const AnsiParams& p) { return p.value[1]; }

// Every movement ends as a CEPT cursor addressing does: a row or column off
// the page becomes 0 and the serial attributes are reset.
void CursorUp(Decoder& d, const AnsiParams& p) { AddressCursor(d, CursorRow(d) - P1(p), CursorColumn(d)); }
void CursorDown(Decoder& d, const AnsiParams& p) { AddressCursor(d, CursorRow(d) + P1(p), CursorColumn(d)); }
void NextLine(Decoder& d, const AnsiParams& p) { AddressCursor(d, CursorRow(d) + P1(p), 0); }
void PrecedingLine(Decoder& d, const AnsiParams& p) { AddressCursor(d, CursorRow(d) - P1(p), 0); }
// The host counts from 1 and the page from 0: without numbers both parameters become 1, which
// addresses row 0, column 0.
void CursorPosition(Decoder& d, const AnsiParams& p) { AddressCursor(d, P1(p) - 1, P2(p) - 1); }
void LinePosition(Decoder& d, const AnsiParams& p) { AddressCursor(d, P1(p), CursorColumn(d)); }

void CursorRight(Decoder& d, const AnsiParams& p)
{
    // Clamped before addressing, because a column past the edge would otherwise turn into 0. From
    // column 70 a move by 20 gives 90, which becomes 79 on an 80-column page.
    const int column = CursorColumn(d) + P1(p);
    DamageRow(d, CursorRow(d));
    AddressCursor(d, CursorRow(d), std::min(column, LastColumn(d)));
}

void CursorLeft(Decoder& d, const AnsiParams& p)
{
    const int column = CursorColumn(d) - P1(p);
    DamageRow(d, CursorRow(d));
    AddressCursor(d, CursorRow(d), std::max(column, 0));
}

void EraseInDisplay(Decoder& d, const AnsiParams& p) { EraseDisplay(d, P1(p)); }
void EraseInLine(Decoder& d, const AnsiParams& p) { EraseLine(d, P1(p)); }
// The parameter is ignored: a sequence moves the rows by one line, whatever number it carries.
void InsertLines(Decoder& d, const AnsiParams&) { InsertLine(d); }
void DeleteLines(Decoder& d, const AnsiParams&) { DeleteLine(d); }

constexpr int kDefaultForeground = 7, kDefaultBackground = 8;

// The colour a default parallel colour is written with.
uint16_t InEffect(uint16_t colour, int fallback) { return colour == kColourDefault ? uint16_t(fallback) : colour; }

void Rendition(Decoder& d, int n)
{
    DecoderScreen& s = d.screen;
    // Both colours are resolved before either is changed, so that 7 can swap them without losing
    // one.
    const uint16_t foreground = InEffect(s.parForeground, kDefaultForeground);
    const uint16_t background = InEffect(s.parBackground, kDefaultBackground);
    if (n == 0 || n == 10 || n == 12) {
        s.parBackground = 0;
        s.parForeground = 7;
    } else if (n == 4) {
        s.parUnderline = 1;
    } else if (n == 7) {
        // Negative image: the colours change places, so the text stays legible.
        s.parForeground = background;
        s.parBackground = foreground;
    } else if (n == 8) {
        // Concealed text is written in its own background colour; a later 30 to 37 gives new text
        // a colour again.
        s.parForeground = background;
    } else if (n >= 30 && n <= 37) {
        s.parForeground = uint16_t(n - 30);
    } else if (n >= 40 && n <= 47) {
        s.parBackground = uint16_t(n - 40);
    }
}

void SelectRendition(Decoder& d, const AnsiParams& p)
{
    // Numbers take effect in the order given. A bare 'm' still carries one parameter, 0, because
    // the reader ends a number before it hands over the final byte.
    for (int i = 0; i < p.count; ++i) Rendition(d, p.value[i]);
}

struct FinalByte {
    uint8_t final;
    FinalAction action;
};

constexpr FinalByte kFinals[] = {
    {'A', CursorUp},       {'B', CursorDown},     {'e', CursorDown},   {'C', CursorRight},
    {'a', CursorRight},    {'D', CursorLeft},     {'E', NextLine},     {'F', PrecedingLine},
    {'H', CursorPosition}, {'f', CursorPosition}, {'d', LinePosition}, {'J', EraseInDisplay},
    {'K', EraseInLine},    {'L', InsertLines},    {'M', DeleteLines},  {'m', SelectRendition},
};

// Final bytes whose parameters count as given; for all others a first or
// second parameter of 0 means 1.
constexpr uint8_t kAsGiven[] = {'J', 'K', 'd', 'm', 0x27};

bool TakesParamsAsGiven(uint8_t final)
{
    for (uint8_t f : kAsGiven)
        if (f == final) return true;
    return false;
}

}  // namespace

void AnsiCarryOut(Decoder& d, uint8_t final, AnsiParams& params)
{
    if (!TakesParamsAsGiven(final)) {
        // Both slots can be read even if fewer numbers came, since those not given hold 0. The
        // count stays as it was.
        for (int i = 0; i < 2; ++i)
            if (params.value[i] == 0) params.value[i] = 1;
    }
    for (const FinalByte& f : kFinals) {
        if (f.final == final) {
            f.action(d, params);
            return;
        }
    }
}

}  // namespace kvd
