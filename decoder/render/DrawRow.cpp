// The draw records of a row's damaged cells, made from the page model, which is only read here.
#include "decoder/Decoder.h"
#include "decoder/PageDamage.h"
#include "decoder/render/ColourResolution.h"
#include "decoder/render/CompositionTable.h"
#include "decoder/render/DrawRuns.h"
#include "decoder/render/DrawnCells.h"
#include "decoder/render/DrawnSize.h"
#include "decoder/render/PageRenderer.h"
#include "decoder/render/PrecomposedGlyphs.h"
#include "decoder/render/RenderState.h"

#include <algorithm>
#include <bitset>

namespace kvd {

namespace {

constexpr uint32_t kBlankRecord = 0x070800A0;  // space, dirty, background 8, foreground 7
constexpr int kDefaultColour = 8;

ScreenCell StartRecord(const ScreenCell& cell)
{
    ScreenCell record{kBlankRecord, 0};
    record.w1 = (record.w1 & ~(kW1Code | kW1Set | kW1Underline)) | (cell.w1 & (kW1Code | kW1Set | kW1Underline));
    record.w2 = cell.w2 & (kW2Row | kW2Column);
    return record;
}

void SetCharacter(ScreenCell& record, int code, int set)
{
    SetW1(record, kW1Code, uint32_t(code));
    SetW1(record, kW1Set, uint32_t(set));
}

// An accented letter comes from the precomposed faces; without a glyph it is a blank.
void Compose(ScreenCell& record, const ScreenCell& cell)
{
    const int mark = int(GetField(cell.w1, kW1Mark));
    if (!mark) return;
    int faceOffset = 0, code = 0;
    if (PrecomposedGlyphPlace(ComposedGlyph(CellCode(cell), mark), faceOffset, code))
        SetCharacter(record, code, faceOffset == kPrecomposedFirstFace ? SET_PRECOMPOSED_1 : SET_PRECOMPOSED_2);
    else
        SetCharacter(record, 0x20, SET_PRIMARY);
}

void SetColours(ScreenCell& record, int foreground, int background)
{
    SetW1(record, kW1Foreground, uint32_t(foreground));
    SetW1(record, kW1Background, uint32_t(background));
}

bool EnlargedSpace(const ScreenCell& cell)
{
    return !CellCovered(cell) && CellCode(cell) == 0x20 && CellSizeOf(cell) != SIZE_NORMAL;
}

// A covered cell under or beside an enlarged space fills with the row colour.
bool FillsWithRowColour(int row, int column)
{
    const DecoderScreen& s = Screen();
    if (row > 0 && EnlargedSpace(s.cells[row - 1][column]) &&
        CellBackground(s.cells[row - 1][column]) == kDefaultColour)
        return true;
    return column > 0 && EnlargedSpace(s.cells[row][column - 1]);
}

bool MakeCoveredRecord(int row, int column, ScreenCell& record)
{
    if (!FillsWithRowColour(row, column)) return false;
    const ScreenCell& cell = Screen().cells[row][column];
    SetW1(record, kW1Code, 0x20);
    SetColours(record, CellForeground(cell), Screen().rowColour[row]);
    return true;
}

void MakeCharacterRecord(int row, int column, DrawList& list)
{
    ScreenCell& record = list.records[column];
    const ScreenCell& cell = Screen().cells[row][column];
    Compose(record, cell);
    const ResolvedColours colours = ResolveColours(cell, Screen().rowColour[row], Render().reveal);
    SetColours(record, colours.foreground, colours.background);
    SetW2(record, kW2Size, uint32_t(DrawnSize(CellSizeOf(cell), EdgeCode(row, column))));
    if (IsMultiColourDrcs(cell) && !colours.drcs) SetCharacter(record, 0x20, SET_PRIMARY);
    const bool fourColours = DrcsOf(CellCode(cell)).depth == 2;
    list.drcsColours[column][0] = uint8_t(fourColours ? Screen().rowColour[row] : colours.foreground);
    list.drcsColours[column][1] = uint8_t(colours.background);
}

bool MakeRecord(int row, int column, DrawList& list)
{
    const ScreenCell& cell = Screen().cells[row][column];
    ScreenCell& record = list.records[column];
    if (CellSet(cell) == SET_DRCS && CellCode(cell) == 0x20) SetW1(record, kW1Set, SET_PRIMARY);
    if (CellCovered(cell)) return MakeCoveredRecord(row, column, record);
    MakeCharacterRecord(row, column, list);
    return true;
}

// Basic display: every cell as its bare character.
void MakeBasicRecord(int row, int column, DrawList& list)
{
    Compose(list.records[column], Screen().cells[row][column]);
    list.drcsColours[column][0] = 7;
    list.drcsColours[column][1] = kDefaultColour;
}

bool DrawCells(int row, const std::bitset<kPageColumns>& cells)
{
    const DecoderScreen& s = Screen();
    if (row < 0 || row > s.lastRow) return false;
    DrawList list;
    list.row = row;
    bool any = false;
    for (int column = 0; column <= s.lastColumn; ++column) {
        list.records[column] = StartRecord(s.cells[row][column]);
        if (Render().basicDisplay) {
            MakeBasicRecord(row, column, list);
            list.made[column] = true;
        } else if (cells[size_t(column)]) {
            list.made[column] = MakeRecord(row, column, list);
        }
        any |= list.made[column];
    }
    if (!any) return false;
    HideCursor();
    DrawRecords(list);
    NoteDrawnCells(row, list.made);
    return true;
}

using RowCells = std::bitset<kPageColumns>[kPageRows];

bool Enlarged(int row, int column)
{
    const ScreenCell& cell = Screen().cells[row][column];
    return !CellCovered(cell) && CellSizeOf(cell) != SIZE_NORMAL;
}

// The enlarged characters a damaged covered cell's fill painted over: those beside, above and
// above beside it, one of which covers it.
void FindOverpaintedCharacters(const PageDamage& damage, RowCells& characters)
{
    const DecoderScreen& s = Screen();
    for (int row = 0; row <= s.lastRow && row < kPageRows; ++row) {
        if (!(damage.rows & (1u << row))) continue;
        for (int column = 0; column <= s.lastColumn; ++column) {
            if (!damage.cells[row][size_t(column)] || !CellCovered(s.cells[row][column])) continue;
            if (!FillsWithRowColour(row, column)) continue;
            for (int above = row > 0 ? row - 1 : row; above <= row; ++above)
                for (int left = column > 0 ? column - 1 : column; left <= column; ++left)
                    if (Enlarged(above, left)) characters[above].set(size_t(left));
        }
    }
}

bool ReadyToDraw()
{
    const RenderState& r = Render();
    return r.fontBase != 0 && r.window.width > 0 && r.resources.cellBuffer && GroupFace(SET_PRIMARY);
}

}  // namespace

void DrawDamage()
{
    if (!ReadyToDraw()) return;  // kept until a layout gives the page a surface
    ForgetCellsOfRedefinedDrcs();
    const PageDamage damage = TakeDamage();
    bool drawn = false;
    for (int row = 0; row < kPageRows; ++row)
        if (damage.rows & (1u << row)) drawn |= DrawCells(row, damage.cells[row]);
    // A full redraw draws the enlarged characters after the fills of the cells they cover, so
    // the characters show; drawn again here, they show in the window too.
    RowCells characters;
    if (!Render().basicDisplay) FindOverpaintedCharacters(damage, characters);
    for (int row = 0; row < kPageRows; ++row)
        if (characters[row].any()) drawn |= DrawCells(row, characters[row]);
    if (drawn) SurfaceChanged();
}

void DrawRow(int row)
{
    if (!ReadyToDraw()) return;
    DamageRow(row);
    DrawDamage();
}

// Covered cells are left to the characters that cover them, as when every size is applied anew.
void RedrawRows(int first, int last)
{
    if (!ReadyToDraw()) return;
    DrawDamage();  // what is owed first, as the covered cells that fill with the row colour
    bool drawn = false;
    for (int row = std::max(first, 0); row <= std::min(last, LastRow()); ++row) {
        std::bitset<kPageColumns> uncovered;
        for (int column = 0; column <= LastColumn(); ++column)
            uncovered[size_t(column)] = !CellCovered(CellAt(row, column));
        drawn |= DrawCells(row, uncovered);
    }
    if (drawn) SurfaceChanged();
}

// A full redraw would draw every uncovered cell again; those the surface holds already look so.
void DrawPageForPicture()
{
    if (ReadyToDraw()) {
        DrawDamage();
        bool drawn = false;
        for (int row = 0; row <= LastRow(); ++row) drawn |= DrawCells(row, UndrawnCells(row));
        if (drawn) SurfaceChanged();
    }
    HideCursor();
}

}  // namespace kvd
