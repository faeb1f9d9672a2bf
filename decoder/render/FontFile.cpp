/*
 * Reads and writes bitmap font faces stored as a fixed little-endian header followed by the glyph
 * rows, one bit per pel. Parsing accepts a file only if every header field, the exact length and
 * the unused bits are as expected. A face can be loaded whole, or by header first and glyphs
 * later; the second step finds the file through the path the first one stored. Glyph access goes
 * through GlyphRows, which checks the bank, the code and the amount of data present.
 */
#include "decoder/render/FontFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string_view>

#include <sys/stat.h>
#include <unistd.h>

#include "common/platform/RegularFile.h"
#include "common/profile/AtomicFile.h"

namespace kvd {

namespace {

constexpr char kMagic[4] = {'K', 'V', 'F', 'N'};

// Byte offsets in the header, used by both ParseHeader and EncodeFontFile. The distance to the
// next offset is the field's size: 24 bytes for the family, 8 for the face; the 4 reserved bytes
// end at 64.
enum : size_t {
    OFF_VERSION = 4,
    OFF_HEADER_SIZE = 6,
    OFF_FAMILY = 8,
    OFF_FACE = 32,
    OFF_CELL_WIDTH = 40,
    OFF_CELL_HEIGHT = 42,
    OFF_BASELINE = 44,
    OFF_FIRST_CODE = 46,
    OFF_GLYPH_COUNT = 48,
    OFF_BANKS = 50,
    OFF_ROW_BYTES = 52,
    OFF_BITS_PER_PEL = 54,
    OFF_DATA_SIZE = 56,
    OFF_RESERVED = 60,
};

// Going byte by byte makes the result independent of the host's byte order and of alignment: 0x34
// 0x12 reads as 0x1234. At most 4 bytes fit the result.
uint32_t ReadLe(const uint8_t* p, int bytes)
{
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

void WriteLe(uint8_t* p, uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i) p[i] = uint8_t(v >> (8 * i));
}

// A zero-terminated name of printable ASCII within its field; empty when it is not one.
std::string ReadName(const uint8_t* field, size_t fieldSize, size_t maxLength)
{
    size_t length = 0;
    while (length < fieldSize && field[length] != 0) {
        if (field[length] < 0x20 || field[length] > 0x7E) return {};
        ++length;
    }
    // Reaching the end of the field means that no terminating zero was found.
    if (length == fieldSize || length > maxLength) return {};
    // Bytes behind the terminator must be zero as well, so "AB", zero, "C" is refused and a name
    // has a single encoding.
    for (size_t i = length; i < fieldSize; ++i)
        if (field[i] != 0) return {};
    return std::string(reinterpret_cast<const char*>(field), length);
}

size_t GlyphDataSize(int cellWidth, int cellHeight)
{
    // Rows are padded to whole bytes: a 12 by 20 cell needs 2 bytes a row and 40 a glyph, times
    // the glyphs of all banks.
    return size_t(kFontBanks) * kFontGlyphsPerBank * ((cellWidth + 7) / 8) * cellHeight;
}

// The pad bits right of the last pel of every row must be clear, so that a file has one form.
bool PadBitsClear(const uint8_t* data, size_t size, int cellWidth)
{
    int rowBytes = (cellWidth + 7) / 8;
    int usedBits = cellWidth - 8 * (rowBytes - 1);
    // With width 12 a row has 2 bytes, the last with 4 used bits, so the mask is 0x0F. With width
    // 16 all 8 bits are used and the mask is 0.
    uint8_t padMask = uint8_t(0xFF >> usedBits);
    for (size_t i = rowBytes - 1; i < size; i += rowBytes)
        if (data[i] & padMask) return false;
    return true;
}

// Has to pass before sizes are computed from these values: it bounds the product in GlyphDataSize
// and rules out a width of 0.
bool CellSizeValid(int cellWidth, int cellHeight, int baseline)
{
    return cellWidth >= 1 && cellWidth <= kFontMaxCell && cellHeight >= 1 && cellHeight <= kFontMaxCell &&
           baseline >= 1 && baseline <= cellHeight;
}

bool FixedFieldsValid(const uint8_t* data, int cellWidth)
{
    return std::memcmp(data, kMagic, 4) == 0 && ReadLe(data + OFF_VERSION, 2) == kFontFileVersion &&
           ReadLe(data + OFF_HEADER_SIZE, 2) == kFontHeaderSize && ReadLe(data + OFF_FIRST_CODE, 2) == kFontFirstCode &&
           ReadLe(data + OFF_GLYPH_COUNT, 2) == kFontGlyphsPerBank && ReadLe(data + OFF_BANKS, 2) == kFontBanks &&
           ReadLe(data + OFF_ROW_BYTES, 2) == uint32_t((cellWidth + 7) / 8) &&
           ReadLe(data + OFF_BITS_PER_PEL, 2) == 1 && ReadLe(data + OFF_RESERVED, 4) == 0;
}

}  // namespace

FontFace BlankFace(const std::string& family, const std::string& faceName, int cellWidth, int cellHeight, int baseline)
{
    FontFace face;
    face.family = family;
    face.faceName = faceName;
    face.cellWidth = cellWidth;
    face.cellHeight = cellHeight;
    face.baseline = baseline;
    // Zeroed glyph data means that every pel is off, and SetGlyphPel can work on the face at once.
    face.glyphs.assign(GlyphDataSize(cellWidth, cellHeight), 0);
    return face;
}

// Glyphs lie bank after bank, in code order within each. The pointer leads into face.glyphs and is
// valid only until that vector is changed; null means no such glyph.
const uint8_t* GlyphRows(const FontFace& face, int bank, int code)
{
    if (bank < 0 || bank >= kFontBanks || code < kFontFirstCode || code >= kFontFirstCode + kFontGlyphsPerBank)
        return nullptr;
    size_t index = size_t(bank) * kFontGlyphsPerBank + (code - kFontFirstCode);
    // Catches a face loaded by header only, whose glyphs are still empty.
    if ((index + 1) * GlyphBytes(face) > face.glyphs.size()) return nullptr;
    return face.glyphs.data() + index * GlyphBytes(face);
}

uint8_t* GlyphRows(FontFace& face, int bank, int code)
{
    // Casting const away is allowed here, because the caller's face is not const.
    return const_cast<uint8_t*>(GlyphRows(static_cast<const FontFace&>(face), bank, code));
}

bool GlyphPel(const FontFace& face, int bank, int code, int x, int y)
{
    const uint8_t* rows = GlyphRows(face, bank, code);
    if (!rows || x < 0 || y < 0 || x >= face.cellWidth || y >= face.cellHeight) return false;
    // The leftmost pel is the highest bit: x 10 is in byte 1 under mask 0x20.
    return rows[y * GlyphRowBytes(face) + x / 8] & (0x80 >> (x % 8));
}

void SetGlyphPel(FontFace& face, int bank, int code, int x, int y, bool on)
{
    uint8_t* rows = GlyphRows(face, bank, code);
    // Positions outside the cell are ignored, which also keeps the pad bits clear, as PadBitsClear
    // demands when the file is read back.
    if (!rows || x < 0 || y < 0 || x >= face.cellWidth || y >= face.cellHeight) return;
    uint8_t& byte = rows[y * GlyphRowBytes(face) + x / 8];
    uint8_t bit = uint8_t(0x80 >> (x % 8));
    byte = on ? uint8_t(byte | bit) : uint8_t(byte & ~bit);
}

namespace {

// The header's fields checked against the length of the whole file; 1 and the face's names and
// sizes filled (no glyphs), or 0 and face untouched.
int ParseHeader(const uint8_t* data, size_t fileSize, FontFace& face)
{
    // The length test precedes every read of a field.
    if (!data || fileSize < kFontHeaderSize) return 0;
    int cellWidth = int(ReadLe(data + OFF_CELL_WIDTH, 2));
    int cellHeight = int(ReadLe(data + OFF_CELL_HEIGHT, 2));
    int baseline = int(ReadLe(data + OFF_BASELINE, 2));
    // The cell size is checked first, since FixedFieldsValid derives the expected row bytes from
    // the width.
    if (!CellSizeValid(cellWidth, cellHeight, baseline) || !FixedFieldsValid(data, cellWidth)) return 0;
    size_t dataSize = GlyphDataSize(cellWidth, cellHeight);
    // The length must match exactly, so both cut-off files and files with trailing bytes are
    // refused.
    if (ReadLe(data + OFF_DATA_SIZE, 4) != dataSize || fileSize != kFontHeaderSize + dataSize) return 0;
    std::string family = ReadName(data + OFF_FAMILY, kFontFamilyField, kFontFamilyField - 1);
    std::string faceName = ReadName(data + OFF_FACE, kFontFaceField, kFontMaxFaceName);
    if (family.empty() || faceName.empty()) return 0;
    // Assigned only after the last check, and it also drops any glyphs and path the face had.
    face = FontFace{};
    face.family = std::move(family);
    face.faceName = std::move(faceName);
    face.cellWidth = cellWidth;
    face.cellHeight = cellHeight;
    face.baseline = baseline;
    return 1;
}

// A font file open for reading, with its length. Start-up reads the header of every face, so a
// file costs a few system calls, not a stream.
class FontFileReader {
public:
    explicit FontFileReader(const std::string& path) : fd_(OpenRegularFile(path))
    {
        // The size stays 0 if the file cannot be opened or measured, and the loaders refuse that
        // as shorter than a header.
        struct stat st {};
        if (fd_ >= 0 && fstat(fd_, &st) == 0 && st.st_size > 0) size_ = size_t(st.st_size);
    }
    // The reader owns its descriptor; a copy would close it a second time.
    FontFileReader(const FontFileReader&) = delete;
    FontFileReader& operator=(const FontFileReader&) = delete;
    ~FontFileReader()
    {
        if (fd_ >= 0) close(fd_);
    }

