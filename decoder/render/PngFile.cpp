#include "decoder/render/PngFile.h"

#include <zlib.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "common/profile/AtomicFile.h"
#include "decoder/render/RowDeflate.h"

namespace kvd {

namespace {

constexpr uint32_t kNoColour = 0xFFFFFFFFu;  // pels have no alpha

// Bytes that are written before they are read: left as they come, never cleared.
struct Bytes {
    explicit Bytes(size_t size) : data(std::make_unique_for_overwrite<uint8_t[]>(size)), size(size) {}
    std::unique_ptr<uint8_t[]> data;
    size_t size;
};

// The colours of a surface in the order they first appear, at most 256, each found by open
// addressing in a table never more than a quarter full.
class Palette {
public:
    Palette() { std::fill(std::begin(keys_), std::end(keys_), kEmpty); }

    // The colour's index, added when it is new; false when a 257th colour turns up.
    bool Find(uint32_t rgb, unsigned& index)
    {
        size_t slot = (rgb * 2654435761u) >> 22;
        while (keys_[slot] != rgb && keys_[slot] != kEmpty) slot = (slot + 1) % kSlots;
        if (keys_[slot] != rgb) {
            if (colours_.size() == kMaxColours) return false;
            keys_[slot] = rgb;
            indices_[slot] = uint8_t(colours_.size());
            colours_.push_back(rgb);
        }
        index = indices_[slot];
        return true;
    }
    const std::vector<uint32_t>& Colours() const { return colours_; }

private:
    static constexpr size_t kSlots = 1024;
    static constexpr size_t kMaxColours = 256;
    static constexpr uint32_t kEmpty = kNoColour;

