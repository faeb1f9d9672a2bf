// Reading an ANSI control sequence after ESC '[': one explicit state per kind
// of byte awaited, so a sequence may be cut anywhere between chunks.
#include <algorithm>

#include "decoder/AnsiFinal.h"
#include "decoder/AnsiMode.h"
#include "decoder/CeptParser.h"
#include "decoder/CursorMovement.h"
#include "decoder/DecoderScreen.h"

namespace kvd {

namespace {

enum AnsiState : uint8_t {
    ANSI_FIRST,          // the byte after '['
    ANSI_QUERY_1,        // the three bytes after '?'
    ANSI_QUERY_2,
    ANSI_QUERY_3,
    ANSI_PARAMETERS,     // digits, ';' and the final byte
    ANSI_STATES
};

constexpr int MAX_DIGITS = 5;
constexpr uint32_t MAX_VALUE = 0xFFFF;

struct AnsiReading {
    AnsiState state;
    AnsiParams params;
    uint32_t number;   // the number being read
    int digits;
};

AnsiReading g_reading;

AnsiStep Continue(AnsiState state)
{
    g_reading.state = state;
    return ANSI_MORE;
}

// A sixth digit is dropped; five digits can exceed 16 bits, which then
// saturate rather than wrap into a small number.
void TakeDigit(uint8_t b)
{
    if (g_reading.digits == MAX_DIGITS) return;
    g_reading.number = g_reading.number * 10 + (b - '0');
    ++g_reading.digits;
}

// Ends the number being read; an empty one is 0, an eleventh is dropped.
void EndNumber()
{
    AnsiParams& p = g_reading.params;
    if (p.count < ANSI_MAX_PARAMETERS) p.value[p.count++] = uint16_t(std::min(g_reading.number, MAX_VALUE));
    g_reading.number = 0;
    g_reading.digits = 0;
}

AnsiStep ReadParameter(uint8_t b)
{
    if (b >= '0' && b <= '9') {
        TakeDigit(b);
        return Continue(ANSI_PARAMETERS);
    }
    EndNumber();
    if (b == ';') return Continue(ANSI_PARAMETERS);
    AnsiCarryOut(b, g_reading.params);
    return ANSI_DONE;
}

AnsiStep ReadFirst(uint8_t b)
{
    if (b == 'C') {
        AdvanceColumn();
        return ANSI_DONE;
    }
    if (b == '?') return Continue(ANSI_QUERY_1);
    return ReadParameter(b);
}

AnsiStep ReadQuery1(uint8_t) { return Continue(ANSI_QUERY_2); }
AnsiStep ReadQuery2(uint8_t) { return Continue(ANSI_QUERY_3); }

// Only the cursor is switched by private modes; any other third byte begins
// the parameters.
AnsiStep ReadQuery3(uint8_t b)
{
    if (b != 'l' && b != 'h') return ReadParameter(b);
    if (!Screen().serviceBreak) {
        if (b == 'h')
            CursorOn();
        else
            CursorOff(true);
    }
    return ANSI_DONE;
}

using StateHandler = AnsiStep (*)(uint8_t b);

constexpr StateHandler HANDLERS[ANSI_STATES] = {ReadFirst, ReadQuery1, ReadQuery2, ReadQuery3, ReadParameter};

}  // namespace

void AnsiSequenceBegin() { g_reading = AnsiReading{}; }

AnsiStep AnsiSequenceByte(uint8_t b) { return HANDLERS[g_reading.state](b); }

}  // namespace kvd
