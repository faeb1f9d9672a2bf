#include "decoder/render/PngFile.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "common/profile/AtomicFile.h"
#include "decoder/render/RowDeflate.h"

namespace kvd {

namespace {

// The colours of a surface in the order they first appear, at most 256, each found by open
// addressing in a table never more than a quarter full.
class Palette {
public:
    Palette() { std::fill(std::begin(keys_), std::end(keys_), kEmpty); }

    // False when a 257th colour turns up.
    bool Add(uint32_t rgb)
    {
        size_t slot = SlotOf(rgb);
        if (keys_[slot] == rgb) return true;
        if (colours_.size() == kMaxColours) return false;
        keys_[slot] = rgb;
        indices_[slot] = uint8_t(colours_.size());
        colours_.push_back(rgb);
        return true;
    }
    // The index of a colour that was added.
    unsigned IndexOf(uint32_t rgb) const { return indices_[SlotOf(rgb)]; }
    const std::vector<uint32_t>& Colours() const { return colours_; }

private:
    static constexpr size_t kSlots = 1024;
    static constexpr size_t kMaxColours = 256;
    static constexpr uint32_t kEmpty = 0xFFFFFFFFu;

    size_t SlotOf(uint32_t rgb) const
    {
        size_t slot = (rgb * 2654435761u) >> 22;
        while (keys_[slot] != rgb && keys_[slot] != kEmpty) slot = (slot + 1) % kSlots;
        return slot;
    }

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

// A row like the one above it (most rows of a page's flat areas) adds no colour; in the others
// only the first pel of each run of one colour is looked up.
bool FindPalette(const RasterSurface& surface, Palette& palette)
{
    const size_t width = size_t(surface.width);
    for (size_t at = 0; at < surface.pels.size(); at += width) {
        const uint32_t* pel = &surface.pels[at];
        const uint32_t* const end = pel + width;
        if (at > 0 && std::memcmp(pel, pel - width, width * sizeof *pel) == 0) continue;
        while (pel != end) {
            const uint32_t run = *pel;
            if (!palette.Add(run & 0xFFFFFF)) return false;
            const uint64_t pair = uint64_t(run) << 32 | run;
            while (end - pel >= 4 && PelPair(pel) == pair && PelPair(pel + 2) == pair) pel += 4;
            while (pel != end && *pel == run) ++pel;
        }
    }
    return true;
}

// The fewest bits per index that hold every palette entry: fewer bytes are cheaper to pack.
int IndexDepth(size_t colours) { return colours <= 2 ? 1 : colours <= 4 ? 2 : colours <= 16 ? 4 : 8; }

// The last two colours looked up, in front of the palette: where the pels of a row change, they
// mostly change between the two colours of a character.
class RecentColours {
public:
    explicit RecentColours(const Palette& palette) : palette_(palette) {}

