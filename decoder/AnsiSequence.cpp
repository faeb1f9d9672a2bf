// Reading an ANSI control sequence after ESC '['.
#include <algorithm>
#include <iterator>

#include "decoder/AnsiFinal.h"
#include "decoder/AnsiMode.h"
#include "decoder/CeptParser.h"
#include "decoder/CursorMovement.h"
#include "decoder/Decoder.h"

namespace kvd {

namespace {

constexpr int kMaxDigits = 5;
constexpr uint32_t kMaxValue = 0xFFFF;

AnsiReading& Reading(Decoder& d) { return d.ansi; }

AnsiStep Continue(Decoder& d, AnsiState state)
{
    Reading(d).state = state;
    return ANSI_MORE;
}

// A sixth digit is dropped; five digits can exceed 16 bits, which then
// saturate rather than wrap into a small number.
void TakeDigit(Decoder& d, uint8_t b)
{
    AnsiReading& r = Reading(d);
    if (r.digits == kMaxDigits) return;
    r.number = r.number * 10 + (b - '0');
    ++r.digits;
}

// Ends the number being read; an empty one is 0, an eleventh is dropped.
void EndNumber(Decoder& d)
{
    AnsiReading& r = Reading(d);
    AnsiParams& p = r.params;
    if (p.count < kAnsiMaxParameters) p.value[p.count++] = uint16_t(std::min(r.number, kMaxValue));
    r.number = 0;
    r.digits = 0;
}

AnsiStep ReadParameter(Decoder& d, uint8_t b)
{
    if (b >= '0' && b <= '9') {
        TakeDigit(d, b);
        return Continue(d, ANSI_PARAMETERS);
    }
    EndNumber(d);
    if (b == ';') return Continue(d, ANSI_PARAMETERS);
    AnsiCarryOut(d, b, Reading(d).params);
    return ANSI_DONE;
}

AnsiStep ReadFirst(Decoder& d, uint8_t b)
{
    if (b == 'C') {
        AdvanceColumn(d);
        return ANSI_DONE;
    }
    if (b == '?') return Continue(d, ANSI_QUERY_1);
    return ReadParameter(d, b);
}

AnsiStep ReadQuery1(Decoder& d, uint8_t) { return Continue(d, ANSI_QUERY_2); }
AnsiStep ReadQuery2(Decoder& d, uint8_t) { return Continue(d, ANSI_QUERY_3); }

// Only the cursor is switched by private modes; any other third byte begins
// the parameters.
AnsiStep ReadQuery3(Decoder& d, uint8_t b)
{
    if (b != 'l' && b != 'h') return ReadParameter(d, b);
    if (!d.screen.serviceBreak) {
        if (b == 'h')
            CursorOn(d);
        else
            CursorOff(d, true);
    }
    return ANSI_DONE;
}

struct StateHandler {
    AnsiState state;
    AnsiStep (*read)(Decoder& d, uint8_t b);
};

constexpr StateHandler kHandlers[] = {
    {ANSI_FIRST, ReadFirst},    {ANSI_QUERY_1, ReadQuery1},       {ANSI_QUERY_2, ReadQuery2},
    {ANSI_QUERY_3, ReadQuery3}, {ANSI_PARAMETERS, ReadParameter},
};

constexpr bool EveryStateInOrder()
{
    if (std::size(kHandlers) != ANSI_STATES) return false;
    for (size_t i = 0; i < std::size(kHandlers); ++i)
        if (kHandlers[i].state != i) return false;
    return true;
}
static_assert(EveryStateInOrder(), "one handler per state, in the order of AnsiState");

}  // namespace

void AnsiSequenceBegin(Decoder& d) { Reading(d) = AnsiReading{}; }

AnsiStep AnsiSequenceByte(Decoder& d, uint8_t b) { return kHandlers[Reading(d).state].read(d, b); }

}  // namespace kvd
