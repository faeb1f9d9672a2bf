/*
 * Replaces the whole list of accesses with one record in the program's global settings, so a test
 * calls it before dialling.
 */
#include "tests/support/SimulatorAccess.h"

#include "settings/SystemSettings.h"
#include "settings/Zugaenge.h"

namespace kvd::test {

void UseSimulatorAccess(const std::string& port)
{
    Zugaenge().assign(1, ZugangRecord{});
    ZugangRecord& a = Zugaenge()[0];
    // Defaults come first; the assignments below overwrite some of them.
    MakeDefaultZugang(a);
    SetField(a.name, "Simulator");
    if (!port.empty()) SetField(a.portName, port);
    SetField(a.connectAnswer, "CONNECT");
    SetField(a.anschlussKennung, "0815#");
    SetField(a.teilnehmerNummer, "123456");
    SetField(a.mitbenutzerNummer, "0001");
    SetField(a.kennwort, "geheim");
    a.commandPause = 1;
    // Must equal the record's name above.
    Sys().defaultZugang = "Simulator";
}

}  // namespace kvd::test
