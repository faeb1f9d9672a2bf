// A small builder that writes CEPT page streams, so that the service's pages read as what they show.
// Methods are named after what they do on the page; the codes they emit are the CEPT codes of the same name.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace kvd {

enum class Colour : std::uint8_t { Black, Red, Green, Yellow, Blue, Magenta, Cyan, White };

enum class CharSize : std::uint8_t { Normal, DoubleHeight, DoubleWidth, DoubleSize };

enum class CharSet : std::uint8_t { Primary, Supplementary, Mosaic, SmoothMosaic, Drcs };

// One colour table entry, four bits per component (0 to 15).
struct Rgb4 {
    std::uint8_t red, green, blue;
};

// A pixel of a mosaic picture, x from 0 to 2 × columns − 1, y counting three pixels per character row.
using PixelFn = std::function<bool(int x, int y)>;

class CeptPage {
public:
    // Page organisation.
    CeptPage& Format(int columns, int rows = 24);  // 40 or 80 columns, 24 or 20 rows
    CeptPage& ResetSerial();
    CeptPage& ResetParallel();
    CeptPage& ClearScreen();
    CeptPage& At(int row, int column);
    CeptPage& CursorOn();
    CeptPage& CancelToEndOfRow();
    CeptPage& ServiceBreak(int row);
    CeptPage& EndServiceBreak();
    CeptPage& FacilityRequest();  // asks the terminal to report what it can do
    CeptPage& PageEnd();

    // Attributes. In serial mode each code occupies a position; in parallel mode none.
    CeptPage& Serial();
    CeptPage& Parallel();
    CeptPage& Fg(Colour colour);        // alpha colour (serial) or foreground (parallel)
    CeptPage& Bg(Colour colour);        // parallel background
    CeptPage& MosaicFg(Colour colour);  // serial mosaic colour: block graphics follow
    CeptPage& NewBackground();          // serial: background := foreground
    CeptPage& BlackBackground();        // serial
    CeptPage& Size(CharSize size);
    CeptPage& Flash();
    CeptPage& Steady();
    CeptPage& Underline(bool on);
    CeptPage& Inverted(bool on);  // parallel polarity
    CeptPage& Conceal();
    CeptPage& StopConceal();        // parallel
    CeptPage& HoldMosaic(bool on);  // serial
    CeptPage& ScreenColour(Colour colour);
    CeptPage& RowColour(Colour colour);
    CeptPage& ColourTable(int number);  // which table the colour codes select, 0 to 3

    // Characters.
    CeptPage& Text(std::string_view utf8);           // German text; umlauts go out as diacritic + letter
    CeptPage& Codes(std::string_view codes);         // bytes 0x20 to 0x7F of whatever set GL holds
    CeptPage& Repeat(char code, int times);          // the character once and RPT for the rest (up to 64)
    CeptPage& Right(std::string_view codes);         // codes 0x20 to 0x7F of whatever set GR holds
    CeptPage& SingleShift2(std::string_view codes);  // each code one character of G2
    CeptPage& SingleShift3(std::string_view codes);  // each code one character of G3
    CeptPage& Designate(int g, CharSet set);
    CeptPage& ShiftOut();       // GL := G1
    CeptPage& ShiftIn();        // GL := G0
    CeptPage& LockingShift2();  // GL := G2
    CeptPage& LockingShift3();  // GL := G3

    // Definitions.
    CeptPage& DefineColours(int firstEntry, std::initializer_list<Rgb4> colours);
    CeptPage& DefineDclut(Colour c0, Colour c1, Colour c2, Colour c3);
    // Clears all DRCS and starts definitions of 12-pel-wide characters of 10 or 12 pel rows in
    // 2 or 4 colours.
    CeptPage& DrcsHeader(int pelRows, int colours);
    // One two-colour character from pixel art ('.' and '#' per pel, one string a pel row).
    CeptPage& DefineDrcs(char code, const std::vector<std::string_view>& art);
    // Four-colour 12 × 10 characters from pixel art ('0' to '3' per pixel), columns × rows characters
    // laid out left to right, top to bottom; their codes are given by DrcsCode.
    CeptPage& DefineDrcsPicture(const std::vector<std::string_view>& art, int columns, int rows);
    static char DrcsCode(int index);

    const std::string& Bytes() const { return bytes_; }

private:
    CeptPage& Put(std::initializer_list<int> codes);
    std::string bytes_;
};

// The block graphics code of one character cell of a picture, as serial mosaic mode reads it
// (the full block is 0x7F there).
char SextantCell(int column, int characterRow, const PixelFn& pixel);

}  // namespace kvd