    uint32_t keys_[kSlots];
    uint8_t indices_[kSlots];
    std::vector<uint32_t> colours_;
};

// Two pels read as one word: pages are runs of one colour, which are passed over a pair at a time.
uint64_t PelPair(const uint32_t* pels)
{
    uint64_t pair;
    std::memcpy(&pair, pels, sizeof pair);
    return pair;
}

// One row's palette indices, a byte a pel, a run of one colour at a time. A run that starts
// under a pel of its colour (the flat areas and repeated scan lines of a page) takes that pel's
// index without a look-up.
bool IndexRow(const uint32_t* pels, const uint32_t* above, const uint8_t* indicesAbove, uint8_t* out, size_t width,
              Palette& palette)
{
    for (size_t x = 0; x < width;) {
        const uint32_t pel = pels[x];
        unsigned index;
        if (above && above[x] == pel)
            index = indicesAbove[x];
        else if (!palette.Find(pel & 0xFFFFFF, index))
            return false;
        const uint8_t byte = uint8_t(index);
        const uint16_t two = uint16_t(byte * 0x101);
        const uint64_t pair = uint64_t(pel) << 32 | pel;
        out[x++] = byte;
        for (; x + 2 <= width && PelPair(pels + x) == pair; x += 2) std::memcpy(out + x, &two, 2);
        for (; x < width && pels[x] == pel; ++x) out[x] = byte;
    }
    return true;
}

// The image data before compression, indexed: each row a filter byte (0, none: flat page colours
// pack well without filtering) and a byte a pel; whether each row is like the one above. False
// when the surface has more than 256 colours.
bool IndexPels(const RasterSurface& surface, Palette& palette, Bytes& rows, std::vector<bool>& repeats)
{
    const size_t width = size_t(surface.width);
    const size_t step = width + 1;
    for (size_t y = 0; y < size_t(surface.height); ++y) {
        const uint32_t* pels = &surface.pels[y * width];
        const uint32_t* above = y > 0 ? pels - width : nullptr;
        uint8_t* out = &rows.data[y * step];
        *out++ = 0;
        repeats[y] = above && std::memcmp(pels, above, width * sizeof *pels) == 0;
        if (repeats[y])
            std::memcpy(out, out - step, width);
        else if (!IndexRow(pels, above, above ? out - step : nullptr, out, width, palette))
            return false;
    }
    rows.size = step * size_t(surface.height);
    return true;
}

// The fewest bits per index that hold every palette entry: fewer bytes are cheaper to compress.
int IndexDepth(size_t colours) { return colours <= 2 ? 1 : colours <= 4 ? 2 : colours <= 16 ? 4 : 8; }

// Eight bytes as one word, the first lowest.
uint64_t EightIndices(const uint8_t* bytes)
{
    uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return std::endian::native == std::endian::little ? word : __builtin_bswap64(word);
}

// Eight indices of depth bits, a byte each in a word (the first lowest), packed into depth
// bytes, the first index in the highest bits: neighbouring fields merge until they fill bytes.
template <int depth>
void PackEight(uint64_t v, uint8_t* out)
{
    if constexpr (depth == 1) {
        *out = uint8_t((v * 0x8040201008040201u) >> 56);
    } else if constexpr (depth == 2) {
        v = (v << 2 & 0x000C000C000C000Cu) | (v >> 8 & 0x0003000300030003u);
        v = (v << 4 & 0x000000F0000000F0u) | (v >> 16 & 0x0000000F0000000Fu);
        out[0] = uint8_t(v);
        out[1] = uint8_t(v >> 32);
    } else {
        v = (v << 4 & 0x00F000F000F000F0u) | (v >> 8 & 0x000F000F000F000Fu);
        for (int k = 0; k < 4; ++k) out[k] = uint8_t(v >> 16 * k);
    }
}

// A row of indices packed depth bits each, the left-most in the high bits of a byte; a row that
// ends inside a byte leaves its low bits 0.
// Each eight are read before their bytes are written, so out may be indices itself or lie before them.
template <int depth>
void PackRow(const uint8_t* indices, size_t width, uint8_t* out)
{
    size_t x = 0;
    for (; x + 8 <= width; x += 8, out += depth) PackEight<depth>(EightIndices(indices + x), out);
    if (x == width) return;
    uint8_t rest[8] = {};
    std::memcpy(rest, indices + x, width - x);
    uint8_t packed[depth];
    PackEight<depth>(EightIndices(rest), packed);
    std::memcpy(out, packed, ((width - x) * depth + 7) / 8);
}

void RgbRow(const uint32_t* pels, int width, uint8_t* out)
{
    for (int x = 0; x < width; ++x, out += 3) {
        out[0] = uint8_t(pels[x] >> 16);
        out[1] = uint8_t(pels[x] >> 8);
        out[2] = uint8_t(pels[x]);
    }
}

// The bytes of a row's pels: packed indices, or three bytes a pel without a palette.
size_t Stride(const RasterSurface& surface, bool indexed, int depth)
{
    return indexed ? (size_t(surface.width) * depth + 7) / 8 : size_t(surface.width) * 3;
}

// The indexed rows packed in place to depth bits a pel: each row moves no later than it was.
void PackRows(Bytes& rows, size_t width, size_t height, int depth, const std::vector<bool>& repeats)
{
    if (depth == 8) return;
    const size_t stride = (width * depth + 7) / 8;
    auto pack = depth == 1 ? PackRow<1> : depth == 2 ? PackRow<2> : PackRow<4>;
    for (size_t y = 0; y < height; ++y) {
        uint8_t* out = &rows.data[y * (stride + 1)];
        out[0] = 0;
        if (repeats[y])
            std::memcpy(out + 1, out - stride, stride);  // the row above, packed already
        else
            pack(&rows.data[y * (width + 1) + 1], width, out + 1);
    }
    rows.size = (stride + 1) * height;
}

// RGB rows, for a surface of more than 256 colours.
Bytes RgbRows(const RasterSurface& surface)
{
    const size_t width = size_t(surface.width);
    Bytes rows((3 * width + 1) * size_t(surface.height));
    for (size_t y = 0; y < size_t(surface.height); ++y) {
        uint8_t* out = &rows.data[y * (3 * width + 1)];
        *out++ = 0;
        RgbRow(&surface.pels[y * width], int(width), out);
    }
    return rows;
}

// The file's bytes, put one after another into a block sized for the largest the file can be.
class FileBytes {
public:
    explicit FileBytes(size_t most) : bytes_(most), end_(bytes_.data.get()) {}

