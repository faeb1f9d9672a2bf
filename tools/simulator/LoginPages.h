// The login dialogue: the page for the Anschlusskennung, the page for the other three fields, and the
// small streams that move the cursor to the next field and echo what was typed.
#pragma once

#include <string>
#include <string_view>

namespace kvd {

// A field of the login dialogue: where the cursor waits for it, how many characters it takes at most
// (a full field ends without a terminator), and how many of them its box shows.
struct LoginField {
    const char* name;
    int row;
    int column;
    size_t maxLength;
    size_t width;
    bool secret;
};

enum LoginFieldIndex { kKennung, kTeilnehmer, kMitbenutzer, kKennwort, kLoginFieldCount };

const LoginField& LoginFieldAt(int index);

std::string KennungPage();
std::string TeilnehmerPage();
// The cursor on the field, shown, and a page end, so that the terminal fills in the next field.
std::string FieldPrompt(const LoginField& field);
// Typed characters as the field box shows them.
std::string FieldEcho(std::string_view shown);
std::string FieldRubOut();

}  // namespace kvd