    unsigned IndexOf(uint32_t pel)
    {
        const uint32_t rgb = pel & 0xFFFFFF;
        if (rgb == rgb_[0]) return index_[0];
        if (rgb != rgb_[1]) {
            rgb_[1] = rgb;
            index_[1] = palette_.IndexOf(rgb);
        }
        std::swap(rgb_[0], rgb_[1]);
        std::swap(index_[0], index_[1]);
        return index_[0];
    }

private:
    const Palette& palette_;
    uint32_t rgb_[2] = {0xFFFFFFFFu, 0xFFFFFFFFu};  // no colour: pels have no alpha
    unsigned index_[2] = {};
};

// The pels of one byte of a row as palette indices, depth bits each, the left-most in the high
// bits; count below the full number leaves the low bits 0.
template <int depth>
unsigned PackedByte(const uint32_t* pels, int count, RecentColours& colours)
{
    unsigned byte = 0;
    for (int k = 0; k < 8 / depth; ++k) byte = byte << depth | (k < count ? colours.IndexOf(pels[k]) : 0u);
    return byte;
}

// Whether two groups of a byte's pels are alike, read a pair at a time.
template <int perByte>
bool SameGroup(const uint32_t* a, const uint32_t* b)
{
    if constexpr (perByte == 1) {
        return *a == *b;
    } else {
        for (int k = 0; k < perByte; k += 2)
            if (PelPair(a + k) != PelPair(b + k)) return false;
        return true;
    }
}

// One row indexed and packed in one pass: a byte whose pels repeat those of the byte before
// (a run of one colour, a repeated pattern) takes that byte as it was.
template <int depth>
void PackRow(const uint32_t* pels, int width, const Palette& palette, uint8_t* out)
{
    constexpr int perByte = 8 / depth;
    RecentColours colours(palette);
    const uint32_t* const whole = pels + width / perByte * perByte;
    if (pels != whole) {
        unsigned byte = PackedByte<depth>(pels, perByte, colours);
        *out++ = uint8_t(byte);
        for (const uint32_t* group = pels + perByte; group != whole; group += perByte) {
            if (!SameGroup<perByte>(group, group - perByte)) byte = PackedByte<depth>(group, perByte, colours);
            *out++ = uint8_t(byte);
        }
    }
    if (whole != pels + width) *out = uint8_t(PackedByte<depth>(whole, int(pels + width - whole), colours));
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
size_t Stride(const RasterSurface& surface, const Palette* palette, int depth)
{
    return palette ? (size_t(surface.width) * depth + 7) / 8 : size_t(surface.width) * 3;
}

// The image data before compression: each row a filter byte (0, none: flat page colours pack
// well without filtering) and the row's bytes; no palette makes RGB rows.
std::vector<uint8_t> ImageRows(const RasterSurface& surface, const Palette* palette, int depth)
{
    const size_t stride = Stride(surface, palette, depth);
    auto pack = depth == 1 ? PackRow<1> : depth == 2 ? PackRow<2> : depth == 4 ? PackRow<4> : PackRow<8>;
    std::vector<uint8_t> rows;
    rows.reserve((stride + 1) * surface.height);
    for (int y = 0; y < surface.height; ++y) {
        const size_t at = rows.size();
        rows.resize(at + 1 + stride);
        rows[at] = 0;
        const uint32_t* pels = &surface.pels[size_t(y) * surface.width];
        if (y > 0 && std::memcmp(pels, pels - surface.width, sizeof *pels * surface.width) == 0)
            std::memcpy(&rows[at + 1], &rows[at - stride], stride);  // a row like the one above
        else if (palette)
            pack(pels, surface.width, *palette, &rows[at + 1]);
        else
            RgbRow(pels, surface.width, &rows[at + 1]);
    }
    return rows;
}

void PutBigEndian(std::string& file, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8) file.push_back(char(value >> shift));
}

// A chunk: its length, its type, its data and the CRC of type and data.
void PutChunk(std::string& file, const char (&type)[5], const void* data, size_t length)
{
    PutBigEndian(file, uint32_t(length));
    const size_t typeAt = file.size();
    file.append(type, 4);
    file.append(static_cast<const char*>(data), length);
    const auto* checked = reinterpret_cast<const Bytef*>(file.data() + typeAt);
    PutBigEndian(file, uint32_t(crc32(0, checked, uInt(4 + length))));
}

std::string PngBytes(const RasterSurface& surface, const Palette* palette, int depth,
                     const std::vector<uint8_t>& packed)
{
    static const char signature[] = "\x89PNG\r\n\x1a\n";
    std::string file(signature, 8);
    std::string header;
    PutBigEndian(header, uint32_t(surface.width));
    PutBigEndian(header, uint32_t(surface.height));
    // Bit depth, colour type (indexed or RGB), deflate, filter method 0, no interlace.
    header += {char(depth), char(palette ? 3 : 2), 0, 0, 0};
    PutChunk(file, "IHDR", header.data(), header.size());
    if (palette) {
        std::string entries;
        for (uint32_t rgb : palette->Colours()) entries += {char(rgb >> 16), char(rgb >> 8), char(rgb)};
        PutChunk(file, "PLTE", entries.data(), entries.size());
    }
    PutChunk(file, "IDAT", packed.data(), packed.size());
    PutChunk(file, "IEND", nullptr, 0);
    return file;
}

}  // namespace

int WritePng(const RasterSurface& surface, const std::string& path)
{
    if (surface.width < 1 || surface.height < 1) return 0;
    Palette palette;
    const bool indexed = FindPalette(surface, palette);
    const int depth = indexed ? IndexDepth(palette.Colours().size()) : 8;
    const Palette* const indices = indexed ? &palette : nullptr;
    const std::vector<uint8_t> packed =
        DeflateRows(ImageRows(surface, indices, depth), 1 + Stride(surface, indices, depth));
    // Written whole, so that a failed save leaves an older file of that name as it was.
    return WriteFileAtomically(path, PngBytes(surface, indices, depth, packed)) ? 1 : 0;
}

}  // namespace kvd
