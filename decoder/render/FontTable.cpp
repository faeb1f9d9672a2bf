/*
 * Reads the font file headers by number and fills a table whose entries point into the list of
 * loaded faces; glyphs follow later through those pointers, six faces at a time. Faces must be
 * loaded before they are looked up. The list is a deque, so appending the device faces leaves
 * pointers to the earlier faces valid. The device step adds its whole range or leaves the list and
 * the table without it.
 */
#include "decoder/render/FontTable.h"

#include <bitset>
#include <cstdio>
#include <cstring>

#include "common/platform/Platform.h"

namespace kvd {

std::string FontFileName(int n)
{
    // Two digits are a minimum: 7 gives FONT_07.FON and 138 gives FONT_138.FON, 12 characters and
    // the terminator.
    char name[16];
    std::snprintf(name, sizeof name, "FONT_%02d.FON", n);
    return name;
}

std::string FontFilePath(const std::string& programDir, int n) { return programDir + "FONTS/" + FontFileName(n); }

namespace {

// Files first to last appended; on a failure those appended are dropped again and its number is
// returned, else 0.
int LoadFileRange(const std::string& programDir, int first, int last, LoadedFonts& fonts)
{
    const size_t before = fonts.faces.size();
    for (int n = first; n <= last; ++n) {
        FontFace face;
        if (!LoadFontHeader(FontFilePath(programDir, n), face)) {
            fonts.faces.resize(before);
            return n;
        }
        fonts.faces.push_back(std::move(face));
    }
    return 0;
}

// The number a face name gives in its one written form ("7", never "07"), or -1.
int FaceNumber(const std::string& name)
{
    // The length limit keeps the number at 999 or less and lets the name with its terminator fit
    // an entry's four bytes.
    if (name.empty() || name.size() > 3 || (name.size() > 1 && name[0] == '0')) return -1;
    int number = 0;
    for (char c : name) {
        if (c < '0' || c > '9') return -1;
        number = number * 10 + (c - '0');
    }
    return number;
}

// Face numbers first to last into the table, each the last loaded face of the family with that
// name, in one pass from the last face; how many were found.
int LookUpRange(LoadedFonts& fonts, FontTable& table, int first, int last)
{
    std::bitset<kFontFileCount> seen;
    int found = 0;
    for (auto face = fonts.faces.rbegin(); face != fonts.faces.rend(); ++face) {
        const int number = face->family == kFontFamily ? FaceNumber(face->faceName) : -1;
        // A foreign family or unusable name gives -1, which is below first, so the range test
        // rejects it before it can index the bitset.
        if (number < first || number > last || seen[size_t(number)]) continue;
        seen.set(size_t(number));
        FontTableEntry& entry = table.entries[number + 1];
        std::memcpy(entry.faceName, face->faceName.c_str(), face->faceName.size() + 1);
        entry.cellHeight = face->cellHeight;
        entry.cellWidth = face->cellWidth;
        entry.localId = number + 1;
        entry.face = &*face;
        ++found;
    }
    return found;
}

}  // namespace

int LoadFontFiles(const std::string& programDir, LoadedFonts& fonts)
{
    const int failed = LoadFileRange(programDir, 1, kStepFontFileCount, fonts);
    if (failed) UnloadFontFiles(fonts);
    return failed;
}

// Table entries filled from these faces still point at them afterwards, so the caller must reset
// the table as well.
void UnloadFontFiles(LoadedFonts& fonts) { fonts.faces.clear(); }

int LookUpFaces(LoadedFonts& fonts, FontTable& table)
{
    return LookUpRange(fonts, table, 0, kStepFontFileCount - 1) == kStepFontFileCount ? 1 : 0;
}

int LoadDeviceFontFiles(const std::string& programDir, LoadedFonts& fonts, FontTable& table)
{
    constexpr int kDeviceFiles = kFontFileCount - kStepFontFileCount;
    // Entry 61 is face "60", the first device face; a failed call empties the range, so this one
    // pointer stands for all 78.
    if (table.entries[kStepFontFileCount + 1].face) return 1;
    const size_t before = fonts.faces.size();
    if (LoadFileRange(programDir, kStepFontFileCount + 1, kFontFileCount, fonts) != 0) return 0;
    if (LookUpRange(fonts, table, kStepFontFileCount, kFontFileCount - 1) == kDeviceFiles) return 1;
    // Entries already filled may point at the faces dropped next.
    for (int id = kStepFontFileCount + 1; id < kFontTableSize; ++id) table.entries[id] = FontTableEntry{};
    fonts.faces.resize(before);
    return 0;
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
    // For 133 the sum is 139, equal to the table size, so the last group, entries 133 to 138,
    // still passes.
    if (fontNumber < 1 || (fontNumber - 1) % kFacesPerGroup != 0 || fontNumber + kFacesPerGroup > kFontTableSize)
        return 0;
    int loaded = 0;
    for (int id = fontNumber; id < fontNumber + kFacesPerGroup; ++id) {
        FontFace* face = table.entries[id].face;
        if (!face || !LoadFontGlyphs(*face)) {
            Trace("Schrift %d: Zeichen nicht lesbar", id - 1);
            // The other faces of the group are still read, so one call traces each unreadable
            // face.
            continue;
        }
        ++loaded;
    }
    return loaded == kFacesPerGroup ? 1 : 0;
}

int LoadAllGlyphs(FontTable& table)
{
    int groups = 0, loaded = 0;
    for (int first = 1; first < kFontTableSize; first += kFacesPerGroup) {
        // A missing device group is skipped, but a missing step group is counted and makes the
        // result 0.
        if (first > kStepFontFileCount && !table.entries[first].face) continue;
        ++groups;
        loaded += LoadGroupGlyphs(table, first);
    }
    return loaded == groups ? 1 : 0;
}

}  // namespace kvd
