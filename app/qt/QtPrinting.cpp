/*
 * Lists the CUPS print queues and their paper sizes, edits a queue's job settings in Qt's print
 * dialog and prints one page. The settings travel inside the queue as an opaque byte block:
 * listing creates it, the dialog rewrites it and printing reads it back. A chosen form supplies
 * the media name and the printable area, from which the page is drawn into a temporary PDF that
 * CUPS then takes as a job. Nothing is kept between calls, so each one looks its destination up
 * again by the queue's name.
 */
#include "app/qt/QtPrinting.h"

#include <cups/cups.h>
#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>
#include <algorithm>
#include <cstring>

namespace kvd {

namespace {

// The job properties block of this system: its length, a version, the queue
// it belongs to and the choices of the properties dialog.
struct JobProperties {
    uint32_t length = sizeof(JobProperties);
    uint32_t version = 1;
    char device[64] = {};
    int32_t copies = 1;
    int32_t duplex = 0;  // QPrinter::DuplexMode
    int32_t grey = 0;    // 1: print in shades of grey
    int32_t landscape = 0;
    int32_t reserved[2] = {};
};
// 4 + 4 + 64 + 4 * 4 + 8 = 96: the members leave no padding, so the struct can be copied to and
// from raw bytes as it stands.
static_assert(sizeof(JobProperties) == 96, "the block's layout is kept in PRINTER.DEF");

JobProperties Decode(const std::vector<uint8_t>& block)
{
    // A block of any other size, an empty one included, is ignored and yields the defaults: one
    // copy, no duplex, colour, portrait.
    JobProperties p;
    if (block.size() == sizeof p) std::memcpy(&p, block.data(), sizeof p);
    return p;
}

std::vector<uint8_t> Encode(const JobProperties& p)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(&p);
    return std::vector<uint8_t>(bytes, bytes + sizeof p);
}

int StatusOf(ipp_status_t error)
{
    switch (error) {
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE: return PRINT_SPOOLER_DOWN;
    case IPP_STATUS_ERROR_FORBIDDEN:
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
    case IPP_STATUS_ERROR_NOT_AUTHENTICATED:
    case IPP_STATUS_ERROR_CUPS_AUTHENTICATION_CANCELED: return PRINT_ACCESS_DENIED;
    case IPP_STATUS_ERROR_INTERNAL: return errno == ENOMEM ? PRINT_NO_MEMORY : PRINT_FAILED;
    default: return PRINT_FAILED;
    }
}

std::string Option(const cups_dest_t& d, const char* name, const std::string& fallback)
{
    // An option that is present but empty counts as missing.
    const char* value = cupsGetOption(name, d.num_options, d.options);
    return value && *value ? value : fallback;
}

// The name users know a size by: CUPS' own words when it has them, else the
// standard paper name of its dimensions, else the media name itself.
std::string FormName(cups_dest_t* dest, cups_dinfo_t* info, cups_size_t& size)
{
    const char* local = cupsLocalizeDestMedia(CUPS_HTTP_DEFAULT, dest, info, CUPS_MEDIA_FLAGS_DEFAULT, &size);
    // When CUPS has no words for a size it can hand back the media name itself; that is treated as
    // no name, so that the standard paper name gets its chance.
    std::string name = local && *local && std::strcmp(local, size.media) != 0 ? local : "";
    if (name.empty()) {
        const QPageSize standard(QSizeF(size.width / 100.0, size.length / 100.0), QPageSize::Millimeter, QString(),
                                 QPageSize::FuzzyMatch);
        name = standard.id() != QPageSize::Custom ? standard.name().toStdString() : size.media;
    }
    if (name.size() > 31) name.resize(31);
    return name;
}

// The size the printer is set to. Where it names none, A4 where it offers that: the pages are
// printed in Germany; CUPS' own choice would be US Letter.
bool DefaultSize(cups_dest_t* dest, cups_dinfo_t* info, cups_size_t& size)
{
    const char* media = cupsGetOption("media", dest->num_options, dest->options);
    if (!media || !*media) {
        ipp_attribute_t* printerDefault = cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, "media");
        media = printerDefault ? ippGetString(printerDefault, 0, nullptr) : nullptr;
    }
    // The first name the printer really offers wins. A null or empty media is skipped, and CUPS'
    // own default is asked only when both names fail.
    for (const char* name : {media, "iso_a4_210x297mm"})
        if (name && *name &&
            cupsGetDestMediaByName(CUPS_HTTP_DEFAULT, dest, info, name, CUPS_MEDIA_FLAGS_DEFAULT, &size))
            return true;
    return cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, dest, info, CUPS_MEDIA_FLAGS_DEFAULT, &size);
}

