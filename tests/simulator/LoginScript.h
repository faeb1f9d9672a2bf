// The terminal's side of the login dialogue: at every page end it looks where the cursor is and types the
// field that belongs there, as the terminal's login script does.
#pragma once

#include "tests/simulator/SimHarness.h"

#include <string>

namespace kvd::test {

// The bytes typed into each field, terminator included where the terminal adds one.
struct LoginKeys {
    std::string kennung = "\x1c";
    std::string teilnehmer = "123456\x1c";
    std::string mitbenutzer = "0001";
    std::string kennwort = "geheim\x1c";
};

// Runs the dialogue from the first login page on; returns what came after the Kennwort, or an empty
// text when a page did not leave the cursor where the script looks.
std::string LogIn(PeerLine& line, const LoginKeys& keys = {});
std::string ReadPage(PeerLine& line);

}  // namespace kvd::test
