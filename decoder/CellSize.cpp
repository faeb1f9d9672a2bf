#include "decoder/CellSize.h"

#include <iterator>

#include "decoder/Decoder.h"
#include "decoder/DecoderScreen.h"
#include "decoder/RowSummaries.h"

namespace kvd {

namespace {

struct Offset {
    int rows, columns;
};

// The neighbours a character of each size covers.
constexpr Offset kCoveredByWidth[] = {{0, 1}};
constexpr Offset kCoveredByHeight[] = {{1, 0}};
constexpr Offset kCoveredBySize[] = {{0, 1}, {1, 0}, {1, 1}};

template <typename F>
void ForCovered(int row, int column, int size, F f)
{
    auto visit = [&](const Offset* begin, const Offset* end) {
        for (const Offset* o = begin; o != end; ++o) {
            const int r = row + o->rows, c = column + o->columns;
            if (r < kPageRows && c < kPageColumns) f(r, c);
        }
    };
    switch (size) {
    case SIZE_DOUBLE_HEIGHT: visit(std::begin(kCoveredByHeight), std::end(kCoveredByHeight)); break;
    case SIZE_DOUBLE_WIDTH: visit(std::begin(kCoveredByWidth), std::end(kCoveredByWidth)); break;
    case SIZE_DOUBLE_SIZE: visit(std::begin(kCoveredBySize), std::end(kCoveredBySize)); break;
    default: break;
    }
}

void ReleaseOnly(Decoder& d, int row, int column, int size)
{
    ForCovered(row, column, size, [&d](int r, int c) {
        CellAt(d, r, c).w1 &= ~kW1Covered;
        MarkDirty(d, r, c);
    });
}

void CoverCells(Decoder& d, int row, int column, int size)
{
    ForCovered(row, column, size, [&d](int r, int c) {
        ScreenCell& cell = CellAt(d, r, c);
        // An enlarged character that is now covered gives up what it covered.
        if (!CellCovered(cell) && CellSizeOf(cell) != SIZE_NORMAL) ReleaseOnly(d, r, c, CellSizeOf(cell));
        cell.w1 |= kW1Covered;
        ClearDirty(d, r, c);
        d.rows.covered |= 1u << r;
    });
}

// Whether the cells a character of this size covers are covered already and of normal size:
// giving the character that size again then only takes their dirty marks.
bool CoversAlready(Decoder& d, int row, int column, int size)
{
    bool already = true;
    ForCovered(row, column, size, [&d, &already](int r, int c) {
        const ScreenCell& cell = CellAt(d, r, c);
        already = already && CellCovered(cell) && CellSizeOf(cell) == SIZE_NORMAL;
    });
    return already;
}

}  // namespace

void UncoverCells(Decoder& d, int row, int column, int size)
{
    ReleaseOnly(d, row, column, size);
    // A released cell shows its own size again, which may cover neighbours.
    ForCovered(row, column, size, [&d](int r, int c) {
        const int own = CellSizeOf(CellAt(d, r, c));
        if (own != SIZE_NORMAL && !CellCovered(CellAt(d, r, c))) CoverCells(d, r, c, own);
    });
}

void ResizeCell(Decoder& d, int row, int column, int size)
{
    ScreenCell& cell = CellAt(d, row, column);
    if (CellCovered(cell)) {
        SetW2(cell, kW2Size, uint32_t(size));
        NoteCell(d, row, cell);
        return;
    }
    if (size == CellSizeOf(cell) && CoversAlready(d, row, column, size)) {
        ForCovered(row, column, size, [&d](int r, int c) { ClearDirty(d, r, c); });
        CellWritten(d, row, column);
        return;
    }
    UncoverCells(d, row, column, CellSizeOf(cell));
    SetW2(cell, kW2Size, uint32_t(size));
    CellWritten(d, row, column);
    CoverCells(d, row, column, size);
}

}  // namespace kvd
