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
// bytes. The last step of a run ends at its last cell, and may take cells the step before took: a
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
        auto* bytes = reinterpret_cast<unsigned char*>(cells);
        unsigned char* const last = bytes + size_t(count - kCells) * sizeof(ScreenCell);
        Words words;
#pragma GCC unroll 2
        for (; bytes < last; bytes += sizeof words) {
            std::memcpy(&words, bytes, sizeof words);
            words = (words & keep) | set;
            std::memcpy(bytes, &words, sizeof words);
        }
        std::memcpy(&words, last, sizeof words);
        words = (words & keep) | set;
        std::memcpy(last, &words, sizeof words);
    }

    [[gnu::always_inline]] static void ClearMarks(unsigned char* marks, int count)
    {
        if (count < kMarks) return Narrower::ClearMarks(marks, count);
        const Words zero = {};
        unsigned char* const last = marks + size_t(count - kMarks) * sizeof(uint32_t);
        for (; marks < last; marks += sizeof zero) std::memcpy(marks, &zero, sizeof zero);
        std::memcpy(last, &zero, sizeof zero);
    }

    // The bytes (at least a step's worth) OR'd together into one 64-bit word, a step at a time; the
    // last step may take bytes again.
    [[gnu::always_inline]] static uint64_t OrOf(const unsigned char* bytes, size_t size)
    {
        const unsigned char* const last = bytes + size - sizeof(Words);
        Words any, words;
        std::memcpy(&any, last, sizeof any);
        for (; bytes < last; bytes += sizeof words) {
            std::memcpy(&words, bytes, sizeof words);
            any |= words;
        }
        CellPair half;
        std::memcpy(&half, &any, sizeof half);
        if constexpr (kCells == 4) {
            CellPair high;
            std::memcpy(&high, reinterpret_cast<const unsigned char*>(&any) + sizeof half, sizeof high);
            half |= high;
        }
        return half[0] | half[1];
    }

    // Runs mostly meet no mark: the marks up to end are OR'd together first, and looked at one
    // by one only where they hold one.
    [[gnu::always_inline]] static int NextMarked(const unsigned char* marks, int from, int end, uint32_t mark)
    {
        if (end - from < kMarks) return Narrower::NextMarked(marks, from, end, mark);
        const uint64_t any = OrOf(marks + from * sizeof(uint32_t), size_t(end - from) * sizeof(uint32_t));
        if (!((any | any >> 32) & mark)) return end;
        return NextMarkedInTurn(marks, from, end, mark);
    }

    [[gnu::always_inline]] static bool AnyW1Holds(const ScreenCell* cells, int count, uint32_t bits)
    {
        if (count < kCells) return Narrower::AnyW1Holds(cells, count, bits);
        // Word 1 is the low half.
        return (OrOf(reinterpret_cast<const unsigned char*>(cells), size_t(count) * sizeof(ScreenCell)) & bits) != 0;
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
