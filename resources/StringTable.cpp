/*
 * Finds a fixed text by its number with a linear scan over one constant table, so ids may have
 * gaps. The texts are string literals that last for the whole run and must not be freed.
 */
#include "resources/StringTable.h"

namespace kvd {

namespace {

const StringEntry kKvdStrings[] = {
    {1, "300"},
    {2, "1200"},
    {3, "2400"},
    {4, "4800"},
    {5, "9600"},
    {6, "19200"},
    {7, "38400"},
    {8, "57600"},
    {9, "115200"},
    {kStrFormat8N1, "8,N,1"},
    {kStrFormat7E1, "7,E,1"},
    {kStrDefaultErrorAnswers, "NO_CARRIER,NO_DIALTONE,BUSY"},
    {kStrDefaultAccessName, "Gast"},
    {kStrDefaultAnschlussKennung, "#"},
    {kStrDefaultPortName, "COM1"},
    {kStrDefaultBaudRate, "2400"},
    {kStrDefaultResetCommand, "AT Z\\0D~~~"},
    // Pulse dialing of the national Datex-J dial-in number.
    {kStrDefaultDialCommand, "AT DP 01910\\0D"},
    {kStrDefaultHangupCommand, "~~~+++~~~AT H\\0D"},
    {kStrAccessMagic, "ZDAT"},
    {kStrAccessVersion, "VER20"},
};

}  // namespace

const char* KvdString(int id)
{
    // If an id stood twice, the first row would win.
    for (const StringEntry& s : kKvdStrings)
        if (s.id == id) return s.text;
    return nullptr;
}

}  // namespace kvd
