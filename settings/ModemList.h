// The modem list: known modems by name, each with a parameter file that fills
// an access's modem and port fields.
#pragma once

#include <string>
#include <vector>

#include "settings/ZugangRecord.h"

namespace kvd {

struct ModemEntry {
    std::string name;           // up to 254 characters
    std::string parameterFile;  // empty when the list names none
    std::string refusedFile;    // what the list names instead of a file in the INI folder
};

// The modems of the list file (key AllModems, else INI/ALLDEV.INI of the
// program directory), in file order; empty when the file is missing, empty or
// damaged.
std::vector<ModemEntry> LoadModemList();
std::string ModemListFile();

// The entry the list shows first: the one chosen last, else the first whose
// name begins with the access's modem name, else the first.
int PreselectedModem(const std::vector<ModemEntry>& list, std::string_view modemName, int chosenLast);

// Fills the record's modem commands and answers, port, speed, data formats,
// line ends, carrier watch and pause from section MODEM-PARA of the file;
// what the file lacks becomes empty or its default, all of it when the file
// cannot be read (it is not created by reading it).
void ReadModemParameters(const std::string& parameterFile, ZugangRecord& record);

}  // namespace kvd
