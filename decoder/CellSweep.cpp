#include "decoder/CellSweep.h"

#include <type_traits>

namespace kvd {

namespace {

// The marks of a column, read from the row's marks as they lie in the page (unaligned).
uint32_t MarkOf(const unsigned char* marks, int column)
{
    uint32_t mark;
    std::memcpy(&mark, marks + column * sizeof mark, sizeof mark);
    return mark;
}

// The first column from `from` on, before end, whose marks hold a bit of mark, one by one.
int NextMarkedInTurn(const unsigned char* marks, int from, int end, uint32_t mark)
{
    while (from < end && !(MarkOf(marks, from) & mark)) ++from;
    return from;
}

// The words of two and four cells (a vector type cannot depend on a template's argument).
using CellQuad = uint64_t __attribute__((vector_size(32)));
template <int kCells>
using CellLanes = std::conditional_t<kCells == 4, CellQuad, CellPair>;

// The sweeps, kCells (two or four) neighbouring cells a step and as many marks as fit the same
// bytes. A run that does not fill its last step takes that step again over its last cells: a
// change or a clear taken twice leaves what it leaves once. A shorter run goes at half the width.
template <int kCells>
struct Sweep {
    using Words = CellLanes<kCells>;
    static constexpr int kMarks = 2 * kCells;
    using Narrower = Sweep<kCells / 2>;

    [[gnu::always_inline]] static void Cells(ScreenCell* cells, int count, const CellChange& change)
    {
        if (count < kCells) return Narrower::Cells(cells, count, change);
        Words keep, set;
        for (int i = 0; i < kCells; ++i) keep[i] = change.keep, set[i] = change.set;
        auto* const bytes = reinterpret_cast<unsigned char*>(cells);
        Words words;
        int i = 0;
#pragma GCC unroll 2
        for (; i + kCells <= count; i += kCells) {
            std::memcpy(&words, bytes + i * sizeof(ScreenCell), sizeof words);
            words = (words & keep) | set;
            std::memcpy(bytes + i * sizeof(ScreenCell), &words, sizeof words);
        }
        if (i == count) return;
        i = count - kCells;
        std::memcpy(&words, bytes + i * sizeof(ScreenCell), sizeof words);
        words = (words & keep) | set;
        std::memcpy(bytes + i * sizeof(ScreenCell), &words, sizeof words);
    }

    [[gnu::always_inline]] static void ClearMarks(unsigned char* marks, int count)
    {
        if (count < kMarks) return Narrower::ClearMarks(marks, count);
        const Words zero = {};
        int i = 0;
        for (; i + kMarks <= count; i += kMarks) std::memcpy(marks + i * sizeof(uint32_t), &zero, sizeof zero);
        if (i < count) std::memcpy(marks + (count - kMarks) * sizeof(uint32_t), &zero, sizeof zero);
    }

    // Runs mostly meet no mark: the marks up to end are OR'd together first, and looked at one
    // by one only where they hold one.
    [[gnu::always_inline]] static int NextMarked(const unsigned char* marks, int from, int end, uint32_t mark)
    {
        if (end - from < kMarks) return Narrower::NextMarked(marks, from, end, mark);
        Words any, words;
        std::memcpy(&any, marks + (end - kMarks) * sizeof(uint32_t), sizeof any);
        for (int column = from; column + kMarks < end; column += kMarks) {
            std::memcpy(&words, marks + column * sizeof(uint32_t), sizeof words);
            any |= words;
        }
        uint64_t folded = 0;
        for (int i = 0; i < kCells; ++i) folded |= any[i];
        if (!((folded | folded >> 32) & mark)) return end;
        return NextMarkedInTurn(marks, from, end, mark);
    }

    [[gnu::always_inline]] static bool AnyW1Holds(const ScreenCell* cells, int count, uint32_t bits)
    {
        if (count < kCells) return Narrower::AnyW1Holds(cells, count, bits);
        const auto* const bytes = reinterpret_cast<const unsigned char*>(cells);
        Words any, words;
        std::memcpy(&any, bytes + (count - kCells) * sizeof(ScreenCell), sizeof any);
        for (int i = 0; i + kCells < count; i += kCells) {
            std::memcpy(&words, bytes + i * sizeof(ScreenCell), sizeof words);
            any |= words;
        }
        uint64_t folded = 0;
        for (int i = 0; i < kCells; ++i) folded |= any[i];
        return (folded & bits) != 0;  // word 1 is the low half
    }

