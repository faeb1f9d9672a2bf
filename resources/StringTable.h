// KVD's string table: fixed texts chosen by number, the speed and data-format
// lists of the access notebook and the default values of a new access.
#pragma once

#include <span>

namespace kvd {

struct StringEntry {
    int id;
    const char* text;
};

// The bit rates offered, ids 1 to 9 in rising order.
constexpr int kStrFirstBaudRate = 1;
constexpr int kStrLastBaudRate = 9;

// The data formats: 20 and 22; 21 is not in the table.
constexpr int kStrFormat8N1 = 20;
constexpr int kStrFormat7E1 = 22;

// The texts of the default access. The modem commands keep the escapes of the
// dialing procedure ("\0D", "~") as characters.
constexpr int kStrDefaultErrorAnswers = 30;
constexpr int kStrDefaultAccessName = 31;
constexpr int kStrDefaultAnschlussKennung = 32;
constexpr int kStrDefaultPortName = 33;
constexpr int kStrDefaultBaudRate = 34;
constexpr int kStrDefaultResetCommand = 35;
constexpr int kStrDefaultDialCommand = 36;
constexpr int kStrDefaultHangupCommand = 37;
constexpr int kStrAccessMagic = 38;
constexpr int kStrAccessVersion = 39;

// The text with this id, or nullptr when the table has none.
const char* KvdString(int id);

}  // namespace kvd
