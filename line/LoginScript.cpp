/*
 * Fills in the service's login pages step by step. Check4AutoLogin() takes a cursor position and
 * runs the function for loginStep, which moves the step on and, if the cursor stands at the field
 * it expects, sends that field of the line's access record. A position it does not expect is
 * passed on to the decoder as an event. Login data go out only while loginAllowed is above 0, and
 * are wiped from the working copy after the Kennwort step.
 */
#include "line/LoginScript.h"

#include <unistd.h>
#include <cstring>
#include <string>

#include "common/platform/Platform.h"
#include "decoder/DecoderEvents.h"
#include "decoder/PageDump.h"
#include "line/DialState.h"
#include "line/LinePort.h"
#include "line/ModemString.h"
#include "line/SendCode.h"
#include "settings/SecretMemory.h"

namespace kvd {

namespace {

constexpr char kTerminatorText = '#';

bool At(FieldPlace place, int row, int column) { return place.row == row && place.column == column; }

void PassOn(int row, int column) { PostDecoderEvent(DEC_MSG_DCT, CursorParam(row, column)); }

void LoginEnds(int row, int column)
{
    PassOn(row, column);
    PostDecoderEvent(DEC_MSG_LOGEND);
}

bool LoginAllowedNow() { return Dialing().loginAllowed > 0; }

template <size_t N>
void SendField(char (&field)[N])
{
    if (!LoginAllowedNow() || field[0] == 0) return;
    // Converts the field in place, so the working copy holds the key codes afterwards.
    PrepareLoginText(field);
    SendSecretText(FieldText(field));
}

// A number field that is not full gets the terminator key after it.
template <size_t N>
void AppendTerminator(char (&field)[N], size_t fullLength)
{
    const std::string_view text = FieldText(field);
    // A subscriber number of 12 characters gets '#', one of 16 does not. An empty field becomes
    // "#", so SendField() still sends the terminator key. The last test leaves room for the ending
    // zero.
    if (text.size() < fullLength && text.find(kTerminatorText) == std::string_view::npos && text.size() + 1 < N)
        field[text.size()] = kTerminatorText;
}

void StepKennung(int row, int column)
{
    PostDecoderEvent(DEC_MSG_LOGSTART);
    Dialing().loginStep = 2;
    if (At(kKennungPlace, row, column))
        SendField(Line().access.anschlussKennung);
    else
        PassOn(row, column);
}

void StepTeilnehmer(int row, int column)
{
    ZugangRecord& a = Line().access;
    // Still at the Kennung field with quick login on: the Kennung is sent and the step stays 2, so
    // the next position is tried here again.
    if (a.quickLogin && At(kKennungPlace, row, column)) {
        Dialing().loginStep = 2;
        SendField(a.anschlussKennung);
        return;
    }
    Dialing().loginStep = 3;
    if (!At(kTeilnehmerPlace, row, column)) return PassOn(row, column);
    // Must come before SendField(), which turns the '#' into the key code 0x1C.
    AppendTerminator(a.teilnehmerNummer, 16);
    SendField(a.teilnehmerNummer);
}

void StepMitbenutzer(int row, int column)
{
    ZugangRecord& a = Line().access;
    Dialing().loginStep = 4;
    if (!At(kMitbenutzerPlace, row, column)) return PassOn(row, column);
    AppendTerminator(a.mitbenutzerNummer, 4);
    SendField(a.mitbenutzerNummer);
}

void StepKennwort(int row, int column)
{
    ZugangRecord& a = Line().access;
    Dialing().loginStep = 5;
    if (!At(kKennwortPlace, row, column)) {
        // The login data are wiped here too, as no later step needs them.
        ForgetLoginData();
        return PassOn(row, column);
    }
    AppendTerminator(a.kennwort, 8);
    SendField(a.kennwort);
    ForgetLoginData();
}

std::string LoginMarkOfPage()
{
    const std::string top = PageTextRow(0);
    return top.size() >= 40 ? top.substr(36, 4) : std::string();
}

void StepFolgeKommando(int row, int column)
{
    Dialing().loginStep = 6;
    const std::string_view folge = FieldText(Line().access.folgeKommando);
    if (!At(kFolgePlace, row, column)) return PassOn(row, column);
    // Without the mark on the page the command is sent as text at once; with it, a command that
    // names an existing file is not sent and ends the login.
    if (LoginMarkOfPage() != kLoginMark && LoginAllowedNow()) {
        SendText(folge);
    } else if (!folge.empty() && LoginAllowedNow()) {
        if (FolgeKommandoIsFile(false)) {
            Dialing().loginStep = 7;
            // LoginEnds() passes the position on itself, so returning here keeps it from being
            // posted twice.
            return LoginEnds(row, column);
        }
        SendText(folge);
    }
    PassOn(row, column);
}

}  // namespace

void ForgetLoginData()
{
    ZugangRecord& a = Line().access;
    WipeSecret(a.anschlussKennung);
    WipeSecret(a.teilnehmerNummer);
    WipeSecret(a.mitbenutzerNummer);
    WipeSecret(a.kennwort);
}

// Works in place: '#' and '*' become one byte each and a \X escape shrinks from four characters to
// one, so the output can't overtake the input. An incomplete or invalid escape is copied as it
// stands.
void PrepareLoginText(char* text)
{
    char* out = text;
    for (const char* in = text; *in;) {
        if (*in == '#') {
            *out++ = 0x1C;
            ++in;
        } else if (*in == '*') {
            *out++ = 0x13;
            ++in;
        } else if (in[0] == '\\' && in[1] == 'X' && in[2] && in[3] && HexPair(in[2], in[3]) >= 0) {
            *out++ = static_cast<char>(HexPair(in[2], in[3]));
            in += 4;
        } else {
            *out++ = *in++;
        }
    }
    *out = 0;
}

bool FolgeKommandoIsFile(bool readWrite)
{
    const std::string path(FieldText(Line().access.folgeKommando));
    // F_OK asks just whether the file exists; readWrite also demands the right to read and write
    // it.
    return !path.empty() && access(path.c_str(), readWrite ? (R_OK | W_OK) : F_OK) == 0;
}

void Check4AutoLogin(int row, int column)
{
    switch (Dialing().loginStep) {
    case 1: StepKennung(row, column); return;
    case 2: StepTeilnehmer(row, column); return;
    case 3: StepMitbenutzer(row, column); return;
    case 4: StepKennwort(row, column); return;
    case 5: StepFolgeKommando(row, column); return;
    case 6:
        // The first position after the Folgekommando step ends the login, wherever the cursor
        // stands.
        LoginEnds(row, column);
        Dialing().loginStep = 0;
        return;
    default: Dialing().loginStep = 0;
    }
}

}  // namespace kvd
