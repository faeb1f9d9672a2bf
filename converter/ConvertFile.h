// Converting a macro file into a REXX program file.
#pragma once

#include <string>

namespace kvd {

// Converts macroPath into rexxPath, stamped with the given local time. 0 on
// success, else the number of the converter's message that says why. A failed
// conversion leaves no program file of its own behind and an earlier program
// of that name as it was.
int ConvertMacroFile(const std::string& macroPath, const std::string& rexxPath, long long wallClockSeconds,
                     int* lines = nullptr);

// The REXX file name for a macro: same directory and name, extension ".CMD".
std::string RexxNameFor(const std::string& macroPath);

}  // namespace kvd
