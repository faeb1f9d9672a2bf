#include "tools/simulator/ServicePages.h"

#include "tools/simulator/PageParts.h"

#include <algorithm>

namespace kvd {

namespace {

const ServicePage kPages[] = {
    {0, "Übersicht", OverviewPage},         {1, "Farben und Farbtafeln", ColourPage},
    {2, "Mosaikgrafik", MosaicPage},        {3, "Zeichensätze und DRCS", CharsetPage},
    {4, "Attribute", AttributePage},        {5, "80 Zeichen je Zeile", WidePage},
    {6, "Dateien laden", DownloadMenuPage},
};

// Reached by its number only: the overview does not list it, and paging past
// the last page does not lead to it.
const ServicePage kProviderPage = {kProviderPageNumber, "Anbieter mit Kennwort", ProviderPage};

// A page that only says something and then ends the connection.
std::string FarewellPage(std::string_view title, std::string_view line1, std::string_view line2)
{
    CeptPage page = PageStart(true, "");
    PageTitle(page, true, 8, 4, Colour::Yellow, title);
    page.At(12, 4).Text(line1);
    page.At(13, 4).Text(line2);
    return page.PageEnd().Bytes();
}

}  // namespace

std::span<const ServicePage> ServicePages() { return kPages; }

const ServicePage* FindServicePage(int number)
{
    if (number == kProviderPageNumber) return &kProviderPage;
    auto page = std::find_if(std::begin(kPages), std::end(kPages),
                             [number](const ServicePage& p) { return p.number == number; });
    return page == std::end(kPages) ? nullptr : page;
}

// The terminal's login script looks for "L200" at the right end of the header and for the cursor at
// the start of the service row once the login is through.
std::string OverviewPage()
{
    CeptPage page = PageStart(true, "L200");
    PageTitle(page, true, 2, 2, Colour::Yellow, "Übersicht");
    int row = 6;
    for (const ServicePage& entry : ServicePages().subspan(1)) {
        page.At(row, 3).Fg(Colour::Yellow).Text(std::to_string(entry.number));
        page.At(row, 7).Text(entry.title);
        row += 2;
    }
    page.At(row, 3).Fg(Colour::Yellow).Text(std::to_string(kLogoutNumber));
    page.At(row, 7).Text("Abmelden");
    PageServiceRow(page, "Seite wählen: *Nummer#", "0a");
    return page.At(kServiceRow, 0).CursorOn().PageEnd().Bytes();
}

// The provider's name heads the page, its page number ends the bottom row, and the cursor waits at
// the provider's own prompt.
std::string ProviderPage()
{
    CeptPage page = PageStart(true, "");
    page.At(0, 0).Text(" Meine Bank    ");
    PageTitle(page, true, 4, 2, Colour::Yellow, "Kontostand");
    page.At(kProviderPromptRow, 2).Text("Kennwort:");
    PageServiceRow(page, "Kennwort eingeben und #");
    page.At(kServiceRow, 38).Text("8a");
    return page.At(kProviderPromptRow, kProviderPromptColumn).CursorOn().PageEnd().Bytes();
}

std::string ProviderAnswerPage(bool accepted)
{
    CeptPage page = PageStart(true, "");
    page.At(0, 0).Text(" Meine Bank    ");
    page.At(8, 4).Text(accepted ? "Kontostand: 1.234,56 DM" : "Kennwort falsch");
    PageServiceRow(page, "Weiter mit #");
    page.At(kServiceRow, 38).Text("8b");
    return page.PageEnd().Bytes();
}

// Written in a service break on the bottom row, so the page above stays as it was.
std::string PageNotFoundNotice()
{
    CeptPage notice;
    notice.ServiceBreak(kServiceRow).Fg(Colour::Yellow).Text("Seite nicht vorhanden").CancelToEndOfRow();
    return notice.EndServiceBreak().PageEnd().Bytes();
}

std::string GoodbyePage()
{
    return FarewellPage("Auf Wiedersehen", "Vielen Dank für Ihren Besuch.", "Die Verbindung wird beendet.");
}

std::string RefusedPage()
{
    return FarewellPage("Anmeldung abgelehnt", "Die Anmeldedaten sind nicht gültig.", "Die Verbindung wird beendet.");
}

}  // namespace kvd