    bool IsOpen() const { return fd_ >= 0; }
    size_t Size() const { return size_; }

    // The first count bytes of the file.
    bool Read(uint8_t* out, size_t count) const
    {
        for (size_t got = 0; got < count;) {
            // A read may return less than asked, so the loop goes on from what it has. An
            // interrupted call is repeated, and an end of file before count bytes is a failure.
            const ssize_t n = pread(fd_, out + got, count - got, off_t(got));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            got += size_t(n);
        }
        return true;
    }

private:
    int fd_;
    size_t size_ = 0;
};

// Compares names and measures only, as a face loaded by header has no glyphs to compare.
bool SameFace(const FontFace& a, const FontFace& b)
{
    return a.family == b.family && a.faceName == b.faceName && a.cellWidth == b.cellWidth &&
           a.cellHeight == b.cellHeight && a.baseline == b.baseline;
}

}  // namespace

int ParseFontFile(const uint8_t* data, size_t size, FontFace& face)
{
    // Parsing into a local face leaves the caller's face as it was when the glyph data is refused.
    FontFace parsed;
    if (!ParseHeader(data, size, parsed)) return 0;
    const uint8_t* glyphs = data + kFontHeaderSize;
    if (!PadBitsClear(glyphs, size - kFontHeaderSize, parsed.cellWidth)) return 0;
    parsed.glyphs.assign(glyphs, data + size);
    face = std::move(parsed);
    return 1;
}

std::vector<uint8_t> EncodeFontFile(const FontFace& face)
{
    // The zero fill supplies the name terminators and the reserved field, which are not written
    // below. The face needs its glyphs loaded, as ParseHeader refuses a file whose data size does
    // not fit the cell.
    std::vector<uint8_t> file(kFontHeaderSize + face.glyphs.size(), 0);
    std::memcpy(file.data(), kMagic, 4);
    WriteLe(&file[OFF_VERSION], kFontFileVersion, 2);
    WriteLe(&file[OFF_HEADER_SIZE], kFontHeaderSize, 2);
    // Longer names are cut so that at least one zero remains in the family field.
    std::memcpy(&file[OFF_FAMILY], face.family.data(), std::min(face.family.size(), kFontFamilyField - 1));
    std::memcpy(&file[OFF_FACE], face.faceName.data(), std::min(face.faceName.size(), kFontMaxFaceName));
    WriteLe(&file[OFF_CELL_WIDTH], face.cellWidth, 2);
    WriteLe(&file[OFF_CELL_HEIGHT], face.cellHeight, 2);
    WriteLe(&file[OFF_BASELINE], face.baseline, 2);
    WriteLe(&file[OFF_FIRST_CODE], kFontFirstCode, 2);
    WriteLe(&file[OFF_GLYPH_COUNT], kFontGlyphsPerBank, 2);
    WriteLe(&file[OFF_BANKS], kFontBanks, 2);
    WriteLe(&file[OFF_ROW_BYTES], GlyphRowBytes(face), 2);
    WriteLe(&file[OFF_BITS_PER_PEL], 1, 2);
    WriteLe(&file[OFF_DATA_SIZE], uint32_t(face.glyphs.size()), 4);
    std::copy(face.glyphs.begin(), face.glyphs.end(), file.begin() + kFontHeaderSize);
    return file;
}

int LoadFontFile(const std::string& path, FontFace& face)
{
    const FontFileReader in(path);
    if (!in.IsOpen()) return 0;
    // Only as much as the file holds is read, and an oversized file is refused unread.
    const size_t size = in.Size();
    if (size < kFontHeaderSize || size > kFontMaxFileSize) return 0;
    // Left uninitialised, because Read either fills it completely or the load fails.
    auto data = std::make_unique_for_overwrite<uint8_t[]>(size);
    if (!in.Read(data.get(), size)) return 0;
    if (!ParseFontFile(data.get(), size, face)) return 0;
    // Set after parsing, which replaces the whole face including its path.
    face.path = path;
    return 1;
}

int LoadFontHeader(const std::string& path, FontFace& face)
{
    const FontFileReader in(path);
    if (!in.IsOpen()) return 0;
    const size_t size = in.Size();
    uint8_t header[kFontHeaderSize];
    // Only the header is read, but ParseHeader still receives the full file size to check the data
    // length against.
    if (size < kFontHeaderSize || !in.Read(header, kFontHeaderSize)) return 0;
    if (!ParseHeader(header, size, face)) return 0;
    face.path = path;
    return 1;
}

int LoadFontGlyphs(FontFace& face)
{
    // Repeated calls cost nothing once the glyphs are there.
    if (!face.glyphs.empty()) return 1;
    FontFace loaded;
    // The file may have been replaced since its header was read; glyphs of another cell size would
    // not fit this face's measures. On failure the face keeps its state.
    if (face.path.empty() || !LoadFontFile(face.path, loaded) || !SameFace(face, loaded)) return 0;
    face.glyphs = std::move(loaded.glyphs);
    return 1;
}

int SaveFontFile(const std::string& path, const FontFace& face)
{
    const std::vector<uint8_t> file = EncodeFontFile(face);
    const std::string_view bytes(reinterpret_cast<const char*>(file.data()), file.size());
    return WriteFileAtomically(path, bytes) ? 1 : 0;
}

}  // namespace kvd
