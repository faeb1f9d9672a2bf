/*
 * Turns one row's draw records into as few drawing calls as their attributes allow. DrawRecords
 * walks the made columns from left to right, and each record either joins the last run or starts a
 * new one in the shared cell buffer. Full batches and the remainder are then drawn run by run, as
 * text or as DRCS. Joins compares exactly what StartRun stores, so an attribute added to one
 * belongs in the other too.
 */
#include "decoder/render/DrawRuns.h"

#include "decoder/render/DrcsRun.h"
#include "decoder/render/RenderState.h"

namespace kvd {

namespace {

int RecordSet(const ScreenCell& record) { return CellSet(record); }
bool RecordUnderlined(const ScreenCell& record) { return (record.w1 & kW1Underline) != 0; }
int RecordSize(const ScreenCell& record) { return CellSizeOf(record); }
int ColumnStep(int size) { return HasDoubleWidth(size) ? 2 : 1; }

bool Joins(const DrawRun& run, const ScreenCell& record, int column)
{
    const int set = RecordSet(record);
    const int selector = set + (RecordUnderlined(record) ? kUnderlinedFont : 0);
    if (run.fontSelector != selector || run.size != RecordSize(record)) return false;
    // Only the column directly after the run continues it: a double-width run from column 4 with 3
    // characters goes on at column 10.
    if (column != run.column + run.count * ColumnStep(run.size)) return false;
    // Colours need not match here, because each DRCS character takes its own pair from
    // drcsColours.
    if (set == SET_DRCS) return true;
    return run.foreground == CellForeground(record) && run.background == CellBackground(record);
}

void StartRun(DrawRun& run, const ScreenCell& record, int row, int column)
{
    const bool underlined = RecordUnderlined(record);
    run.foreground = uint8_t(CellForeground(record));
    run.background = uint8_t(CellBackground(record));
    // Set and underline share one number, so readers take the set modulo 60 and the underline from
    // values of 60 and up.
    run.fontSelector = uint8_t(RecordSet(record) + (underlined ? kUnderlinedFont : 0));
    run.size = uint8_t(RecordSize(record));
    run.drcsUnderline = underlined;
    run.row = uint8_t(row);
    run.column = uint8_t(column);
    run.x = CellX(column);
    run.y = CellY(row);
    run.count = 0;
}

// Two device colours that are the same make text unreadable; with the text colour adjustment on,
// the foreground is lightened then.
uint32_t AdjustedForeground(const DrawRun& run, uint32_t foreground, uint32_t background)
{
    if (!Render().textColourAdjustment || run.codes[0] == 0x20 || foreground != background) return foreground;
    // The mask keeps 24 bits: black becomes 0x404040, while white overflows to 0x40403F. Either
    // way the result differs from the background.
    return (foreground + 0x404040) & 0xFFFFFF;
}

void DrawTextRun(const DrawRun& run)
{
    RenderState& r = Render();
    const FontFace* face = GroupFace(run.fontSelector % kUnderlinedFont);
    if (!face) return;
    const int bank = run.fontSelector >= kUnderlinedFont ? BANK_UNDERLINED : BANK_NORMAL;
    const uint32_t background = r.rgb[run.background & 31];
    const uint32_t foreground = AdjustedForeground(run, r.rgb[run.foreground & 31], background);
    if (run.size == SIZE_NORMAL) {
        DrawChars(r.window, run.x, run.y, *face, bank, run.codes, run.count, foreground, background);
        return;
    }
    // Enlarged text is first drawn in normal size at the origin of the text surface, then
    // stretched into the window.
    DrawChars(r.text, 0, 0, *face, bank, run.codes, run.count, foreground, background);
    const int widthFactor = HasDoubleWidth(run.size) ? 2 : 1;
    const int heightFactor = HasDoubleHeight(run.size) ? 2 : 1;
    const PelRect from{0, 0, run.count * r.cellWidth, r.cellHeight};
    // Double height takes in a second row, so y moves by one cell: y 100 with cell height 20 gives
    // y 80 and height 40.
    const PelRect to{run.x, run.y - (heightFactor - 1) * r.cellHeight, from.width * widthFactor,
                     r.cellHeight * heightFactor};
    StretchCopy(r.window, to, r.text, from);
}

void DrawOneRun(const DrawRun& run, const DrawList& list)
{
    if (run.fontSelector % kUnderlinedFont == SET_DRCS)
        DrawDrcsRun(run, list);
    else
        DrawTextRun(run);
}

void DrawBatch(const DrawRun* runs, int count, const DrawList& list)
{
    for (int i = 0; i < count; ++i) DrawOneRun(runs[i], list);
}

}  // namespace

void DrawRecords(const DrawList& list)
{
    // The buffer has to hold 25 runs of 97 bytes, 2425 in all, and its former content is
    // overwritten.
    DrawRun* runs = reinterpret_cast<DrawRun*>(Render().resources.cellBuffer);
    int count = 0;
    for (int column = 0; column < kPageColumns; ++column) {
        if (!list.made[column]) continue;
        const ScreenCell& record = list.records[column];
        if (count == 0 || !Joins(runs[count - 1], record, column)) {
            // A 26th run forces out the 25 held ones, whose slots are then used again.
            if (count == kMaxRuns) {
                DrawBatch(runs, count, list);
                count = 0;
            }
            StartRun(runs[count++], record, list.row, column);
        }
        DrawRun& run = runs[count - 1];
        run.codes[run.count++] = uint8_t(CellCode(record));
    }
    DrawBatch(runs, count, list);
}

}  // namespace kvd
