/*
 * Builds a page as the byte stream a decoder reads. Each method appends its codes to bytes_ and
 * returns the page, so calls chain and their order is the order of transmission: attributes and
 * positions must come before the text they apply to. Text translates UTF-8 into single codes or a
 * mark with its letter, while the DRCS methods turn drawings into rows of bits. Nothing checks
 * that the calls fit together; DefineDrcs, for instance, counts on a DrcsHeader sent before it.
 * SextantCell stands apart and yields mosaic codes for callers to add.
 */
#include "tools/simulator/CeptPage.h"

#include <algorithm>

#include "decoder/CeptCodes.h"

namespace kvd {

namespace {

using namespace cept;

// The number is added to a base code or used as the low bits of one, so the order of the
// enumerators is part of the protocol.
int Code(Colour colour) { return static_cast<int>(colour); }

// A character of the text as it goes out: an optional non-spacing mark of the supplementary set (in GR)
// followed by a code, or one code of the supplementary set.
struct TextGlyph {
    char32_t codePoint;
    // Zero means no mark; code then goes out alone.
    std::uint8_t mark;
    std::uint8_t code;
};

// Searched from front to back, so the order is free. The dollar sign needs its entry because 0x24
// is the currency sign in this set: '$' goes out as 0xA4 and '¤' as 0x24.
const TextGlyph kGlyphs[] = {
    {U'ä', 0xC8, 'a'}, {U'ö', 0xC8, 'o'}, {U'ü', 0xC8, 'u'}, {U'Ä', 0xC8, 'A'}, {U'Ö', 0xC8, 'O'}, {U'Ü', 0xC8, 'U'},
    {U'é', 0xC2, 'e'}, {U'è', 0xC1, 'e'}, {U'ê', 0xC3, 'e'}, {U'à', 0xC1, 'a'}, {U'ç', 0xCB, 'c'}, {U'ñ', 0xC4, 'n'},
    {U'å', 0xCA, 'a'}, {U'ß', 0, 0xFB},   {U'$', 0, 0xA4},   {U'£', 0, 0xA3},   {U'§', 0, 0xA7},   {U'°', 0, 0xB0},
    {U'±', 0, 0xB1},   {U'«', 0, 0xAB},   {U'»', 0, 0xBB},   {U'½', 0, 0xBD},   {U'←', 0, 0xAC},   {U'→', 0, 0xAE},
    {U'¤', 0, 0x24},   {U'É', 0xC2, 'E'}, {U'À', 0xC1, 'A'}, {U'Ô', 0xC3, 'O'}, {U'Å', 0xCA, 'A'}, {U'Ç', 0xCB, 'C'},
    {U'Ñ', 0xC4, 'N'}, {U'Í', 0xC2, 'I'}, {U'ë', 0xC8, 'e'}, {U'ï', 0xC8, 'i'}, {U'ý', 0xC2, 'y'}, {U'ā', 0xC5, 'a'},
    {U'ğ', 0xC6, 'g'}, {U'ż', 0xC7, 'z'}, {U'ő', 0xCD, 'o'}, {U'ą', 0xCE, 'a'}, {U'č', 0xCF, 'c'}, {U'š', 0xCF, 's'},
    {U'ž', 0xCF, 'z'}, {U'Š', 0xCF, 'S'},
};

// Decodes one UTF-8 sequence at the front of text; a broken sequence yields '?'.
char32_t NextCodePoint(std::string_view& text)
{
    const auto lead = static_cast<unsigned char>(text[0]);
    // The lead byte's top bits give the length: 110 for two bytes, 1110 for three, 11110 for four.
    // A continuation byte in this place gives 0. The text must not be empty.
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
    if (length == 0 || text.size() < static_cast<size_t>(length)) {
        // Drops a single byte, so decoding picks up again at the next one and a broken sequence
        // may yield more than one '?'.
        text.remove_prefix(1);
        return U'?';
    }
    // The mask keeps the lead byte's payload: 0x1F for two bytes, 0x0F for three, 0x07 for four.
    // For 'ä', C3 A4, that is 3, then 3 << 6 | 0x24 = 0xE4.
    char32_t value = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (int i = 1; i < length; ++i) value = (value << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
    text.remove_prefix(length);
    return value;
}

// Twelve pixels of one DRCS pixel row in one plane, as the two data bytes of a 12-wide character.
void PutDrcsRow(std::string& out, std::string_view pixels, int plane)
{
    for (int half = 0; half < 2; ++half) {
        int bits = 0;
        for (int x = 0; x < 6; ++x) {
            // Pixels are digits, and plane picks one bit of their value; the leftmost pixel
            // becomes the highest of six bits. "110000000001" in plane 0 gives 110000 and 000001,
            // sent as 0x70 and 0x41. The row must hold twelve characters.
            const int value = pixels[half * 6 + x] - '0';
            bits = (bits << 1) | ((value >> plane) & 1);
        }
        out += static_cast<char>(0x40 | bits);
    }
}

}  // namespace

CeptPage& CeptPage::Put(std::initializer_list<int> codes)
{
    for (int code : codes) bytes_ += static_cast<char>(code);
    return *this;
}

CeptPage& CeptPage::Format(int columns, int rows)
{
    // 40 columns by 24 rows give 0x41, 40 by 20 give 0x42, 80 by 24 give 0x43 and 80 by 20 give
    // 0x44. Any other number counts as 40 or 24.
    return Put({US, 0x2D, 0x41 + (columns == 80 ? 2 : 0) + (rows == 20 ? 1 : 0)});
}
CeptPage& CeptPage::ResetSerial() { return Put({US, 0x2F, 0x41}); }
CeptPage& CeptPage::ResetParallel() { return Put({US, 0x2F, 0x42}); }
CeptPage& CeptPage::ClearScreen() { return Put({CS}); }
CeptPage& CeptPage::CursorOn() { return Put({CON}); }
CeptPage& CeptPage::CancelToEndOfRow() { return Put({CAN}); }
// Rows count from 0 here and from 1 in the stream: row 23 is sent as 0x58.
CeptPage& CeptPage::ServiceBreak(int row) { return Put({US, 0x2F, 0x40, 0x40 + row + 1}); }
CeptPage& CeptPage::EndServiceBreak() { return Put({US, 0x2F, 0x4F}); }
CeptPage& CeptPage::FacilityRequest() { return Put({US, 0x20, 0x40}); }
CeptPage& CeptPage::PageEnd() { return Put({DCT}); }

// Rows and columns up to 63 fit the short form; the 80-column format needs the long one beyond that.
CeptPage& CeptPage::At(int row, int column)
{
    // Column 62 is the last for the short form, sent as 0x7F. Column 79 becomes 80 = 1 * 64 + 16
    // and is sent as 0x41, 0x50.
    if (column + 1 < 0x40) return Put({US, 0x40 + row + 1, 0x40 + column + 1});
    return Put({US, 0x40, 0x40 + row + 1, 0x40 + (column + 1) / 64, 0x40 + (column + 1) % 64});
}

CeptPage& CeptPage::Serial() { return Put({ESC, 0x22, 0x40}); }
CeptPage& CeptPage::Parallel() { return Put({ESC, 0x22, 0x41}); }
CeptPage& CeptPage::Fg(Colour colour) { return Put({ALPHA_BLACK + Code(colour)}); }
// The same code as MosaicFg: with parallel attributes it sets the background, with serial ones the
// mosaic foreground. The page must be in the matching mode.
CeptPage& CeptPage::Bg(Colour colour) { return Put({MOSAIC_BLACK + Code(colour)}); }
CeptPage& CeptPage::MosaicFg(Colour colour) { return Put({MOSAIC_BLACK + Code(colour)}); }
CeptPage& CeptPage::NewBackground() { return Put({NBD}); }
CeptPage& CeptPage::BlackBackground() { return Put({BBD}); }
CeptPage& CeptPage::Size(CharSize size) { return Put({NSZ + static_cast<int>(size)}); }
CeptPage& CeptPage::Flash() { return Put({FSH}); }
CeptPage& CeptPage::Steady() { return Put({STD}); }
CeptPage& CeptPage::Underline(bool on) { return Put({on ? STL : SPL}); }
CeptPage& CeptPage::Inverted(bool on) { return Put({on ? IPO : NPO}); }
CeptPage& CeptPage::Conceal() { return Put({CDY}); }
CeptPage& CeptPage::StopConceal() { return Put({STC}); }
CeptPage& CeptPage::HoldMosaic(bool on) { return Put({on ? HMS : RMS}); }
CeptPage& CeptPage::ScreenColour(Colour colour) { return Put({ESC, 0x23, 0x20, 0x50 + Code(colour)}); }
CeptPage& CeptPage::RowColour(Colour colour) { return Put({ESC, 0x23, 0x21, 0x50 + Code(colour)}); }
CeptPage& CeptPage::ColourTable(int number) { return Put({CSI, 0x30 + number, 0x40}); }

CeptPage& CeptPage::Text(std::string_view utf8)
{
    while (!utf8.empty()) {
        const char32_t c = NextCodePoint(utf8);
        // These codes equal ASCII and go out unchanged. '$' has an entry in the table; '~' and
        // control characters have none and become '?'.
        if (c >= 0x20 && c < 0x7F && c != U'$' && c != U'~') {
            bytes_ += static_cast<char>(c);
            continue;
        }
        const auto glyph =
            std::find_if(std::begin(kGlyphs), std::end(kGlyphs), [c](const TextGlyph& g) { return g.codePoint == c; });
        if (glyph == std::end(kGlyphs)) {
            bytes_ += '?';
            continue;
        }
        // The mark does not move the cursor, so it must precede its letter: 'ä' is sent as 0xC8,
        // 0x61.
        if (glyph->mark) bytes_ += static_cast<char>(glyph->mark);
        bytes_ += static_cast<char>(glyph->code);
    }
    return *this;
}

CeptPage& CeptPage::Codes(std::string_view codes)
{
    bytes_ += codes;
    return *this;
}

CeptPage& CeptPage::Repeat(char code, int times)
{
    bytes_ += code;
    // The count covers the copies after the first: five times sends the code and 0x44. One repeat
    // reaches 64 in all, and larger numbers are cut to that; the code goes out once even for times
    // below 1.
    if (times > 1) Put({RPT, 0x40 + std::min(times, 64) - 1});
    return *this;
}

CeptPage& CeptPage::Right(std::string_view codes)
{
    // The high bit moves each code to the right half of the code table, so it is read from the set
    // invoked there.
    for (char code : codes) bytes_ += static_cast<char>(code | 0x80);
    return *this;
}

CeptPage& CeptPage::SingleShift2(std::string_view codes)
{
    // A single shift holds for one character only, so each code gets its own.
    for (char code : codes) Put({SS2, code});
    return *this;
}

CeptPage& CeptPage::SingleShift3(std::string_view codes)
{
    for (char code : codes) Put({SS3, code});
    return *this;
}

CeptPage& CeptPage::Designate(int g, CharSet set)
{
    static const int finals[] = {0x40, 0x62, 0x63, 0x64};
    // Handled before the table, which has no entry for DRCS; their designation carries an extra
    // 0x20 before the final byte. For the other sets, the order of CharSet must match finals. g
    // runs from 0 to 3, giving 0x28 to 0x2B.
    if (set == CharSet::Drcs) return Put({ESC, 0x28 + g, 0x20, 0x40});
    return Put({ESC, 0x28 + g, finals[static_cast<int>(set)]});
}

CeptPage& CeptPage::ShiftOut() { return Put({SO}); }
CeptPage& CeptPage::ShiftIn() { return Put({SI}); }
CeptPage& CeptPage::LockingShift2() { return Put({ESC, 0x6E}); }
CeptPage& CeptPage::LockingShift3() { return Put({ESC, 0x6F}); }

// Colour table mode, then the entries from firstEntry on, two bytes each with the components' bits
// interleaved red, green, blue from the most significant bit down.
CeptPage& CeptPage::DefineColours(int firstEntry, std::initializer_list<Rgb4> colours)
{
    // The entry number goes out as two decimal digits: 16 becomes 0x31, 0x36.
    Put({US, 0x26, 0x20, US, 0x26, 0x30 + firstEntry / 10, 0x30 + firstEntry % 10});
    for (const Rgb4& c : colours) {
        auto bits = [&c](int bit) {
            return ((c.red >> bit) & 1) << 2 | ((c.green >> bit) & 1) << 1 | ((c.blue >> bit) & 1);
        };
        // Bits 3 and 2 of the components fill the first byte, bits 1 and 0 the second. Red 15,
        // green 0, blue 8 give 101 100 and 100 100, sent as 0x6C and 0x64.
        Put({0x40 | bits(3) << 3 | bits(2), 0x40 | bits(1) << 3 | bits(0)});
    }
    return *this;
}

CeptPage& CeptPage::DefineDclut(Colour c0, Colour c1, Colour c2, Colour c3)
{
    return Put({US, 0x26, 0x20, 0x22, 0x20, 0x35, 0x40, US, 0x26, 0x30, 0x40 + Code(c0), 0x40 + Code(c1),
                0x40 + Code(c2), 0x40 + Code(c3)});
}

CeptPage& CeptPage::DrcsHeader(int pelRows, int colours)
{
    return Put({US, 0x23, 0x20, 0x28, 0x20, 0x40, pelRows == 12 ? 0x46 : 0x47, colours == 4 ? 0x42 : 0x41});
}

CeptPage& CeptPage::DefineDrcs(char code, const std::vector<std::string_view>& art)
{
    Put({US, 0x23, code, 0x30});
    for (std::string_view row : art) {
        // Rows shorter than twelve are filled with background and longer ones cut; only '#' sets a
        // pixel. The number of rows is not checked and has to match the DrcsHeader.
        std::string pels(12, '0');
        for (size_t x = 0; x < pels.size() && x < row.size(); ++x) pels[x] = row[x] == '#' ? '1' : '0';
        PutDrcsRow(bytes_, pels, 0);
    }
    return *this;
}

// All DRCS are cleared first; 12 × 10 pixels, four colours, so every character takes two numbers.
CeptPage& CeptPage::DefineDrcsPicture(const std::vector<std::string_view>& art, int columns, int rows)
{
    // The start code 0x21 is given once and the characters follow in reading order. art needs rows
    // * 10 strings of at least columns * 12 digits from 0 to 3.
    DrcsHeader(10, 4).Put({US, 0x23, 0x21});
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            for (int plane = 0; plane < 2; ++plane) {
                // Announces the plane, 0x30 or 0x31; ten rows of that plane follow.
                Put({0x30 + plane});
                for (int y = 0; y < 10; ++y) PutDrcsRow(bytes_, art[row * 10 + y].substr(column * 12, 12), plane);
            }
    return *this;
}

// Steps by two because each four-colour character takes two numbers: index 0 is 0x21, index 1 is
// 0x23. It must agree with the order in DefineDrcsPicture.
char CeptPage::DrcsCode(int index) { return static_cast<char>(0x21 + 2 * index); }

char SextantCell(int column, int characterRow, const PixelFn& pixel)
{
    // Left to right, top to bottom. Bit 0x20 is left out because the base code has it already, so
    // the last sixel uses 0x40. A full cell gives 0x7F, one with only its top left pixel 0x21.
    static const int bitOfSixel[6] = {0x01, 0x02, 0x04, 0x08, 0x10, 0x40};
    int code = 0x20;
    for (int sixel = 0; sixel < 6; ++sixel)
        if (pixel(column * 2 + sixel % 2, characterRow * 3 + sixel / 2)) code |= bitOfSixel[sixel];
    return static_cast<char>(code);
}

}  // namespace kvd
