// Page 6: the files the service hands out, one download page each.
#include "tools/simulator/PageParts.h"
#include "tools/simulator/ServiceDownloads.h"
#include "tools/simulator/ServicePages.h"

namespace kvd {

std::string DownloadMenuPage()
{
    CeptPage page = PageStart(true, "   6");
    PageTitle(page, true, 2, 2, Colour::Yellow, "Dateien laden");
    int row = 5;
    for (const DownloadPage& entry : DownloadPages()) {
        page.At(row, 3).Fg(Colour::Yellow).Text(std::to_string(entry.number));
        page.At(row, 7).Text(entry.title);
        row += 2;
    }
    PageServiceRow(page, "Datei wählen: *Nummer#", "6a");
    return page.PageEnd().Bytes();
}

}  // namespace kvd
