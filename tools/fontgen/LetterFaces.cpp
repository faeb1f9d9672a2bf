/*
 * Turns character codes into the glyphs of the letter faces. A set's table maps the code to a
 * character, SetGlyph draws the shapes made by code itself and passes the rest to LetterGlyph,
 * which tries a hand-made pattern before asking the letter font. The finished glyph is stored in
 * the normal bank and, underlined, in the second. LetterCharacters walks the same tables, so the
 * list of needed characters follows any change to them.
 */
#include "tools/fontgen/LetterFaces.h"

#include "decoder/render/PrecomposedGlyphs.h"
#include "tools/fontgen/DrawnCharacters.h"
#include "tools/fontgen/SetCharacters.h"
#include "tools/fontgen/SmallGlyphs.h"

namespace kvd {

namespace {

// The shapes drawn by code are numbered upwards from kDrawnLowLine, so one comparison excludes
// them all.
bool IsFontCharacter(char32_t character) { return character != kShownBlank && character < kDrawnLowLine; }

// Letters and digits stand in the middle of their cell whatever the letter font's design, so
// that a narrow letter such as 'r' leaves no gap on one side ("Wa rum").
bool IsCentred(char32_t c)
{
    // 0x00D7 and 0x00F7 are the multiplication and division signs, which lie among the accented
    // letters but keep the font's own placing. 0x03A9 is the ohm-like capital omega of the
    // supplementary set, outside the Latin ranges.
    return (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') ||
           (c >= 0x00C0 && c <= 0x024F && c != 0x00D7 && c != 0x00F7) || c == 0x03A9;
}

Glyph LetterGlyph(char32_t character, const CellGeometry& cell, const LetterRasterizer& letters)
{
    Glyph glyph = EmptyGlyph(cell.width, cell.height);
    // A pattern is returned before centring, so its columns stay exactly where the pattern puts
    // them.
    if (DrawSmallGlyph(character, glyph)) return glyph;
    glyph = letters.Render(character, cell.width, cell.height);
    if (IsCentred(character)) CentreHorizontally(glyph);
    return glyph;
}

Glyph SetGlyph(char32_t character, const CellGeometry& cell, const LetterRasterizer& letters)
{
    Glyph glyph = EmptyGlyph(cell.width, cell.height);
    switch (character) {
    case kShownBlank: break;
    case kDrawnLowLine: DrawLowLine(glyph, cell); break;
    case kDrawnOverline: DrawOverline(glyph, cell); break;
    case kDrawnHorizontalBar: DrawHorizontalBar(glyph, cell); break;
    case kDrawnInsetBox: DrawInsetBox(glyph, cell); break;
    default: glyph = LetterGlyph(character, cell, letters);
    }
    return glyph;
}

void DrawSet(FontFace& face, const LetterRasterizer& letters, char32_t (*characterOf)(int))
{
    CellGeometry cell = MakeCellGeometry(face.cellWidth, face.cellHeight);
    for (int code = kFontFirstCode; code < kFontFirstCode + kFontGlyphsPerBank; ++code) {
        Glyph glyph = SetGlyph(characterOf(code), cell, letters);
        StoreGlyph(face, BANK_NORMAL, code, glyph);
        StoreGlyph(face, BANK_UNDERLINED, code, Underlined(glyph, cell));
    }
}

}  // namespace

std::vector<char32_t> LetterCharacters()
{
    // The list can hold a character twice, as 0x00A8 stands at both 0x48 and 0x49 of the
    // supplementary set. Characters that small cells take from patterns are listed too, since
    // other cell sizes need them from the font.
    std::vector<char32_t> characters;
    for (int code = kFontFirstCode; code < kFontFirstCode + kFontGlyphsPerBank; ++code) {
        if (IsFontCharacter(PrimaryCharacter(code))) characters.push_back(PrimaryCharacter(code));
        if (IsFontCharacter(SupplementaryCharacter(code))) characters.push_back(SupplementaryCharacter(code));
    }
    for (int n = 1; n <= PrecomposedGlyphCount(); ++n) characters.push_back(PrecomposedGlyphByNumber(n)->unicode);
    return characters;
}

void DrawPrimaryFace(FontFace& face, const LetterRasterizer& letters) { DrawSet(face, letters, PrimaryCharacter); }

void DrawSupplementaryFace(FontFace& face, const LetterRasterizer& letters)
{
    DrawSet(face, letters, SupplementaryCharacter);
}

void DrawPrecomposedFace(FontFace& face, const LetterRasterizer& letters, int faceOffset)
{
    CellGeometry cell = MakeCellGeometry(face.cellWidth, face.cellHeight);
    for (int n = 1; n <= PrecomposedGlyphCount(); ++n) {
        int offset = 0;
        int code = 0;
        // Glyphs without a place, or placed on the other face, are skipped. Codes that no glyph
        // claims keep what the face held before.
        if (!PrecomposedGlyphPlace(n, offset, code) || offset != faceOffset) continue;
        Glyph glyph = LetterGlyph(PrecomposedGlyphByNumber(n)->unicode, cell, letters);
        StoreGlyph(face, BANK_NORMAL, code, glyph);
        StoreGlyph(face, BANK_UNDERLINED, code, Underlined(glyph, cell));
    }
}

}  // namespace kvd
