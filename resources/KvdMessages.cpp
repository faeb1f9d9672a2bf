// KVD's message table. Numbers below 2000 are file dialog titles and buttons,
// status line texts and message box texts; 2000 + item id is the status line
// help of the menu item under the pointer; 2230 and up are message box texts.
// Trailing blanks and spellings are the program's own and stay as they are.
#include "resources/MessageTable.h"

namespace kvd {

namespace {

// Holds the German texts the program shows as one constant table of number, text and, on a few
// rows, a style; KvdMessages() is how other files reach it. Menu help rows are numbered command id
// + 1000: CMD_DIAL, 1010, has its text at 2010, so renumbering a command means moving its row too.
// By that rule the dialing submenu, 1300 + index, falls on 2300 and up, where no row stands before
// 2400. Numbers are unique and ascend, which a new row should keep. Rows without a style take the
// field's default; 90 and 105 set kMessageStyleError. Split literals join without a separator, so
// each piece carries its own blank or \n.
const MessageEntry kKvdMessages[] = {
    // File dialog titles and button texts.
    {5, "Protokoll darstellen..."},
    {10, "Laden"},
    {15, "Protokoll aufzeichnen..."},
    {20, "Erstellen"},
    {25, "Makro aufzeichnen..."},
    {26, "Seitenverzeichniseintrag verknüpfen"},
    {30, "Speichern"},
    {35, "Dekoderseite laden..."},
    {40, "Dekoderseite speichern..."},
    {45, "Datei einfügen..."},
    {50, "Einfügen"},
    {55, "Aufzeichnen"},
    {56, "Verknüpfen"},
    {57, "Löschen"},
    {58, "Datei löschen..."},
    {60, "Makro ausführen..."},
    {65, "Ausführen"},

    // Status line texts.
    {70, "Protokoll wird aufgezeichnet."},
    {75, "Drücken Sie F1 für Hilfe."},
    // The inactivity time-out's two texts; nothing shows them yet.
    {80, "Datex-J Timeout erreicht. Seitenwiederholung..."},
    {85, "Datex-J Timeout erreicht. Trennung..."},

    {90, "Es existieren noch keine Decoderbilder.", kMessageStyleError},

    // Printing.
    {96,
     "Der CUPS Druckerspooler steht nicht zur Verfügung. Bitte kontrollieren Sie Ihre "
     "System-Spoolereinstellungen."},
    {97,
     "Zuwenig Arbeitsspeicher um ein korrektes Druckerhandling zu ermöglichen. Bitte "
     "schließen Sie nicht mehr benötigte Applikationen."},
    {98,
     "Der Zugriff auf System-Druckerresourcen wird von CUPS verweigert. Bitte kontrollieren "
     "Sie Ihre (Netzwerk) Einstellungen."},
    {99,
     "Unerwarteter Fehlercode vom System-Spooler/Druckertreiber. Kontrollieren Sie Ihre "
     "Drucker/Spoolereinstellungen oder wählen Sie einen anderen (kompatiblen) "
     "Druckertreiber."},
    {100, "Sie haben noch keinen Druckertreiber in Ihrem CUPS System installiert."},
    {101,
     "Der Druckertreiber lieferte keinen gültigen Gerätehandle. Kontrollieren Sie Ihre "
     "System-Druckereinstellung."},
    {102, "Bitte wählen Sie ein gültiges Druckformat (z.B. A4)."},

    {105,
     "Zuwenig Hauptspeicher für die Diashow. Bitte schließen Sie nicht mehr benötigte "
     "Applikationen.",
     kMessageStyleError},
    {107, "Protokollaufzeichnung wurde beendet."},
    {108, "Protokoll wurde angehalten."},

    // Page directory.
    {110, "Der Seitenname ist unvollständig."},
    {111, "Zeichen oder Buchstaben sind in einer Seitennummer nicht erlaubt."},
    {112, "Sie haben nicht genug Arbeitsspeicher (RAM) um diesen Eintrag zu speichern."},
    {113,
     "Ihre Seitenverzeichniseinträge können nicht ausgelesen werden. Zu wenig "
     "Arbeitsspeicher."},
    {114, "Das Seitenverzeichnis (SEITEN.DAT) kann nicht gelesen werden."},
    {115, "Abspeichern der Seitenverzeichniseinträge war nicht erfolgreich."},
    {116, "Zu wenig Arbeitsspeicher um das Seitenverzeichnis einzulesen."},
    {117,
     "Es sind keine Seiteneinträge vorhanden. Bitte übernehmen Sie zuerst mindestens eine "
     "Seite (STRG+S)."},

    // Export.
    {118, "OS/2 2.x Bitmap speichern..."},
    {119, "ASCII Text speichern..."},
    {120,
     "Zu wenig Arbeitsspeicher um diese Bitmap zu speichern. Versuchen Sie es mit einem "
     "kleineren Kvd-Bild."},
    {121, "Das Bitmapfile konnte nicht gespeichert werden."},
    {122, "Microsoft Windows(R) 3.x Bitmap speichern..."},

    {123, "Das Seitenverzeichnis kann nicht gelesen werden. Verknüpfen dadurch unmöglich."},
    {124,
     "Der von Ihnen gewünschte Seitenname existiert bereits. Bitte löschen Sie den alten "
     "Eintrag oder vergeben Sie einen neuen Namen."},

    // Macros.
    {125, "PNG-Bild speichern..."},
    {130, "Makroaufzeichnung läuft..."},
    {135, "Makroaufzeichnung wurde beendet."},
    {140, "Makroaufzeichnung wurde abgebrochen."},
    {145, "Makrowiedergabe läuft..."},
    {150, "Makrowiedergabe ist beendet."},
    {155, "Der Makropuffer von 64 KB ist voll. Die Aufzeichnung wurde beendet und gespeichert."},

    {165, "OS/2 REXX Programm starten..."},
    {180, "Übernehmen"},

    // Status line help of the menu items, 2000 + item id.
    {2005, "Verbindung, Zugänge, Seitenverzeichnis, Drucken und Beenden."},
    {2010, "Verbindet Sie mit Datex-J."},
    {2015, "Beendet die Verbindung zu Datex-J."},
    {2017, "Ruft die aktuelle Informationsseite ab."},
    {2019, "Legt den Zugang fest, der mit F3 angewählt wird."},
    {2020, "Zeigt die Liste Ihrer bisherigen Verbindungen."},
    {2025, "Ausdruck einer Seite oder eines Bereiches."},
    {2030, "Drucker und Druckgröße festlegen."},
    {2035, "Speichert alle Einstellungen und beendet das Programm."},
    {2040, "Kopieren, Einfügen und Markieren."},
    {2045, "Kopiert Grafik & Text in das Clipboard."},
    {2050, "Sendet einen Text aus dem Clipboard."},
    {2055, "Markiert eine ganze Seite."},
    {2060, "Sendet eine Textdatei."},
    {2065, "Dekoderseiten laden, speichern und löschen."},
    {2070, "Lädt eine gespeicherte Dekoderseite."},
    {2075, "Speichert die Seite als Korvel-Dekoderbild."},
    {2078, "Speichert die Seite als Text, als Bitmap oder als Dekoderbild."},
    {2080, "Zeigt die verdeckten Zeichen der Seite an."},
    {2085, "Verbirgt die verdeckten Zeichen wieder."},
    {2090, "Zeigt ausgewählte Seiten zyklisch an."},
    {2092, "Schaltet auf die Darstellung mit 40 Zeichen je Zeile um."},
    {2095, "Aufzeichnung und Wiedergabe von Protokollen."},
    {2100, "Zeichnet alle nun folgenden Seiten auf."},
    {2105, "Protokollaufzeichnung ignoriert die folgenden Seiten."},
    {2110, "Protokollaufzeichnung wird beendet/gespeichert."},
    {2115, "Stellt ein Protokoll dar."},
    {2120, "Löscht ein gespeichertes Protokoll."},
    {2125, "Makros und REXX-Programme aufzeichnen und ausführen."},
    {2130, "Zeichnet Ihre folgenden Aktionen als Makro auf."},
    {2135, "Beendet die Makroaufzeichnung und speichert das Makro."},
    {2140, "Führt ein gespeichertes Makro aus."},
    {2141, "Bricht die laufende Makrowiedergabe ab."},
    {2145, "Gebühren, Modem, Passwörter und Anzeige einstellen."},
    {2150, "Gebührensätze für Telefon und Datex-J festlegen."},
    {2155, "Legt fest, was nach längerer Untätigkeit geschieht."},
    {2160, "Zugänge, Modembefehle und Schnittstelle einstellen."},
    {2162, "Kontextsensitive Passwörter verwalten."},
    {2163, "Sendet das Kontextpasswort der angezeigten Seite oder legt eines für sie an."},
    {2165, "Ikonenleiste, Statuszeile, Tastenblock und Farben einstellen."},
    {2170, "Hilfe zur Bedienung des Programms."},
    {2180, "Zeigt Angaben zu diesem Programm."},
    {2185, "Löscht eine gespeicherte Dekoderseite."},
    {2190, "Löscht ein gespeichertes Makro."},
    {2191, "PNG-Bild, das übliche Bildformat dieses Systems."},
    {2192, "ASCII Text Export."},
    {2193, "OS/2 2.x Grafikformat."},
    {2194, "Microsoft Windows(R) 3.x Grafikformat."},
    {2195, "Verwaltung Ihres Seitenverzeichnisses."},
    {2196, "Startet ein REXX-Programm."},
    {2197, "Bricht das laufende REXX-Programm ab."},
    {2200, "Seitennummer- u. Name online kopieren."},

    // Protocols and the serial port's FIFO.
    {2230, "KVD/2 Protokolle werden nicht unterstüzt !"},
    {2240, "Keine FIFO Unterstützung für ausgewählten Port verfügbar !"},
    {2250,
     "FIFO wird durch externe Protokolleinstellung des Treibers gesteuert\n"
     "Porteinstellung nicht möglich !"},
    {2260, "Das System lieferte keine Portinformation\nFIFO Einstellung nicht möglich"},
    {2270, "Ausgewählter Port konnte nicht eröffnet werden !"},

    // Shutdown.
    {2280,
     "Die Einstellungen und Zugänge konnten nicht gespeichert werden.\n"
     "Die Änderungen dieser Sitzung gehen verloren."},

    // What became of a dial, a connection and a playback.
    {2400,
     "Es ist noch kein Zugang eingerichtet.\n"
     "Legen Sie unter Optionen - Modemeinstellungen... einen Zugang an."},
    {2402, "Keine Verbindung innerhalb der Wartezeit des Zugangs: die Anwahl wurde abgebrochen."},
    {2403, "Das Modem meldet einen Fehler: die Anwahl wurde abgebrochen."},
    {2404, "Die Verbindung wurde getrennt."},
    {2405, "Die Wiedergabe des Protokolls ist beendet."},
    {2406, "Die Verbindung ist hergestellt."},
};

}  // namespace

// The array converts to a span that takes its length from the array type, so a row added to or
// removed from the table needs no count changed here. Nothing is copied: the span points into the
// table itself, which has static storage duration, so callers may keep the span or a pointer to an
// entry until the program ends. The entries are const and the array's name is local to this source
// file, so callers can read the rows through the span but not alter them. Rows come in table
// order, ascending by number, with gaps between numbers, so a row's index is not its message
// number: index 0 holds message 5.
std::span<const MessageEntry> KvdMessages() { return kKvdMessages; }

}  // namespace kvd
