/*
 * Draws a run of redefinable characters by building them side by side in the bitmap buffer as
 * colour indices and copying the finished strip to the window. The scaling tables are brought up
 * to the current cell size before the first character is stretched. Characters are added until the
 * run ends or one no longer fits, and just those are copied.
 */
#include "decoder/render/DrcsRun.h"

#include <cstring>

#include "decoder/render/RenderState.h"

namespace kvd {

namespace {

// A character the page never defined shows as a blank cell: whatever the window held there
// before must not stay.
void BlankCharacter(uint8_t background, int x, int width, int height)
{
    // Rows of the buffer lie kDrcsBufferWidth bytes apart, however narrow the character is.
    uint8_t* row = Render().resources.bitmapBuffer + x;
    for (int y = 0; y < height; ++y, row += kDrcsBufferWidth) std::memset(row, background, size_t(width));
}

// One character into the bitmap buffer at x; false when it does not fit the buffer, which
// ends the run.
bool StretchCharacter(const DrawRun& run, int index, const DrawList& list, int x)
{
    RenderState& r = Render();
    const RastelLibrary& rastel = *r.resources.rastel;
    const DrcsCharacter& character = DrcsOf(run.codes[index]);
    const int widthFactor = HasDoubleWidth(run.size) ? 2 : 1;
    const int heightFactor = HasDoubleHeight(run.size) ? 2 : 1;
    if (x + r.cellWidth * widthFactor > kDrcsBufferWidth || r.cellHeight * heightFactor > kDrcsBufferHeight)
        return false;
    // Colours are stored by page column, not by place in the run: character 2 of a double-width
    // run at column 10 uses entry 14.
    const uint8_t* colours = list.drcsColours[run.column + index * widthFactor];
    if (character.depth != 1 && character.depth != 2 && character.depth != 4) {
        BlankCharacter(colours[1], x, r.cellWidth * widthFactor, r.cellHeight * heightFactor);
        return true;
    }
    RastelWorkArea work{};
    RastelPixelArea pixels{};
    const uint8_t* planes = &character.planes[0][0];
    switch (character.depth) {
    case 1:
    case 2:
        (character.width == 6 ? rastel.Convert6To12 : rastel.Convert12To12)(&work, planes, character.rows,
                                                                            character.depth);
        // The two writers take the colour pair in opposite order, and only the mono writer
        // receives the underline.
        if (character.depth == 1)
            rastel.WriteMonoBitmap(&work, character.rows, &pixels, colours[0], colours[1], run.drcsUnderline);
        else
            rastel.Write4ColBitmap(&work, character.rows, &pixels, colours[1], colours[0]);
        break;
    case 4:
        // Depth 4 gets no colour pair, and its planes go through the 6-column conversion whatever
        // the stored width.
        rastel.Convert6To12(&work, planes, character.rows, 4);
        rastel.Write16ColBitmap(&work, character.rows, &pixels);
        break;
    }
    // The scratch row is shared by all calls, so two characters must not be stretched at the same
    // time.
    static uint8_t scratch[kDrcsBufferWidth];
    // 6 and 12 rows both fill a 12-row pattern; other counts use the 10-row table.
    const bool twelveRows = character.rows == 6 || character.rows == 12;
    rastel.StretchBitmap(scratch, r.resources.bitmapBuffer + x, &pixels, twelveRows ? 12 : 10, r.scaling.columnWidths,
                         twelveRows ? r.scaling.rowHeights12 : r.scaling.rowHeights10, heightFactor, widthFactor,
                         kDrcsBufferWidth);
    return true;
}

// A single absent entry point turns off DRCS drawing altogether, so StretchCharacter can call them
// without further tests.
bool RastelReady(const RastelLibrary* l)
{
    return l && l->Convert6To12 && l->Convert12To12 && l->WriteMonoBitmap && l->Write4ColBitmap &&
           l->Write16ColBitmap && l->StretchBitmap && l->DefDCLUT;
}

void UpdateScaling()
{
    RenderState& r = Render();
    // The tables depend on the cell size alone and are kept from run to run until it changes.
    if (r.scaling.cellWidth != r.cellWidth || r.scaling.cellHeight != r.cellHeight)
        r.scaling = MakeDrcsScaling(r.cellWidth, r.cellHeight);
}

}  // namespace

void DrawDrcsRun(const DrawRun& run, const DrawList& list)
{
    RenderState& r = Render();
    if (!RastelReady(r.resources.rastel) || !r.resources.bitmapBuffer) return;
    UpdateScaling();
    const int width = r.cellWidth * (HasDoubleWidth(run.size) ? 2 : 1);
    const int height = r.cellHeight * (HasDoubleHeight(run.size) ? 2 : 1);
    // Counts the characters that fitted and places the next one: with a width of 24 they start at
    // 0, 24 and 48.
    int drawn = 0;
    while (drawn < run.count && StretchCharacter(run, drawn, list, drawn * width)) ++drawn;
    // The extra height shifts y just as for enlarged text, so both kinds of run line up.
    BlitIndexed(r.window, run.x, run.y - (height - r.cellHeight), r.resources.bitmapBuffer, kDrcsBufferWidth,
                drawn * width, height, r.rgb);
}

}  // namespace kvd
