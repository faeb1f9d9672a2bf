/*
 * Converts an access between its stored record and the texts, flags and numbers of the notebook
 * pages. PagesFromRecord cuts most texts to their input limits and fits the port values to the
 * choice lists; RecordFromPages cuts and clamps again before storing. Apart from the passwords,
 * what a page holds is written back even if the user changed nothing, so a value replaced by a
 * list entry on the way in is stored as that entry.
 */
#include "settings/AccessPages.h"

namespace kvd {

namespace {

constexpr std::string_view kNetworkPrefix = "tcp:";

template <size_t N>
std::string Shown(const char (&field)[N], size_t limit)
{
    return CutToCharacters(std::string(FieldText(field)), limit);
}

// A typed password replaces the stored one; the field shown unchanged keeps it.
template <size_t N>
void TakePassword(char (&field)[N], const std::string& shown)
{
    // The cut to 99 characters before this comparison leaves a 97-character hash whole, so an
    // untouched hash still compares equal and is not rewritten.
    if (shown != FieldText(field)) SetField(field, shown);
}

uint16_t Number(int value, int largest)
{
    // The range is applied before the cast, since -1 cast directly would become 65535. With
    // largest 99, -5 gives 0 and 150 gives 99.
    return static_cast<uint16_t>(value < 0 ? 0 : value > largest ? largest : value);
}

}  // namespace

std::string CutToCharacters(const std::string& text, size_t n)
{
    size_t at = 0;
    for (size_t count = 0; at < text.size() && count < n; ++count) {
        // One step takes a first byte and the continuation bytes (10xxxxxx) behind it. "Büro" with
        // n = 2 stops at byte 3, after both bytes of the "ü".
        ++at;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
    }
    return text.substr(0, at);
}

std::string ShownChoice(const std::vector<std::string>& entries, const std::string& value)
{
    if (entries.empty()) return value;
    // Equality is tried over the whole list first, so "1200" is not taken for an earlier "12000".
    for (const std::string& e : entries)
        if (e == value) return e;
    for (const std::string& e : entries)
        if (e.starts_with(value)) return e;
    return entries.front();
}

std::string ShownPort(const std::vector<std::string>& ports, const std::string& value)
{
    // Tested before the list, where a network port without an entry of its own would turn into the
    // first port.
    if (value.starts_with(kNetworkPrefix)) return CutToCharacters(value, LIMIT_PORT);
    return ShownChoice(ports, value);
}

AccessPages PagesFromRecord(const ZugangRecord& r, const PortChoiceLists& lists)
{
    AccessPages p;
    p.usagePassword = std::string(FieldText(r.usagePassword));
    p.changePassword = std::string(FieldText(r.changePassword));
    p.anschlussKennung = Shown(r.anschlussKennung, LIMIT_ANSCHLUSS);
    p.teilnehmerNummer = Shown(r.teilnehmerNummer, LIMIT_TEILNEHMER);
    p.mitbenutzerNummer = Shown(r.mitbenutzerNummer, LIMIT_MITBENUTZER);
    p.kennwort = Shown(r.kennwort, LIMIT_KENNWORT);
    p.folgeKommando = Shown(r.folgeKommando, LIMIT_FOLGEKOMMANDO);
    p.quickLogin = r.quickLogin != 0;
    p.resetCommand = Shown(r.resetCommand, LIMIT_COMMAND);
    p.initCommand = Shown(r.initCommand, LIMIT_COMMAND);
    p.dialCommand = Shown(r.dialCommand, LIMIT_COMMAND);
    p.hangupCommand = Shown(r.hangupCommand, LIMIT_COMMAND);
    p.connectAnswer = Shown(r.connectAnswer, LIMIT_CONNECT);
    p.modemErrors = Shown(r.modemErrors, LIMIT_COMMAND);
    p.crFlag = r.crFlag != 0;
    p.lfFlag = r.lfFlag != 0;
    // Numbers are shown as stored; their upper limits apply only in RecordFromPages.
    p.commandPause = r.commandPause;
    p.portName = ShownPort(lists.ports, std::string(FieldText(r.portName)));
    p.baudRate = ShownChoice(lists.speeds, std::string(FieldText(r.baudRate)));
    p.dialFormat = ShownChoice(lists.formats, std::string(FieldText(r.dialFormat)));
    p.sendFormat = ShownChoice(lists.formats, std::string(FieldText(r.sendFormat)));
    p.dcdFlag = r.dcdFlag != 0;
    p.timeout = r.timeout;
    p.dialAttempts = r.dialAttempts;
    return p;
}

// Writes into the existing record, so whatever it holds beyond the fields named here stays as it
// was.
void RecordFromPages(const AccessPages& p, ZugangRecord& r)
{
    TakePassword(r.usagePassword, CutToCharacters(p.usagePassword, LIMIT_PASSWORD));
    TakePassword(r.changePassword, CutToCharacters(p.changePassword, LIMIT_PASSWORD));
    SetField(r.anschlussKennung, CutToCharacters(p.anschlussKennung, LIMIT_ANSCHLUSS));
    SetField(r.teilnehmerNummer, CutToCharacters(p.teilnehmerNummer, LIMIT_TEILNEHMER));
    SetField(r.mitbenutzerNummer, CutToCharacters(p.mitbenutzerNummer, LIMIT_MITBENUTZER));
    SetField(r.kennwort, CutToCharacters(p.kennwort, LIMIT_KENNWORT));
    SetField(r.folgeKommando, CutToCharacters(p.folgeKommando, LIMIT_FOLGEKOMMANDO));
    r.quickLogin = p.quickLogin ? 1 : 0;
    SetField(r.resetCommand, CutToCharacters(p.resetCommand, LIMIT_COMMAND));
    SetField(r.initCommand, CutToCharacters(p.initCommand, LIMIT_COMMAND));
    SetField(r.dialCommand, CutToCharacters(p.dialCommand, LIMIT_COMMAND));
    SetField(r.hangupCommand, CutToCharacters(p.hangupCommand, LIMIT_COMMAND));
    SetField(r.connectAnswer, CutToCharacters(p.connectAnswer, LIMIT_CONNECT));
    SetField(r.modemErrors, CutToCharacters(p.modemErrors, LIMIT_COMMAND));
    r.crFlag = p.crFlag ? 1 : 0;
    r.lfFlag = p.lfFlag ? 1 : 0;
    r.commandPause = Number(p.commandPause, 99);
    SetField(r.portName, CutToCharacters(p.portName, LIMIT_PORT));
    SetField(r.baudRate, CutToCharacters(p.baudRate, LIMIT_CHOICE));
    SetField(r.dialFormat, CutToCharacters(p.dialFormat, LIMIT_CHOICE));
    SetField(r.sendFormat, CutToCharacters(p.sendFormat, LIMIT_CHOICE));
    r.dcdFlag = p.dcdFlag ? 1 : 0;
    r.timeout = Number(p.timeout, 999);
    r.dialAttempts = Number(p.dialAttempts, 99);
}

}  // namespace kvd
