// Page 4: sizes, flashing, underline, polarity, concealed text and colours in parallel attributes.
#include "tools/simulator/PageParts.h"
#include "tools/simulator/ServicePages.h"

namespace kvd {

std::string AttributePage()
{
    CeptPage page = PageStart(true, "   4");
    // Every cursor addressing ends the parallel attributes, so each line starts from normal text.
    page.At(3, 2).Fg(Colour::Cyan).Size(CharSize::DoubleSize).Text("Attribute");
    page.At(5, 2).Text("Normale Größe");
    page.At(7, 2).Fg(Colour::Yellow).Size(CharSize::DoubleHeight).Text("Doppelte Höhe");
    page.At(9, 2).Fg(Colour::Green).Size(CharSize::DoubleWidth).Text("Doppelt breit");
    page.At(11, 2).Flash().Text("Blinkende Schrift").Steady().Text(" und ruhige");
    page.At(13, 2).Underline(true).Text("Unterstrichen").Underline(false).Text(" und nicht");
    page.At(15, 2).Inverted(true).Text("Invertierte Darstellung").Inverted(false);
    page.At(17, 2).Text("Verdeckt: ").Conceal().Text("Geheimnis");
    page.At(19, 2).Text("Vordergrund und ").Bg(Colour::Red).Fg(Colour::Yellow).Text("Hintergrund");
    page.At(21, 2).Fg(Colour::Magenta).Text("Parallele Attribute ohne eigene Stelle");
    PageServiceRow(page, "Zurück zur Übersicht mit *0#", "4a");
    return page.PageEnd().Bytes();
}

}  // namespace kvd
