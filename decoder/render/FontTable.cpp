#include "decoder/render/FontTable.h"

#include <cstdio>
#include <cstring>

#include "common/platform/Platform.h"

namespace kvd {

std::string FontFileName(int n)
{
    char name[16];
    std::snprintf(name, sizeof name, "FONT_%02d.FON", n);
    return name;
}

std::string FontFilePath(const std::string& programDir, int n) { return programDir + "FONTS/" + FontFileName(n); }

int LoadFontFiles(const std::string& programDir, LoadedFonts& fonts)
{
    for (int n = 1; n <= kFontFileCount; ++n) {
        FontFace face;
        if (!LoadFontHeader(FontFilePath(programDir, n), face)) {
            UnloadFontFiles(fonts);
            return n;
        }
        fonts.faces.push_back(std::move(face));
    }
    return 0;
}

void UnloadFontFiles(LoadedFonts& fonts) { fonts.faces.clear(); }

int LookUpFaces(LoadedFonts& fonts, FontTable& table)
{
    int found = 0;
    for (int number = 0; number < kFontFileCount; ++number) {
        std::string name = std::to_string(number);
        for (auto face = fonts.faces.rbegin(); face != fonts.faces.rend(); ++face) {
            if (face->family != kFontFamily || face->faceName != name) continue;
            FontTableEntry& entry = table.entries[number + 1];
            std::memcpy(entry.faceName, name.c_str(), name.size() + 1);
            entry.cellHeight = face->cellHeight;
            entry.cellWidth = face->cellWidth;
            entry.localId = number + 1;
            entry.face = &*face;
            ++found;
            break;
        }
    }
    return found == kFontFileCount ? 1 : 0;
}

int FontGroupOfCell(const FontTable& table, int width, int height)
{
    for (int first = 1; first < kFontTableSize; first += kFacesPerGroup) {
        const FontTableEntry& entry = table.entries[first];
        if (entry.face && entry.cellWidth == width && entry.cellHeight == height) return first;
    }
    return 0;
}

int LoadGroupGlyphs(FontTable& table, int fontNumber)
{
    if (fontNumber < 1 || (fontNumber - 1) % kFacesPerGroup != 0 || fontNumber + kFacesPerGroup > kFontTableSize)
        return 0;
    int loaded = 0;
    for (int id = fontNumber; id < fontNumber + kFacesPerGroup; ++id) {
        FontFace* face = table.entries[id].face;
        if (!face || !LoadFontGlyphs(*face)) {
            Trace("Schrift %d: Zeichen nicht lesbar", id - 1);
            continue;
        }
        ++loaded;
    }
    return loaded == kFacesPerGroup ? 1 : 0;
}

int LoadAllGlyphs(FontTable& table)
{
    int groups = 0;
    for (int first = 1; first < kFontTableSize; first += kFacesPerGroup) groups += LoadGroupGlyphs(table, first);
    return groups * kFacesPerGroup == kFontFileCount ? 1 : 0;
}

}  // namespace kvd
