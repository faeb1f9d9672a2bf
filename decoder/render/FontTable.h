// The font files of the program directory and the font table that the renderer selects
// faces through. Start-up loads the files (stage -12), allocates the table (stage -14) and looks
// the faces up (stage -13); these are the plain functions behind those stages. Start-up reads and
// checks only each file's header and length; the glyphs of a size group are read when the layout
// first uses the group, so that a start reads the glyphs of one group, not of all. The files of
// the device cells are loaded only when a display of more than one device pel to the pel needs them.
#pragma once

#include <array>
#include <deque>
#include <string>

#include "decoder/render/FontFile.h"

namespace kvd {

// Sixty files for the ten layout steps at one device pel to the pel (loaded at start), seventy-eight
// more for the steps' cells on displays with 1.5 or 2 device pels to the pel.
constexpr int kStepFontFileCount = 60;
constexpr int kFontFileCount = 138;
constexpr int kFontTableSize = kFontFileCount + 1;
constexpr int kFacesPerGroup = 6;  // primary, mosaic, supplementary, 3rd mosaic, two precomposed
constexpr const char* kFontFamily = "Korvel";

// The faces loaded from the font files, in loading order (one face per file); the table points
// into them while the device faces are added.
struct LoadedFonts {
    std::deque<FontFace> faces;
};

// Entry 0 stays empty; entry f + 1 is face "f". The local id equals the entry's index.
struct FontTableEntry {
    char faceName[4] = {};
    int cellHeight = 0;  // the face's maximum baseline extent
    int cellWidth = 0;   // the face's average character width
    int localId = 0;
    FontFace* face = nullptr;  // into the LoadedFonts it was found in
};

struct FontTable {
    std::array<FontTableEntry, kFontTableSize> entries{};
};

// "FONT_nn.FON", n from 1 to kFontFileCount, and its path: the folder FONTS of the program directory (which
// ends in '/').
std::string FontFileName(int n);
std::string FontFilePath(const std::string& programDir, int n);

// Loads the headers of files 1 to kStepFontFileCount in order. 0 when all loaded; otherwise the number n of the
// file that failed, with files 1 to n - 1 unloaded again.
int LoadFontFiles(const std::string& programDir, LoadedFonts& fonts);
void UnloadFontFiles(LoadedFonts& fonts);

// For every face number 0 to kStepFontFileCount - 1 searches the loaded faces from the last one backwards for family
// "Korvel" and that decimal face name and fills entry number + 1. 1 when all were found, else 0.
int LookUpFaces(LoadedFonts& fonts, FontTable& table);

// The device faces, once: loads the headers of files kStepFontFileCount + 1 to kFontFileCount and
// looks their faces up. 1 when all are in the table; 0 with none of them loaded or in the table.
int LoadDeviceFontFiles(const std::string& programDir, LoadedFonts& fonts, FontTable& table);

// The identifier of the first face of the group whose cells are width × height, or 0.
int FontGroupOfCell(const FontTable& table, int width, int height);

// Reads the glyphs of the six faces of the group whose first face has identifier fontNumber (1, 7,
// ... 133), those not read before. 1 when all six have their glyphs, else 0.
int LoadGroupGlyphs(FontTable& table, int fontNumber);

// The glyphs of every group in the table, for tools that draw them all. 1 when the step groups
// and every other group in the table have them.
int LoadAllGlyphs(FontTable& table);

}  // namespace kvd