    void Put(const uint8_t* data, size_t length)
    {
        if (length > 0) std::memcpy(end_, data, length);
        end_ += length;
    }
    void PutBigEndian(uint32_t value)
    {
        kvd::PutBigEndian(end_, value);
        end_ += 4;
    }
    // Room for a chunk's length, and its type; where its type begins, for EndChunk once the
    // data follows.
    uint8_t* BeginChunk(const char (&type)[5])
    {
        PutBigEndian(0);
        Put(reinterpret_cast<const uint8_t*>(type), 4);
        return end_ - 4;
    }
    // The chunk's length, now that its data is known, and the CRC of its type and data.
    void EndChunk(uint8_t* type)
    {
        const size_t length = size_t(end_ - type - 4);
        kvd::PutBigEndian(type - 4, uint32_t(length));
        PutBigEndian(uint32_t(crc32(0, type, uInt(end_ - type))));
    }
    void PutChunk(const char (&type)[5], const uint8_t* data, size_t length)
    {
        uint8_t* at = BeginChunk(type);
        Put(data, length);
        EndChunk(at);
    }
    uint8_t*& End() { return end_; }
    std::string_view View() const
    {
        return {reinterpret_cast<const char*>(bytes_.data.get()), size_t(end_ - bytes_.data.get())};
    }

private:
    Bytes bytes_;
    uint8_t* end_;
};

// The whole file, the image data deflated into its place.
FileBytes PngBytes(const RasterSurface& surface, const Palette* palette, int depth, const Bytes& rows)
{
    static const uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    constexpr size_t kChunksAround = 8 + 25 + 12 + 3 * 256 + 12 + 12;
    FileBytes file(kChunksAround + DeflateBound(rows.size));
    file.Put(kSignature, sizeof kSignature);
    uint8_t* header = file.BeginChunk("IHDR");
    file.PutBigEndian(uint32_t(surface.width));
    file.PutBigEndian(uint32_t(surface.height));
    // Bit depth, colour type (indexed or RGB), deflate, filter method 0, no interlace.
    const uint8_t kinds[] = {uint8_t(depth), uint8_t(palette ? 3 : 2), 0, 0, 0};
    file.Put(kinds, sizeof kinds);
    file.EndChunk(header);
    if (palette) {
        std::vector<uint8_t> entries;
        for (uint32_t rgb : palette->Colours())
            entries.insert(entries.end(), {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb)});
        file.PutChunk("PLTE", entries.data(), entries.size());
    }
    uint8_t* data = file.BeginChunk("IDAT");
    // A page of at most 16 colours (nearly every page) packs two pels or more a byte, and codes
    // fitted to those bytes make the file a third smaller or more. A picture of more colours is
    // mostly single pels, where the second pass fitted codes take costs most for what it saves.
    const RowCodes codes = palette && depth <= 4 ? RowCodes::Fitted : RowCodes::Fixed;
    file.End() =
        DeflateRows(rows.data.get(), rows.size, 1 + Stride(surface, palette != nullptr, depth), codes, file.End());
    file.EndChunk(data);
    file.PutChunk("IEND", nullptr, 0);
    return file;
}

}  // namespace

int WritePng(const RasterSurface& surface, const std::string& path)
{
    if (surface.width < 1 || surface.height < 1) return 0;
    Palette palette;
    Bytes rows((size_t(surface.width) + 1) * size_t(surface.height));
    std::vector<bool> repeats(size_t(surface.height));
    const bool indexed = IndexPels(surface, palette, rows, repeats);
    const int depth = indexed ? IndexDepth(palette.Colours().size()) : 8;
    if (indexed)
        PackRows(rows, size_t(surface.width), size_t(surface.height), depth, repeats);
    else
        rows = RgbRows(surface);
    const FileBytes file = PngBytes(surface, indexed ? &palette : nullptr, depth, rows);
    // Written whole, so that a failed save leaves an older file of that name as it was.
    return WriteFileAtomically(path, file.View()) ? 1 : 0;
}

}  // namespace kvd