// Paper sizes are rounded to whole millimetres, printable sizes are cut to tenths. US Letter,
// 21590 wide with margins of 635 on both sides, becomes 216 mm of paper and (21590 - 1270) / 10 =
// 2032 tenths of printable width.
PrintForm FormOf(cups_dest_t* dest, cups_dinfo_t* info, cups_size_t& size)
{
    // CUPS gives sizes in hundredths of a millimetre.
    return {FormName(dest, info, size),
            size.media,
            (size.width + 50) / 100,
            (size.length + 50) / 100,
            (size.width - size.left - size.right) / 10,
            (size.length - size.top - size.bottom) / 10};
}

// Where a point of the document (0.1 mm from the printable area's lower left
// corner, y up) lies on the PDF page (pels from the top left).
struct PageMapping {
    double pelsPerUnit;
    double left, bottom;  // the printable area's lower left corner, in pels from the top left
    // At 600 dpi a unit of 0.1 mm is about 2.36 pels, so a point 100 units up lies about 236 pels
    // above bottom.
    QPointF operator()(double x, double y) const { return {left + x * pelsPerUnit, bottom - y * pelsPerUnit}; }
};

void DrawDocument(QPainter& painter, const PageMapping& map, const PrintDocument& document)
{
    if (const Rgb24Picture* pic = document.picture; pic && pic->width > 0 && pic->height > 0) {
        // The image borrows the picture's bytes, which must stay alive until it is drawn. The row
        // length is passed because QImage otherwise expects rows padded to four bytes: a row 5
        // pixels wide takes 15 bytes here, not 16.
        const QImage image(pic->rgb.data(), pic->width, pic->height, pic->width * 3, QImage::Format_RGB888);
        // With y pointing up, the top left corner of the target is at y + h and the bottom right
        // one at y.
        painter.drawImage(QRectF(map(document.x, document.y + document.h), map(document.x + document.w, document.y)),
                          image);
    }
    if (document.lines.empty()) return;
    QFont font("Monospace");
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSize(10);
    painter.setFont(font);
    // Measured against the PDF device, so the height is in its pels and not the screen's. 6 units
    // add 0.6 mm between lines.
    const double step = QFontMetricsF(font, painter.device()).height() + 6 * map.pelsPerUnit;
    // The first line's baseline is at the document's y, the lower edge of the picture; further
    // lines run down from there.
    QPointF at = map(document.x, document.y);
    for (const std::string& line : document.lines) {
        painter.drawText(at, QString::fromLatin1(line.data(), int(line.size())));
        at.ry() += step;
    }
}

bool RenderPdf(const QString& path, const PrintForm& form, double leftMm, double bottomMm,
               const PrintDocument& document)
{
    QPdfWriter writer(path);
    writer.setResolution(600);
    writer.setPageSize(QPageSize(QSizeF(form.widthMm, form.heightMm), QPageSize::Millimeter));
    // Without margins the painter's origin is the corner of the paper, as PageMapping expects; the
    // unprintable border enters through leftMm and bottomMm instead.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setTitle(QString::fromStdString(document.title));
    QPainter painter;
    if (!painter.begin(&writer)) return false;
    const double perMm = writer.resolution() / 25.4;
    DrawDocument(painter, {perMm / 10, leftMm * perMm, (form.heightMm - bottomMm) * perMm}, document);
    return painter.end();
}

}  // namespace

int CupsListQueues(std::vector<PrintQueue>& queues)
{
    queues.clear();
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    // Read at once, before a later CUPS call can replace it.
    const ipp_status_t error = cupsLastError();
    for (int i = 0; i < count; ++i) {
        const cups_dest_t& d = dests[i];
        // An instance is a saved set of options for a queue that is listed under its plain name as
        // well.
        if (d.instance) continue;
        JobProperties p;
        // One byte less than the field is copied, so the zero from the initialiser still ends a
        // name cut to 63 bytes.
        std::strncpy(p.device, d.name, sizeof p.device - 1);
        queues.push_back({d.name, Option(d, "printer-info", d.name),
                          "CUPS." + Option(d, "printer-make-and-model", d.name), d.name, Encode(p)});
    }
    cupsFreeDests(count, dests);
    if (!queues.empty()) return PRINT_OK;
    return error > IPP_STATUS_OK_EVENTS_COMPLETE ? StatusOf(error) : PRINT_NO_QUEUE;
}

