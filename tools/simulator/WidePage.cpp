// Page 5: the 80-column format with a table that needs the width.
#include "tools/simulator/PageParts.h"
#include "tools/simulator/ServicePages.h"

namespace kvd {

namespace {

// The first string is the heading and the rest are entries. WidePage draws one string per screen
// row from row 7, so these seven fill rows 7 to 13; more than nine strings would run into the text
// at row 16.
const char* const kTableRows[] = {
    "Nr.  Angebot                 Seite  Inhalt",
    "  1  Farben und Farbtafeln   *1#    acht Farben, zwei neu definierte Farbtafeln",
    "  2  Mosaikgrafik            *2#    Blockgrafik mit seriellen Mosaikfarben",
    "  3  Zeichensätze und DRCS   *3#    G0 bis G3, Umlaute, Logo aus DRCS-Zeichen",
    "  4  Attribute               *4#    Größen, Blinken, Unterstreichen, Verdecken",
    "  5  80 Zeichen je Zeile     *5#    diese Seite",
    "  9  Abmelden                *9#    beendet die Verbindung",
};

}  // namespace

std::string WidePage()
{
    CeptPage page = PageStart(true, "   5", 80);
    PageTitle(page, true, 2, 2, Colour::Yellow, "80 Zeichen je Zeile");
    page.At(5, 0).Fg(Colour::Cyan);
    // Each pass writes ten characters, nine digits and then the tens digit, so eight passes fill
    // the 80 columns. With tens = 3 the closing 3 lands in column 29, counted from 0; the last
    // pass ends in column 79.
    for (int tens = 1; tens <= 8; ++tens) page.Text("123456789").Text(std::to_string(tens % 10));
    int row = 7;
    for (const char* text : kTableRows) {
        page.At(row, 0).Fg(row == 7 ? Colour::Yellow : Colour::White).Text(text);
        ++row;
    }
    page.At(16, 0).Text("Im Format mit 80 Spalten passen Tabellen wie diese in eine Zeile.");
    page.At(17, 0).Text("Die Seite bleibt 24 Zeilen hoch; die nächste schaltet auf 40 Spalten zurück.");
    PageServiceRow(page, "Zurück zur Übersicht mit *0#");
    page.At(kServiceRow, 78).Text("5a");  // the end of the wide row
    return page.PageEnd().Bytes();
}

}  // namespace kvd
