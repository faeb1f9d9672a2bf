// kvd-fontgen: writes the font files of the program, or draws a sheet of them to look at.
//
//   kvd-fontgen FONT.ttf FONTDIR                 FONTDIR/FONT_01.FON .. FONT_138.FON
//   kvd-fontgen --sheet PROGRAMDIR OUT.png G...  the faces of groups G... as a picture
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "decoder/render/FontTable.h"
#include "decoder/render/PngFile.h"
#include "tools/fontgen/FontSheet.h"
#include "tools/fontgen/GroupFaces.h"
#include "tools/fontgen/LetterFaces.h"

namespace kvd {

namespace {

constexpr int kSheetZoom = 3;

int Fail(const std::string& message)
{
    std::fprintf(stderr, "kvd-fontgen: %s\n", message.c_str());
    return 1;
}

// Opens the font and tests every needed character before drawing, so a font that lacks one is
// refused before a file is written. The first file that cannot be saved ends the run, and the
// files written until then stay.
int WriteFonts(const std::string& fontPath, const std::string& fontDir)
{
    LetterRasterizer letters;
    std::string error;
    if (!letters.Open(fontPath, error)) return Fail(error);
    for (char32_t character : LetterCharacters())
        if (!letters.HasCharacter(character)) return Fail("the font lacks U+" + std::to_string(unsigned(character)));
    for (int group = 0; group < kFontGroups; ++group) {
        for (const FontFace& face : DrawGroupFaces(group, letters)) {
            // The face name must begin with a number, as std::stoi throws otherwise. File numbers
            // are one higher than face names: face "0" goes to file number 1, face "137" to 138.
            std::string path = fontDir + "/" + FontFileName(std::stoi(face.faceName) + 1);
            if (!SaveFontFile(path, face)) return Fail("cannot write " + path);
        }
    }
    return 0;
}

int WriteSheet(const std::string& programDir, const std::string& pngPath, const std::vector<int>& groups)
{
    LoadedFonts fonts;
    // The result is 0 on success, otherwise the number of the file that failed, which the message
    // turns back into its path.
    int failed = LoadFontFiles(programDir, fonts);
    if (failed) return Fail("cannot load " + FontFilePath(programDir, failed));
    FontTable table;
    // Both steps fill the same table, and the glyphs are loaded from it afterwards, so this order
    // has to stay.
    if (!LookUpFaces(fonts, table) || !LoadDeviceFontFiles(programDir, fonts, table))
        return Fail("not all faces found");
    if (!LoadAllGlyphs(table)) return Fail("glyphs not readable");
    RasterSurface sheet;
    if (!DrawFontSheet(table, groups, kSheetZoom, sheet)) return Fail("no such group");
    if (!WritePng(sheet, pngPath)) return Fail("cannot write " + pngPath);
    return 0;
}

}  // namespace

}  // namespace kvd

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    // Four arguments mean that at least one group follows the picture's path; the groups start at
    // args[3].
    if (args.size() >= 4 && args[0] == "--sheet") {
        std::vector<int> groups;
        for (size_t i = 3; i < args.size(); ++i) groups.push_back(std::atoi(args[i].c_str()));
        return kvd::WriteSheet(args[1], args[2], groups);
    }
    if (args.size() == 2) return kvd::WriteFonts(args[0], args[1]);
    std::fprintf(stderr, "usage: kvd-fontgen FONT.ttf FONTDIR | --sheet PROGRAMDIR OUT.png GROUP...\n");
    return 2;
}
