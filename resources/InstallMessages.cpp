// The installer's message table: the texts for the error numbers that the
// file and directory calls report, each stored with its leading blank.
#include "resources/MessageTable.h"

namespace kvd {

namespace {

// The numbers rise but have gaps, such as 13, 25 to 27 and 29; FindMessage returns nullptr for
// those, so a caller needs an answer of its own for them. The blanks at both ends belong to the
// strings and reach the caller untrimmed. No entry names a style, so each has style 0. Numbers 4
// and 23 say nearly the same but are separate errors.
const MessageEntry kInstallMessages[] = {
    {1, " Ungültige Funktionsnummer "},
    {2, " Keine Datei oder Verzeichnis mit diesem Namen gefunden"},
    {3, " Suchpfad nicht gefunden  "},
    {4, " Zu viele gleichzeitig geöffnete Dateien"},
    {5, " Zugriff vom Betriebsystem verweigert"},
    {6, " Ungültige Dateinumer"},
    {7, " Speicherblöcke zerstört  "},
    {8, " Nicht genügend Speicher um die geforderte Funktion durchzuführen"},
    {9, " Ungültige Speicherblockadresse"},
    {10, " Ungültige Arbeitsumgebung  "},
    {11, " Ungültiges Datenmedium"},
    {12, " Ungültiger Zugriffscode     "},
    {14, " Fehler kann nicht näher eingegrenzt werden"},
    {15, " Angegebenes Gerät nicht gefunden"},
    {16, " Aktuelles Verzeichnis kann nicht gelöscht werden"},
    {17, " Quell und Zielgerät haben unterschiedlichen Aufbau"},
    {18, " Nicht genügend freie Dateihandel"},
    {19, " Ungültiges Argument"},
    {20, " Zu viele Argumente"},
    {21, " Fehler im Dateiformat der Programmdatei"},
    {22, " Fataler Fehler auf der Festplatte, Fehlerhafte Dateiverknüpfungen"},
    {23, " Zuviele gleichzeitig geöffnete Dateien"},
    {24, " Dies ist kein Unterprocess"},
    {28, " Nicht genügend freier Speicher auf dem Zielaufwerk"},
    {30, " Dateischreiboperation auf Read-only Medium nicht möglich"},
    {33, " Fehlerhaftes Mathematisches  Argument"},
    {35, " Datei oder Pfad exisitiert bereits"},
    {37, " Funktion nicht bis zum Ende durchgeführt"},
    {39, " Funktionsaufruf ist unterbrochen worden"},
    {40, " Eingabe / Ausgabe Fehler"},
    {41, " Ungültiges Gerät oder Geräteadresse"},
    {42, " Gerät ist momentan nicht verfügbar"},
    {44, " Datei wird momentan durch anderen Prozess belegt"},
    {48, " Dateiname ist zu lang"},
};

}  // namespace

// The span refers to a constant array that lives as long as the program, so entries found in it
// may be kept. Pass this table to FindMessage explicitly, because numbers repeat between tables: 5
// is a denied access here and a file dialog title in KvdMessages.
std::span<const MessageEntry> InstallMessages() { return kInstallMessages; }

}  // namespace kvd
