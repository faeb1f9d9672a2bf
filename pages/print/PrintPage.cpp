/*
 * Prints the page or the clip region, either as a picture or as lines of text. Both ways share one
 * frame that opens the printer setup, picks the form, lets a builder fill the document, prints it
 * and closes the setup again. The builder places its content from the setup's margins and can
 * refuse, in which case nothing reaches the printer. Positions are in tenths of a millimetre and
 * count upwards from the bottom of the printable area.
 */
#include "pages/print/PrintPage.h"

#include "decoder/DecoderScreen.h"
#include "decoder/render/PageRenderer.h"
#include "decoder/render/ScreenText.h"
#include "pages/ClipRegion.h"
#include "pages/export/BitmapFiles.h"
#include "pages/print/PrinterSetup.h"

namespace kvd {

namespace {

// An unknown name falls back to the first form; null means there are no forms. The result points
// into setup and must not outlive it.
const PrintForm* FormNamed(const PrinterSetup& setup, const std::string& name)
{
    for (const PrintForm& f : setup.forms)
        if (f.name == name) return &f;
    return setup.forms.empty() ? nullptr : &setup.forms.front();
}

// The picture to print: the whole decoder window or the clip region's cells.
bool Capture(int flags, Bitmap24& bitmap)
{
    if (flags & PRINT_WHOLE_PAGE) return CaptureDecoderWindow(bitmap);
    return CaptureWindowBitmap(ClipCellRect(), bitmap) == 1;
}

// The text rectangle in cells: the whole page or the clip region's cells.
TextRect TextCells(int flags)
{
    if (flags & PRINT_WHOLE_PAGE) return {0, LastRow(), LastColumn(), 0};
    const ClipRegion& c = TheClipRegion();
    const ClipRect r = GetClipRect();
    // Clip coordinates count upwards but rows count downwards, so bottom gives the last row and
    // top the first: with LastRow() 23 and cells 10 high, bottom 0 gives row 23 and top 239 gives
    // row 0.
    return {r.left / c.cellWidth, LastRow() - r.bottom / c.cellHeight, r.right / c.cellWidth,
            LastRow() - r.top / c.cellHeight};
}

// Runs one printout on the selected queue and form; 0 printed, 1 not.
template <typename Build>
int Print(int* status, Build build)
{
    PrinterSetup setup;
    // This reason stands when no form is found or the builder refuses.
    int result = 1, why = PRINT_FAILED;
    const std::string formName = PrintOption("FORMULARNAME", "KEIN");
    if (OpenPrinterSetup(setup) && setup.selected >= 0) {
        PrintDocument document;
        // Declared here because the document only points to the picture, which must still exist
        // when PrintPage runs.
        Rgb24Picture picture;
        const PrintForm* form = FormNamed(setup, formName);
        if (form && build(*form, setup, document, picture)) {
            why = Plat().PrintPage(setup.queues[size_t(setup.selected)], *form, document);
            result = why == PRINT_OK ? 0 : 1;
        }
    } else {
        why = setup.status;
    }
    ClosePrinterSetup(setup);
    if (status) *status = result == 0 ? PRINT_OK : why;
    return result;
}

}  // namespace

bool PictureBox(const PrintForm& form, int leftMm, int topMm, int picWidth, int picHeight, bool keepAspect,
                PrintBox& box)
{
    const int left = leftMm * 10, top = topMm * 10;
    const int right = form.printableWidth - left;  // the right margin equals the left one
    const int height = form.printableHeight - top;
    if (right - left <= 0 || height <= 0 || picWidth <= 0 || picHeight <= 0) return false;
    // The product is formed in 64 bits so that it cannot overflow. A width of 1700 and a picture
    // of 480 by 240 give a depth of 850; with a height of 2570 the box then starts at 1720, its
    // top edge at the margin.
    const int depth = keepAspect ? int(int64_t(right - left) * picHeight / picWidth) : height;
    box = {left, height - depth, right - left, depth};
    return true;
}

bool TextStart(const PrintForm& form, int leftMm, int topMm, int& x, int& y)
{
    x = leftMm * 10;
    y = form.printableHeight - topMm * 10;
    return y > 0;
}

int PrintGraphic(int flags, int* status)
{
    return Print(status, [flags](const PrintForm& form, const PrinterSetup& setup, PrintDocument& document,
                                 Rgb24Picture& picture) {
        Bitmap24 bitmap;
        PrintBox box{};
        if (!Capture(flags, bitmap)) return false;
        picture = PictureOf(bitmap);
        if (!PictureBox(form, setup.leftMargin, setup.topMargin, picture.width, picture.height,
                        (flags & PRINT_KEEP_ASPECT) != 0, box))
            return false;
        document = {"KVD Seite", &picture, box.x, box.y, box.w, box.h, {}};
        return true;
    });
}

int PrintText(int flags, int* status)
{
    return Print(
        status, [flags](const PrintForm& form, const PrinterSetup& setup, PrintDocument& document, Rgb24Picture&) {
            // Has to come before TextCells, which divides by both cell sizes.
            if (!(flags & PRINT_WHOLE_PAGE) && (TheClipRegion().cellWidth == 0 || TheClipRegion().cellHeight == 0))
                return false;
            TextRect cells = TextCells(flags);
            const std::string text = ShownText(cells, 0);
            const int width = cells.lastColumn - cells.firstColumn + 1;
            int x = 0, y = 0;
            if (width <= 0 || !TextStart(form, setup.leftMargin, setup.topMargin, x, y)) return false;
            document = {"KVD Text", nullptr, x, y, 0, 0, {}};
            // The text was asked for without line ends, so it is cut by width alone: 960
            // characters at width 40 make 24 lines. A shorter remainder is dropped.
            for (size_t at = 0; at + size_t(width) <= text.size(); at += size_t(width))
                document.lines.push_back(text.substr(at, size_t(width)));
            return true;
        });
}

}  // namespace kvd
