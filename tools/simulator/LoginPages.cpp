/*
 * Builds the byte streams of the login dialogue from one table of fields, which gives the boxes
 * and the cursor prompts the same positions. Each page ends with the prompt for its first field;
 * for later fields the caller sends FieldPrompt alone, and FieldEcho or FieldRubOut while the user
 * types. Nothing is remembered between calls.
 */
#include "tools/simulator/LoginPages.h"

#include "tools/simulator/PageParts.h"

namespace kvd {

namespace {

// The order must match LoginFieldIndex. The Teilnehmernummer takes 16 characters but its box shows
// 12: it covers columns 20 to 31, leaving 32 for the dash and 33 for the next box.
const LoginField kLoginFields[kLoginFieldCount] = {
    {"Anschlusskennung", 20, 22, 12, 12, false},
    {"Teilnehmernummer", 18, 20, 16, 12, false},
    {"Mitbenutzernummer", 18, 33, 4, 4, false},
    {"Kennwort", 20, 20, 8, 8, true},
};

void FieldBox(CeptPage& page, const LoginField& field)
{
    page.At(field.row, field.column).Bg(Colour::Blue).Repeat(' ', static_cast<int>(field.width));
}

}  // namespace

// The index is not checked and must lie from 0 to kLoginFieldCount - 1.
const LoginField& LoginFieldAt(int index) { return kLoginFields[index]; }

std::string KennungPage()
{
    CeptPage page = PageStart(true, "");
    // The terminal's answer tells the service what kind of decoder it talks to.
    page.FacilityRequest();
    PageTitle(page, true, 2, 2, Colour::Yellow, "Willkommen");
    page.At(6, 2).Text("Bitte geben Sie Ihre Anschlusskennung");
    page.At(7, 2).Text("ein und schließen Sie mit # ab.");
    page.At(9, 2).Fg(Colour::Cyan).Text("Gäste wählen nur #.");
    page.At(20, 3).Text("Anschlusskennung:");
    FieldBox(page, kLoginFields[kKennung]);
    PageServiceRow(page, "Eingabe mit # abschließen");
    // The prompt comes last because drawing the box and the service row has moved the cursor away
    // from the field.
    return page.Codes(FieldPrompt(kLoginFields[kKennung])).Bytes();
}

std::string TeilnehmerPage()
{
    CeptPage page = PageStart(true, "");
    PageTitle(page, true, 2, 2, Colour::Yellow, "Anmeldung");
    page.At(6, 2).Text("Bitte geben Sie Teilnehmernummer,");
    page.At(7, 2).Text("Mitbenutzernummer und persönliches");
    page.At(8, 2).Text("Kennwort ein. Jede Eingabe endet");
    page.At(9, 2).Text("mit #.");
    page.At(16, 20).Fg(Colour::Cyan).Text("Teilnehmer");
    page.At(16, 33).Fg(Colour::Cyan).Text("Mitb.");
    page.At(18, 2).Text("Teilnehmer-Nr.:");
    FieldBox(page, kLoginFields[kTeilnehmer]);
    page.At(18, 32).Text("-");
    FieldBox(page, kLoginFields[kMitbenutzer]);
    page.At(20, 2).Text("Kennwort:");
    FieldBox(page, kLoginFields[kKennwort]);
    PageServiceRow(page, "Eingabe mit # abschließen");
    return page.Codes(FieldPrompt(kLoginFields[kTeilnehmer])).Bytes();
}

std::string FieldPrompt(const LoginField& field)
{
    return CeptPage().At(field.row, field.column).CursorOn().PageEnd().Bytes();
}

// Cursor addressing resets the parallel attributes, so every echo brings the box colours again.
std::string FieldEcho(std::string_view shown)
{
    return CeptPage().Bg(Colour::Blue).Fg(Colour::White).Codes(shown).Bytes();
}

// Steps back, overwrites the character with a blank and steps back again; the blue background
// keeps the blank from leaving a hole in the box.
std::string FieldRubOut() { return CeptPage().Bg(Colour::Blue).Codes("\x08 \x08").Bytes(); }

}  // namespace kvd
