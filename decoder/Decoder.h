// The decoder as one value: the page model, the interpreter's working state,
// the ANSI reading state and the hooks it reports through. The program runs
// one, TheDecoder(); a test or a tool makes a fresh one whenever it wants a
// decoder as at start.
//
// Every operation of the interpreter takes the decoder it works on. The
// parameterless forms that the shell, the line and the tests call (CellAt,
// LastRow, InitDecoder, ScreenText, PageTextRow, InAnsiMode, ...) act on the
// decoder in use, which is the program's one unless UsingDecoder puts another
// in use for a scope. DecoderFeed puts its decoder in use while it reads,
// because the sink's entries (the renderer above all) read the page through
// those forms.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>

#include "decoder/AnsiMode.h"
#include "decoder/AnsiReading.h"
#include "decoder/DecoderScreen.h"
#include "decoder/DecoderSink.h"
#include "decoder/DecoderWork.h"

namespace kvd {

// The cells changed since the renderer last drew them (decoder/PageDamage.h).
struct PageDamage {
    uint32_t rows = 0;                           // bit r: row r has damaged cells
    std::bitset<kPageColumns> cells[kPageRows];  // per row, the damaged columns
};

using RowColumns = std::bitset<kPageColumns>;

// What the interpreter keeps of each row beside its cells (decoder/RowSummaries.h).
struct RowSummaries {
    RowColumns dirty[kPageRows]{};  // per row, the changed columns not handed over as damage
    // The cells of a decoder not yet initialised may hold anything: every row may hold everything.
    uint32_t sized = ~0u;           // bit r: row r may hold cells of a size other than normal
    uint32_t covered = ~0u;         // bit r: row r may hold covered cells
    uint32_t drcs = ~0u;            // bit r: row r may hold DRCS characters
    uint32_t protectedCells = ~0u;  // bit r: row r may hold protected cells
    std::array<uint32_t, kPageRows> colours = [] {
        std::array<uint32_t, kPageRows> all{};
        all.fill(~0u);
        return all;
    }();  // per row, bit i: a cell may have entry i as foreground or background
};

struct Decoder {
    DecoderScreen screen{};
    DecoderWork work{};
    AnsiReading ansi{};
    int ansiTable = ANSI_TABLE_DIN;             // the display configuration's national table
    DecoderSink sink{};                         // empty entries do nothing
    PageDamage damage{};                        // changed cells the renderer has not drawn yet
    RowSummaries rows{};                        // changed columns and contents of each row
    std::bitset<kDrcsRecords> redefinedDrcs{};  // records changed whose cells are not damage yet
};

// The program's one decoder.
Decoder& TheDecoder();

namespace detail {
extern Decoder* decoderInUse;
}

inline Decoder& ActiveDecoder() { return *detail::decoderInUse; }
inline DecoderScreen& Screen() { return detail::decoderInUse->screen; }
inline DecoderWork& Work() { return detail::decoderInUse->work; }

// The page model's cells, marks and cursor, read and written through the decoder they belong to.
inline ScreenCell& CellAt(Decoder& d, int row, int column) { return d.screen.cells[row][column]; }
inline const ScreenCell& CellAt(const Decoder& d, int row, int column) { return d.screen.cells[row][column]; }
inline uint32_t MarkAt(const Decoder& d, int row, int column) { return d.screen.marks[row][column]; }
inline void SetMark(Decoder& d, int row, int column, uint32_t mark) { d.screen.marks[row][column] = mark; }
inline int LastRow(const Decoder& d) { return d.screen.lastRow; }
inline int LastColumn(const Decoder& d) { return d.screen.lastColumn; }
inline int CursorRow(const Decoder& d) { return d.screen.cursorRow; }
inline int CursorColumn(const Decoder& d) { return d.screen.cursorColumn; }

// Continue reading at a point; Again also hands the current byte to it.
inline void Next(Decoder& d, ReadPoint point) { d.work.point = point; }

// A sequence whose bytes all lie in the chunk is read at once: when the chunk holds the next count
// bytes, they are taken and the first is returned; otherwise nothing is taken, and the sequence's
// reading points read it byte by byte.
inline const uint8_t* TakeWhole(Decoder& d, size_t count)
{
    DecoderWork& w = d.work;
    if (ChunkLeft(w) < count) return nullptr;
    const uint8_t* const first = w.input;
    w.input += count;
    return first;
}

// The byte history of the page image is brought up to date when a chunk ends. While one is read, the
// bytes before the current one lie in the chunk, and those before the chunk in the image: HistoryByte
// (d, 0) is the byte before the current one, up to HistoryByte(d, 5).
inline uint8_t HistoryByte(const Decoder& d, int i)
{
    const DecoderWork& w = d.work;
    const ptrdiff_t back = i + 1 - (w.input - w.chunk);
    if (back < 0) return w.input[-2 - i];
    return back == 0 ? d.screen.currentByte : d.screen.history[back - 1];
}

// A GL that a serial mosaic colour switched goes back to its set. Most cursor moves and
// attributes ask, and mostly nothing was switched: inline, the ask takes no call.
inline void RestoreMosaicGL(Decoder& d)
{
    DecoderScreen& s = d.screen;
    if (s.mosaicSavedGL == kNoSavedGl) return;
    s.gl = s.mosaicSavedGL;
    s.mosaicSavedGL = kNoSavedGl;
}

// Puts a decoder in use until the end of the scope, then the one before.
class UsingDecoder {
public:
    explicit UsingDecoder(Decoder& decoder) : previous_(detail::decoderInUse) { detail::decoderInUse = &decoder; }
    ~UsingDecoder() { detail::decoderInUse = previous_; }
    UsingDecoder(const UsingDecoder&) = delete;
    UsingDecoder& operator=(const UsingDecoder&) = delete;

private:
    Decoder* previous_;
};

}  // namespace kvd
