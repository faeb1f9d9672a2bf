// SKRIPTOR's message table. The trailing blanks belong to the texts.
#include "resources/MessageTable.h"

namespace kvd {

namespace {

// Texts are not unique: 3 and 5 are the same, and 2 and 9 differ only in the trailing blank. Tell
// messages apart by number, never by text.
const MessageEntry kSkriptorMessages[] = {
    {1, "Makrodatei nicht gefunden."},
    {2, "Makrodatei kann nicht beschrieben werden. "},
    {3, "Zu wenig Arbeitsspeicher. "},
    {4, "Ungültige Makrodatei. "},
    {5, "Zu wenig Arbeitsspeicher. "},
    {6, "Fehlerhafte Makro Datei. Clipping nicht korrekt. "},
    {7, "Fehlerhafter KVD_PrintGraphic Parameter. "},
    {8, "Fehlerhafter KVD_PrintText Parameter. "},
    {9, "Makrodatei kann nicht beschrieben werden."},
    {10, "Zuwenig Speicherplatz auf dem Datenträger."},
};

}  // namespace

// The view points into a constant array that lasts for the whole run.
std::span<const MessageEntry> SkriptorMessages() { return kSkriptorMessages; }

}  // namespace kvd