    // A lane is 1 where its masked word equals value (their difference is below 2^32, so only a
    // match underflows); lane k gathers the bits of the cells k, k + kCells and so on.
    [[gnu::always_inline]] static uint64_t CellsWhereW1(const ScreenCell* cells, int count, uint32_t mask,
                                                        uint32_t value)
    {
        if (count < kCells) return Narrower::CellsWhereW1(cells, count, mask, value);
        const auto* const bytes = reinterpret_cast<const unsigned char*>(cells);
        Words masks, values, words, found = {};
        for (int i = 0; i < kCells; ++i) masks[i] = mask, values[i] = value;
        const auto gather = [&](int i) {
            std::memcpy(&words, bytes + i * sizeof(ScreenCell), sizeof words);
            found |= (((words & masks) ^ values) - 1) >> 63 << i;
        };
        int i = 0;
        for (; i + kCells <= count; i += kCells) gather(i);
        if (i < count) gather(count - kCells);
        uint64_t columns = 0;
        for (int k = 0; k < kCells; ++k) columns |= found[k] << k;
        return columns;
    }
};

// One cell at a time, where fewer than two are left.
template <>
struct Sweep<1> {
    static void Cells(ScreenCell* cells, int count, const CellChange& change)
    {
        if (count > 0) ChangeCell(cells[0], change);
    }
    static void ClearMarks(unsigned char* marks, int count)
    {
        if (count > 0) std::memset(marks, 0, sizeof(uint32_t) * size_t(count));
    }
    static int NextMarked(const unsigned char* marks, int from, int end, uint32_t mark)
    {
        return NextMarkedInTurn(marks, from, end, mark);
    }
    static bool AnyW1Holds(const ScreenCell* cells, int count, uint32_t bits)
    {
        return count > 0 && (cells[0].w1 & bits);
    }
    static uint64_t CellsWhereW1(const ScreenCell* cells, int count, uint32_t mask, uint32_t value)
    {
        return count > 0 && (cells[0].w1 & mask) == value;
    }
};

template <int kCells>
[[gnu::always_inline]] inline int ChangeUpToMarkAs(ScreenCell* cells, const unsigned char* marks, int from, int end,
                                                   uint32_t mark, const CellChange& change)
{
    const int stop = Sweep<kCells>::NextMarked(marks, from + 1, end, mark);
    Sweep<kCells>::Cells(cells + from, stop - from, change);
    return stop;
}

// The entry points of one width, built for the processor feature `target` names.
#define KVD_SWEEP_ENTRIES(target, kCells)                                                                           \
    target void CellsAnyWidth(ScreenCell* cells, int count, const CellChange& change)                               \
    {                                                                                                               \
        Sweep<kCells>::Cells(cells, count, change);                                                                 \
    }                                                                                                               \
    target void CellsAndMarksAnyWidth(ScreenCell* cells, unsigned char* marks, int count, const CellChange& change) \
    {                                                                                                               \
        Sweep<kCells>::Cells(cells, count, change);                                                                 \
        Sweep<kCells>::ClearMarks(marks, count);                                                                    \
    }                                                                                                               \
    target int NextMarkedAnyWidth(const unsigned char* marks, int from, int end, uint32_t mark)                     \
    {                                                                                                               \
        return Sweep<kCells>::NextMarked(marks, from, end, mark);                                                   \
    }                                                                                                               \
    target bool AnyW1HoldsAnyWidth(const ScreenCell* cells, int count, uint32_t bits)                               \
    {                                                                                                               \
        return Sweep<kCells>::AnyW1Holds(cells, count, bits);                                                       \
    }                                                                                                               \
    target uint64_t CellsWhereW1AnyWidth(const ScreenCell* cells, int count, uint32_t mask, uint32_t value)         \
    {                                                                                                               \
        return Sweep<kCells>::CellsWhereW1(cells, count, mask, value);                                              \
    }                                                                                                               \
    target int UpToMarkAnyWidth(ScreenCell* cells, const unsigned char* marks, int from, int end, uint32_t mark,    \
                                const CellChange& change)                                                           \
    {                                                                                                               \
        return ChangeUpToMarkAs<kCells>(cells, marks, from, end, mark, change);                                     \
    }

// Each sweep is built for AVX2 as well on x86-64 (four cells a step), and the loader picks that
// build where the processor has it; elsewhere two cells a step.
#if defined(__x86_64__)
KVD_SWEEP_ENTRIES([[gnu::target("avx2")]], 4)
KVD_SWEEP_ENTRIES([[gnu::target("default")]], 2)
#else
KVD_SWEEP_ENTRIES(, 2)
#endif
#undef KVD_SWEEP_ENTRIES

}  // namespace

void ChangeCells(ScreenCell* cells, int count, const CellChange& change) { CellsAnyWidth(cells, count, change); }

void ChangeCellsClearingMarks(ScreenCell* cells, void* marks, int count, const CellChange& change)
{
    CellsAndMarksAnyWidth(cells, static_cast<unsigned char*>(marks), count, change);
}

int NextMarkedColumn(const void* marks, int from, int end, uint32_t mark)
{
    return NextMarkedAnyWidth(static_cast<const unsigned char*>(marks), from, end, mark);
}

bool AnyW1Holds(const ScreenCell* cells, int count, uint32_t bits) { return AnyW1HoldsAnyWidth(cells, count, bits); }

uint64_t CellsWhereW1(const ScreenCell* cells, int count, uint32_t mask, uint32_t value)
{
    return CellsWhereW1AnyWidth(cells, count, mask, value);
}

int ChangeUpToMark(ScreenCell* cells, const void* marks, int from, int end, uint32_t mark, const CellChange& change)
{
    return UpToMarkAnyWidth(cells, static_cast<const unsigned char*>(marks), from, end, mark, change);
}

}  // namespace kvd
