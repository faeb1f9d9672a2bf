// Arbitrary bytes as a macro: the conversion reads only inside them and
// either refuses them or gives a whole program.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "converter/MacroConversion.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text;
    int lines = 0;
    const int result = kvd::ConvertMacro({data, size, "fuzz.cmd", "01.01.1990 um 00:00:00."}, text, lines);
    const std::string end = "/* Programmende */\r\n\r\n";
    if (result == kvd::CONVERT_OK && text.compare(text.size() - end.size(), end.size(), end) != 0) std::abort();
    return 0;
}