int CupsListForms(const PrintQueue& queue, std::vector<PrintForm>& forms)
{
    forms.clear();
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.name.c_str(), nullptr);
    if (!dest) return PRINT_NO_CONTEXT;
    cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest);
    if (info) {
        // The printer's own default size comes first: it is the form chosen when none was before.
        cups_size_t size{};
        if (DefaultSize(dest, info, size)) forms.push_back(FormOf(dest, info, size));
        const int count = cupsGetDestMediaCount(CUPS_HTTP_DEFAULT, dest, info, CUPS_MEDIA_FLAGS_DEFAULT);
        for (int i = 0; i < count; ++i) {
            if (!cupsGetDestMediaByIndex(CUPS_HTTP_DEFAULT, dest, info, i, CUPS_MEDIA_FLAGS_DEFAULT, &size)) continue;
            // A size offered with and without borders is one form to the user.
            const PrintForm form = FormOf(dest, info, size);
            // The default size put in first turns up again in this loop and is dropped here by its
            // name.
            if (std::none_of(forms.begin(), forms.end(), [&](const PrintForm& f) { return f.name == form.name; }))
                forms.push_back(form);
        }
        cupsFreeDestInfo(info);
    }
    cupsFreeDests(1, dest);
    return info && !forms.empty() ? PRINT_OK : PRINT_NO_CONTEXT;
}

bool CupsEditJobProperties(PrintQueue& queue)
{
    JobProperties p = Decode(queue.jobProperties);
    QPrinter printer(QPrinterInfo::printerInfo(QString::fromStdString(queue.name)));
    printer.setCopyCount(p.copies);
    printer.setDuplex(QPrinter::DuplexMode(p.duplex));
    printer.setColorMode(p.grey ? QPrinter::GrayScale : QPrinter::Color);
    printer.setPageOrientation(p.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPrintDialog dialog(&printer);
    dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize);
    // On cancel the queue's block stays as it was.
    if (dialog.exec() != QDialog::Accepted) return false;
    p.copies = printer.copyCount();
    p.duplex = printer.duplex();
    p.grey = printer.colorMode() == QPrinter::GrayScale;
    p.landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
    // Fields the dialog does not touch, such as device, go back unchanged from the decoded block.
    queue.jobProperties = Encode(p);
    return true;
}

int CupsPrintPage(const PrintQueue& queue, const PrintForm& form, const PrintDocument& document)
{
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.name.c_str(), nullptr);
    if (!dest) return cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE ? StatusOf(cupsLastError()) : PRINT_NO_QUEUE;
    // The lookup only proves that the queue exists; the job is sent by name.
    cupsFreeDests(1, dest);
    // The file is removed when pdf goes out of scope, on the early returns too.
    QTemporaryFile pdf(QDir::tempPath() + "/kvd-druck-XXXXXX.pdf");
    if (!pdf.open()) return PRINT_NO_MEMORY;
    // The unprintable width is split evenly between both sides: 210 mm of paper with 2000 tenths
    // printable gives (2100 - 2000) / 20 = 5 mm.
    const double hardLeft = (form.widthMm * 10 - form.printableWidth) / 20.0;
    const double hardBottom = (form.heightMm * 10 - form.printableHeight) / 20.0;
    if (!RenderPdf(pdf.fileName(), form, hardLeft, hardBottom, document)) return PRINT_FAILED;
    const JobProperties p = Decode(queue.jobProperties);
    cups_option_t* options = nullptr;
    int count = 0;
    // cupsAddOption may move the array and returns its new count, so both are carried from call to
    // call.
    count = cupsAddOption("media", form.media.c_str(), count, &options);
    count = cupsAddOption("copies", std::to_string(p.copies > 0 ? p.copies : 1).c_str(), count, &options);
    // Other duplex modes send no "sides" option, which leaves the choice to the queue.
    if (p.duplex == QPrinter::DuplexLongSide) count = cupsAddOption("sides", "two-sided-long-edge", count, &options);
    if (p.duplex == QPrinter::DuplexShortSide) count = cupsAddOption("sides", "two-sided-short-edge", count, &options);
    if (p.grey) count = cupsAddOption("print-color-mode", "monochrome", count, &options);
    // The page is laid out already; the printer must not fit it again.
    count = cupsAddOption("fit-to-page", "false", count, &options);
    // The result is the job's number, and 0 means failure.
    const int job = cupsPrintFile2(CUPS_HTTP_DEFAULT, queue.name.c_str(), pdf.fileName().toLocal8Bit().constData(),
                                   document.title.c_str(), count, options);
    cupsFreeOptions(count, options);
    return job > 0 ? PRINT_OK : StatusOf(cupsLastError());
}

}  // namespace kvd
