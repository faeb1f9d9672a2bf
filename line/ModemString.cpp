/*
 * Turns a modem command text into a list of bytes and pauses and works through it one pause at a
 * time. SendModemString builds the list, GoOn sends up to the next pause and leaves the rest to a
 * timer, and ModemPauseElapsed resumes from there; FinishModemStringNow drains the same list by
 * blocking. They share one output, so a new text replaces the one under way. A text that reaches
 * its end or loses the line finishes in Over, which runs the callback.
 */
#include "line/ModemString.h"

#include <vector>

#include "common/platform/Platform.h"
#include "line/LineOpen.h"
#include "line/LinePort.h"
#include "line/PortAccess.h"

namespace kvd {

namespace {

constexpr int kNoByte = -1;

// One byte (or none) and the pause after it.
struct ModemPiece {
    int byte;
    int pauseMs;
};

struct ModemOutput {
    std::vector<ModemPiece> pieces;
    size_t next = 0;
    void (*done)() = nullptr;
    bool pending = false;
};

ModemOutput g_output;

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// With CR asked for and a command pause of 2, "A~" becomes A with 50 ms, no byte with 500 ms, CR
// with 0 ms and no byte with 2000 ms.
std::vector<ModemPiece> PiecesOf(std::string_view text, const ZugangRecord& access)
{
    std::vector<ModemPiece> pieces;
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '~') {
            pieces.push_back({kNoByte, kTildePauseMs});
            ++i;
        } else if (text[i] == '\\') {
            const Escape e = BackslashEscape(text, i, text.size());
            pieces.push_back({e.byte, kCharacterPauseMs});
            i += e.used;
        } else {
            // The cast keeps a character 0xFF at 255; as a signed char it would be -1 and pass for
            // kNoByte.
            pieces.push_back({static_cast<uint8_t>(text[i++]), kCharacterPauseMs});
        }
    }
    if (access.crFlag) pieces.push_back({'\r', 0});
    if (access.lfFlag) pieces.push_back({'\n', 0});
    pieces.push_back({kNoByte, access.commandPause * 1000});
    return pieces;
}

void Over()
{
    g_output.pending = false;
    Plat().StopTimer(TGT_DECODER, kModemPauseTimer);
    // The callback is taken out before it runs, since it may start another text whose own callback
    // must survive.
    if (void (*done)() = g_output.done) {
        g_output.done = nullptr;
        done();
    }
}

// Sends up to the next pause and waits it on the timer; a line that has
// closed meanwhile ends the text.
void GoOn()
{
    while (g_output.next < g_output.pieces.size() && LineIsOpen()) {
        const ModemPiece piece = g_output.pieces[g_output.next++];
        if (piece.byte != kNoByte) WriteByte(static_cast<uint8_t>(piece.byte));
        if (piece.pauseMs > 0) {
            Plat().StartTimer(TGT_DECODER, kModemPauseTimer, piece.pauseMs);
            return;
        }
    }
    Over();
}

}  // namespace

int HexPair(char high, char low)
{
    const int h = HexDigit(high), l = HexDigit(low);
    return h < 0 || l < 0 ? -1 : h * 16 + l;
}

// n must not exceed the text's size. "\0D" gives byte 13 and uses 3 characters; a final "\4" has
// too few digits, so the backslash stands for itself and the 4 follows as an ordinary character.
Escape BackslashEscape(std::string_view text, size_t i, size_t n)
{
    if (i + 1 < n && text[i + 1] == '\\') return {'\\', 2};
    const int value = i + 2 < n ? HexPair(text[i + 1], text[i + 2]) : -1;
    if (value >= 0) return {static_cast<uint8_t>(value), 3};
    return {'\\', 1};
}

void SendModemString(std::string_view text, void (*done)())
{
    Plat().StopTimer(TGT_DECODER, kModemPauseTimer);
    // The callback of a text given up here is dropped with it and does not run.
    g_output = ModemOutput{};
    g_output.done = done;
    if (text.empty() || Line().network) {
        Over();
        return;
    }
    g_output.pieces = PiecesOf(text, Line().access);
    g_output.pending = true;
    GoOn();
}

bool ModemStringPending() { return g_output.pending; }

void ModemPauseElapsed()
{
    Plat().StopTimer(TGT_DECODER, kModemPauseTimer);
    if (g_output.pending) GoOn();
}

void FinishModemStringNow()
{
    if (!g_output.pending) return;
    Plat().StopTimer(TGT_DECODER, kModemPauseTimer);
    // The pause the timer was counting is cut short; those still in the list are slept through.
    while (g_output.next < g_output.pieces.size() && LineIsOpen()) {
        const ModemPiece piece = g_output.pieces[g_output.next++];
        if (piece.byte != kNoByte) WriteByte(static_cast<uint8_t>(piece.byte));
        Plat().Sleep(piece.pauseMs);
    }
    Over();
}

}  // namespace kvd
