// The AT command line: "AT" anywhere in the line, then commands of a letter (or "&" and a letter) and a
// number. Every line that holds "AT" is answered OK unless it dials, answers or goes back online.
#include "tools/simulator/HayesModem.h"

#include "tools/simulator/SimLog.h"

#include <cctype>

namespace kvd {

namespace {

struct CommandCursor {
    std::string_view rest;

    int Number()
    {
        int value = 0;
        while (!rest.empty() && std::isdigit(static_cast<unsigned char>(rest[0]))) {
            value = value * 10 + (rest[0] - '0');
            rest.remove_prefix(1);
        }
        return value;
    }
};

void FactoryReset(HayesModem& modem)
{
    modem.echo = true;
    modem.quiet = false;
    modem.verbose = true;
    modem.resultLevel = 4;
}

// S registers are accepted and read as 0.
void Register(HayesModem& modem, CommandCursor& cursor)
{
    cursor.Number();
    if (!cursor.rest.empty() && cursor.rest[0] == '=') {
        cursor.rest.remove_prefix(1);
        cursor.Number();
    } else if (!cursor.rest.empty() && cursor.rest[0] == '?') {
        cursor.rest.remove_prefix(1);
        modem.out += modem.verbose ? "\r\n000\r\n" : "000\r";
    }
}

// Returns false when the command ends the line without an OK.
bool Command(HayesModem& modem, char letter, CommandCursor& cursor, SimTime now)
{
    switch (letter) {
    case 'D': ModemDial(modem, cursor.rest, now); return false;
    case 'A': ModemReply(modem, ModemResult::NoCarrier); return false;
    case 'O':
        cursor.Number();
        if (modem.state == HayesModem::State::OnlineCommand && modem.session)
            ModemGoOnline(modem, now);
        else
            ModemReply(modem, ModemResult::NoCarrier);
        return false;
    case 'H':
        cursor.Number();
        ModemHangUp(modem, "ATH");
        return true;
    case 'Z':
        cursor.Number();
        ModemHangUp(modem, "ATZ");
        FactoryReset(modem);
        return true;
    case 'E': modem.echo = cursor.Number() != 0; return true;
    case 'Q': modem.quiet = cursor.Number() != 0; return true;
    case 'V': modem.verbose = cursor.Number() != 0; return true;
    case 'X': modem.resultLevel = cursor.Number(); return true;
    case 'S': Register(modem, cursor); return true;
    case '&':
        if (!cursor.rest.empty() && std::toupper(static_cast<unsigned char>(cursor.rest[0])) == 'F')
            FactoryReset(modem);
        if (!cursor.rest.empty()) cursor.rest.remove_prefix(1);
        cursor.Number();
        return true;
    case '+':
        cursor.rest = {};  // extended commands take the rest of the line
        return true;
    default: cursor.Number(); return true;
    }
}

}  // namespace

void ModemCommandLine(HayesModem& modem, std::string_view line, SimTime now)
{
    std::string upper;
    for (char c : line)
        if (c != ' ') upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const size_t at = upper.find("AT");
    if (at == std::string::npos) return;
    SimLog("modem: command \"%s\"", std::string(line).c_str());
    CommandCursor cursor{std::string_view(upper).substr(at + 2)};
    while (!cursor.rest.empty()) {
        const char letter = cursor.rest[0];
        cursor.rest.remove_prefix(1);
        if (!Command(modem, letter, cursor, now)) return;
    }
    ModemReply(modem, ModemResult::Ok);
}

}  // namespace kvd
