#include "decoder/RunCells.h"

#if defined(__x86_64__)
#include <immintrin.h>

namespace kvd {

namespace {

// The bits of the characters of four cells from the n-th on, as four lanes: those of the run's
// bytes (AddedRunByte), or one character's.
struct ByteBlocks {
    const uint8_t* bytes;
    __m256i gl, toGr, lastGl;  // GL set bits; what a GR byte adds to them; the last GL byte

    [[gnu::target("avx2")]] __m256i operator()(size_t n) const
    {
        uint32_t four;
        std::memcpy(&four, bytes + n, sizeof four);
        return Of(four);
    }

    // The last cells, left of them fewer than four, after four at least: their bytes are the last
    // of the four before the end.
    [[gnu::target("avx2")]] __m256i Left(size_t n, size_t left) const
    {
        uint32_t four;
        std::memcpy(&four, bytes + n + left - 4, sizeof four);
        return Of(four >> (8 * (4 - left)));
    }

    [[gnu::target("avx2")]] __m256i Of(uint32_t four) const
    {
        const __m256i b = _mm256_cvtepu8_epi64(_mm_cvtsi32_si128(int(four)));
        return _mm256_add_epi64(_mm256_add_epi64(b, gl), _mm256_and_si256(_mm256_cmpgt_epi64(b, lastGl), toGr));
    }
};

struct RepeatedBlocks {
    __m256i four;

    [[gnu::target("avx2")]] __m256i operator()(size_t) const { return four; }
    [[gnu::target("avx2")]] __m256i Left(size_t, size_t) const { return four; }
};

// For n from 0 to 4, lanes of all ones from the (4 - n)-th on: the first n lanes of a block.
constexpr int64_t kFirstLanes[8] = {-1, -1, -1, -1, 0, 0, 0, 0};
constexpr int32_t kFirstMarks[8] = {-1, -1, -1, -1, 0, 0, 0, 0};

// StoreCellsOfKind for four cells or more, four at a step, the last step over the cells left;
// blockBitsAt(n) gives the bits of the characters of the n-th to the n+3-th cell (Left(n, left):
// of the left last ones), bitsAt(n) those of the n-th. Where a cell of a block holds a bit under
// test, the cells from that block on go one or two at a time.
template <bool kMarks, typename BlockBitsAt, typename BitsAt>
[[gnu::target("avx2"), gnu::always_inline]] inline size_t StoreBlocks(ScreenCell* cells, uint8_t* marks, size_t count,
                                                                      const RunLook& look,
                                                                      const BlockBitsAt& blockBitsAt,
                                                                      const BitsAt& bitsAt)
{
    const __m256i keep = _mm256_set1_epi64x(int64_t(look.keep));
    const __m256i set = _mm256_set1_epi64x(int64_t(look.set));
    const __m256i test = _mm256_set1_epi64x(int64_t(look.test));
    size_t n = 0;
    for (; count - n >= 4; n += 4) {
        auto* const block = reinterpret_cast<__m256i_u*>(cells + n);
        const __m256i words = _mm256_loadu_si256(block);
        if (!_mm256_testz_si256(words, test)) break;
        _mm256_storeu_si256(block,
                            _mm256_add_epi64(_mm256_add_epi64(_mm256_and_si256(words, keep), set), blockBitsAt(n)));
        if constexpr (kMarks) _mm_storeu_si128(reinterpret_cast<__m128i_u*>(marks + 4 * n), _mm_setzero_si128());
    }
    // The cells left, fewer than four: the first lanes of a block.
    if (const size_t left = count - n; left < 4) {
        if (left == 0) return count;
        const __m256i lanes = _mm256_loadu_si256(reinterpret_cast<const __m256i_u*>(kFirstLanes + 4 - left));
        auto* const words64 = reinterpret_cast<long long*>(cells + n);
        const __m256i words = _mm256_maskload_epi64(words64, lanes);
        if (_mm256_testz_si256(words, test)) {
            _mm256_maskstore_epi64(
                words64, lanes,
                _mm256_add_epi64(_mm256_add_epi64(_mm256_and_si256(words, keep), set), blockBitsAt.Left(n, left)));
            if constexpr (kMarks)
                _mm_maskstore_epi32(reinterpret_cast<int*>(marks + 4 * n),
                                    _mm_loadu_si128(reinterpret_cast<const __m128i_u*>(kFirstMarks + 4 - left)),
                                    _mm_setzero_si128());
            return count;
        }
    }
    return n + StoreCellsOfKind<kMarks>(cells + n, kMarks ? marks + 4 * n : nullptr, count - n, look,
                                        [&bitsAt, n](size_t k) { return bitsAt(n + k); });
}

template <bool kMarks>
[[gnu::target("avx2")]] size_t StoreRunBytes(ScreenCell* cells, uint8_t* marks, size_t count, const RunLook& look,
                                             const uint8_t* bytes, uint32_t glBits, uint32_t grBits)
{
    const ByteBlocks blocks{bytes, _mm256_set1_epi64x(int64_t(glBits)),
                            _mm256_set1_epi64x(int64_t(grBits) - 0x80 - int64_t(glBits)), _mm256_set1_epi64x(0x7F)};
    return StoreBlocks<kMarks>(cells, marks, count, look, blocks,
                               [bytes, glBits, grBits](size_t n) { return AddedRunByte(bytes[n], glBits, grBits); });
}

template <bool kMarks>
[[gnu::target("avx2")]] size_t StoreRepeated(ScreenCell* cells, uint8_t* marks, size_t count, const RunLook& look,
                                             uint32_t bits)
{
    return StoreBlocks<kMarks>(cells, marks, count, look, RepeatedBlocks{_mm256_set1_epi64x(bits)},
                               [bits](size_t) { return bits; });
}

}  // namespace

[[gnu::target("avx2")]] size_t StoreRunByteBlocks(ScreenCell* cells, uint8_t* marks, size_t count, const RunLook& look,
                                                  const uint8_t* bytes, uint32_t glBits, uint32_t grBits)
{
    return marks ? StoreRunBytes<true>(cells, marks, count, look, bytes, glBits, grBits)
                 : StoreRunBytes<false>(cells, nullptr, count, look, bytes, glBits, grBits);
}

[[gnu::target("avx2")]] size_t StoreRepeatedBlocks(ScreenCell* cells, uint8_t* marks, size_t count, const RunLook& look,
                                                   uint32_t bits)
{
    return marks ? StoreRepeated<true>(cells, marks, count, look, bits)
                 : StoreRepeated<false>(cells, nullptr, count, look, bits);
}

}  // namespace kvd
#endif
