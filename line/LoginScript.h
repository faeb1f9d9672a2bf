// The login script: at every page end it compares the cursor with the field
// the service's login page is expected to offer next and sends that field.
#pragma once

#include <string_view>

namespace kvd {

// Cursor places of the login page's fields (row, column from 0).
struct FieldPlace {
    int row;
    int column;
};
constexpr FieldPlace kKennungPlace = {20, 22};
constexpr FieldPlace kTeilnehmerPlace = {18, 20};
constexpr FieldPlace kMitbenutzerPlace = {18, 33};
constexpr FieldPlace kKennwortPlace = {20, 20};
constexpr FieldPlace kFolgePlace = {23, 0};
constexpr std::string_view kLoginMark = "L200";

// Rewrites a login text in place: "#" the terminator key, "*" the initiator
// key, "\X" and two hexadecimal digits the byte they give.
void PrepareLoginText(char* text);

// Wipes the login data from the line's working copy once the script is past
// them or the line is closed; the next dial loads them again.
void ForgetLoginData();

// One page end with the cursor where the page left it.
void Check4AutoLogin(int row, int column);

// Whether the follow-up command names an existing file (that may be read and
// written, when asked).
bool FolgeKommandoIsFile(bool readWrite);

}  // namespace kvd
