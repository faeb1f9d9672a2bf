// The system's own bitmap font file, one face per file (FONTS/FONT_nn.FON).
//
// Layout, version 1, all numbers little-endian:
//
//   offset size  field
//        0    4  magic "KVFN"
//        4    2  version, 1
//        6    2  header size, 64
//        8   24  family name, zero-terminated ("Korvel")
//       32    8  face name, zero-terminated, 1 to 3 characters ("0" .. "59")
//       40    2  cell width in pels (the average character width), 1 to 64
//       42    2  cell height in pels (the maximum baseline extent), 1 to 64
//       44    2  baseline: pel rows from the top of the cell down to the baseline, 1 to cell height
//       46    2  first code, 0x20
//       48    2  glyphs per bank, 96 (codes 0x20 .. 0x7F)
//       50    2  banks, 2
//       52    2  bytes per glyph row, (cell width + 7) / 8
//       54    2  bits per pel, 1
//       56    4  size of the glyph data that follows
//       60    4  reserved, 0
//       64       glyph data: bank 0 then bank 1; in each bank the glyphs in code order; each glyph
//                cell height rows from the top, each row left-most pel in bit 7 of its first byte,
//                unused low bits of the last byte 0.
//
// Bank 0 holds the glyphs as drawn normally. Bank 1 holds them as drawn for underlined (lined)
// cells: letters with the underline stroke, block mosaics separated. Keeping both in the file lets
// the face decide what lining means for its set, and the renderer never has to know.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kvd {

constexpr int kFontFileVersion = 1;
constexpr int kFontHeaderSize = 64;
constexpr int kFontFirstCode = 0x20;
constexpr int kFontGlyphsPerBank = 96;
constexpr int kFontBanks = 2;
constexpr int kFontMaxCell = 64;
constexpr size_t kFontFamilyField = 24;
constexpr size_t kFontFaceField = 8;
constexpr size_t kFontMaxFaceName = 3;
constexpr size_t kFontMaxFileSize =
    kFontHeaderSize + size_t(kFontBanks) * kFontGlyphsPerBank * kFontMaxCell * ((kFontMaxCell + 7) / 8);

enum FontBank : int { BANK_NORMAL = 0, BANK_UNDERLINED = 1 };

struct FontFace {
    std::string family;
    std::string faceName;
    int cellWidth = 0;
    int cellHeight = 0;
    int baseline = 0;
    std::vector<uint8_t> glyphs;  // the glyph data exactly as in the file; empty until loaded
    std::string path;             // the file the face was read from, or empty
};

inline int GlyphRowBytes(const FontFace& face) { return (face.cellWidth + 7) / 8; }
inline size_t GlyphBytes(const FontFace& face) { return size_t(GlyphRowBytes(face)) * face.cellHeight; }

// A face with the given names and cell size and every glyph blank.
FontFace BlankFace(const std::string& family, const std::string& faceName, int cellWidth, int cellHeight, int baseline);

// The rows of one glyph, or nullptr for a code outside 0x20 .. 0x7F or a bank other than 0 and 1.
const uint8_t* GlyphRows(const FontFace& face, int bank, int code);
uint8_t* GlyphRows(FontFace& face, int bank, int code);

// Pel (x, y) of a glyph, x from the left and y from the top of the cell; false outside.
bool GlyphPel(const FontFace& face, int bank, int code, int x, int y);
void SetGlyphPel(FontFace& face, int bank, int code, int x, int y, bool on);

// Checks every field and the exact length; 1 and face filled, or 0 and face untouched.
int ParseFontFile(const uint8_t* data, size_t size, FontFace& face);

// The file image of a face whose fields are valid.
std::vector<uint8_t> EncodeFontFile(const FontFace& face);

// Reads and parses a file; a missing, short, oversized or malformed file gives 0.
int LoadFontFile(const std::string& path, FontFace& face);

// Reads only the header and checks it and the file's length: 1 and the face without glyphs (its
// path kept for LoadFontGlyphs), or 0 and face untouched.
int LoadFontHeader(const std::string& path, FontFace& face);

// Reads the glyphs of a face loaded by its header, once. 0 when the file no longer holds a valid
// face of the same names and sizes; the face keeps no glyphs then.
int LoadFontGlyphs(FontFace& face);

// Writes the face whole or not at all (1, or 0 with the file as it was), so that an interrupted
// write never leaves a font cut short.
int SaveFontFile(const std::string& path, const FontFace& face);

}  // namespace kvd
