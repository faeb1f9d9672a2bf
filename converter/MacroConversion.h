// Turning a recorded macro into a REXX program that drives kvd through its
// KVD_ functions: a pure function from the macro's bytes to the program text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kvd {

// Message numbers of the converter's message table for refused macros.
enum ConversionMessage : int {
    CONVERT_OK = 0,
    CONVERT_BAD_MACRO = 4,  // not a macro, a truncated token or an unknown token
    CONVERT_BAD_CLIP = 6,
    CONVERT_BAD_PRINT_GRAPHIC = 7,
    CONVERT_BAD_PRINT_TEXT = 8,
};

struct ConversionInput {
    const uint8_t* data = nullptr;
    size_t length = 0;
    std::string rexxName;  // the program's file name, without directory
    std::string created;   // "dd.mm.yyyy um hh:mm:ss"
};

// The whole program text, lines ending in CR LF, into out; lines counts the
// lines written. CONVERT_OK, or the message that says why the macro was
// refused (out is then of no use).
int ConvertMacro(const ConversionInput& in, std::string& out, int& lines);

// The codes of a run as command text: the escapes that KVD_SendCept decodes.
std::string CodesAsText(const std::string& codes);

// The creation stamp of the header for a moment given as local time parts.
std::string CreationStamp(int day, int month, int year, int hours, int minutes, int seconds);

}  // namespace kvd
