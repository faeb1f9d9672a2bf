// The four notebook pages of one access as the user sees and edits them:
// taken from the record when the notebook opens, given back when it closes.
// The choice lists of the Port page decide what a record's value shows as.
#pragma once

#include <string>
#include <vector>

#include "settings/ZugangRecord.h"

namespace kvd {

struct PortChoiceLists {
    std::vector<std::string> ports;
    std::vector<std::string> speeds;
    std::vector<std::string> formats;
};

struct AccessPages {
    // Passwort: the stored field as it is (a hash stays a hash) until the user types a new one.
    std::string usagePassword, changePassword;
    // Zugang
    std::string anschlussKennung, teilnehmerNummer, mitbenutzerNummer, kennwort, folgeKommando;
    bool quickLogin = false;
    // Modem
    std::string resetCommand, initCommand, dialCommand, hangupCommand, connectAnswer, modemErrors;
    bool crFlag = true, lfFlag = false;
    int commandPause = 3;
    // Port
    std::string portName, baudRate, dialFormat, sendFormat;
    bool dcdFlag = false;
    int timeout = 45, dialAttempts = 0;
};

// The input limits of the page fields, in characters.
enum AccessPageLimit : int {
    LIMIT_PASSWORD = 99,
    LIMIT_ANSCHLUSS = 12,
    LIMIT_TEILNEHMER = 20,
    LIMIT_MITBENUTZER = 4,
    LIMIT_KENNWORT = 8,
    LIMIT_FOLGEKOMMANDO = 200,
    LIMIT_COMMAND = 252,
    LIMIT_CONNECT = 99,
    LIMIT_CHOICE = 19,
    LIMIT_PORT = 99,  // device paths (/dev/serial/by-id/...) need the whole field
    LIMIT_ACCESS_NAME = 22,
};

// What a choice list shows for a stored value: the entry equal to it, else the
// first that begins with it, else the first entry; an empty list shows the value.
std::string ShownChoice(const std::vector<std::string>& entries, const std::string& value);
// The port list also keeps a typed network port ("tcp:HOST:PORT").
std::string ShownPort(const std::vector<std::string>& ports, const std::string& value);

AccessPages PagesFromRecord(const ZugangRecord& record, const PortChoiceLists& lists);
void RecordFromPages(const AccessPages& pages, ZugangRecord& record);

// Text cut to at most n characters, never inside a UTF-8 sequence.
std::string CutToCharacters(const std::string& text, size_t n);

}  // namespace kvd
