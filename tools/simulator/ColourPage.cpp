// Page 1: the eight colours on each other in serial attributes, and two colour tables defined by the page.
#include "tools/simulator/PageParts.h"
#include "tools/simulator/ServicePages.h"

namespace kvd {

namespace {

const char* const kColourNames[8] = {"Schwarz", "Rot", "Grün", "Gelb", "Blau", "Magenta", "Cyan", "Weiß"};

Colour ColourOf(int code) { return static_cast<Colour>(code); }

// Tables 2 and 3 (entries 16 to 31): a grey ramp and a run through the hues.
void DefineTables(CeptPage& page)
{
    page.DefineColours(16, {{0, 0, 0},
                            {2, 2, 2},
                            {4, 4, 4},
                            {6, 6, 6},
                            {8, 8, 8},
                            {10, 10, 10},
                            {12, 12, 12},
                            {15, 15, 15},
                            {15, 0, 0},
                            {15, 8, 0},
                            {15, 15, 0},
                            {0, 15, 0},
                            {0, 15, 15},
                            {0, 8, 15},
                            {0, 0, 15},
                            {8, 0, 15}});
}

// One row per background: the background code takes two positions, each sample one more for its colour.
void ColourGridRow(CeptPage& page, int row, int background)
{
    page.At(row, 1).Fg(ColourOf(background)).NewBackground();
    for (int foreground = 0; foreground < 8; ++foreground) page.Fg(ColourOf(foreground)).Text("Ab");
    page.BlackBackground().Fg(Colour::White).Text(kColourNames[background]);
}

void ColourBar(CeptPage& page, int row, int table)
{
    page.At(row, 1).ColourTable(table);
    for (int colour = 0; colour < 8; ++colour) page.MosaicFg(ColourOf(colour)).Repeat('\x7f', 3);
    page.ColourTable(0);
}

}  // namespace

std::string ColourPage()
{
    CeptPage page = PageStart(false, "   1");
    DefineTables(page);
    PageTitle(page, false, 2, 1, Colour::Yellow, "Farben");
    for (int background = 0; background < 8; ++background) ColourGridRow(page, 5 + background, background);
    page.At(14, 2).Text("Farbtafeln 2 und 3, von der Seite");
    page.At(15, 2).Text("neu definiert:");
    ColourBar(page, 17, 2);
    ColourBar(page, 18, 3);
    page.At(19, 2).Fg(Colour::Cyan).Text("Tafel 2: Grautöne, Tafel 3: Farbkreis");
    page.At(21, 2).Text("Serielle Attribute: jeder Farbwechsel");
    page.At(22, 2).Text("belegt eine Stelle.");
    PageServiceRow(page, "Zurück zur Übersicht mit *0#", "1a");
    return page.PageEnd().Bytes();
}

}  // namespace kvd
