/*
 * Converts between macro tokens in memory and their bytes, both ways steered by the spec that
 * FindMacroToken gives for the type byte. A reader moves on by the size put in the token; a writer
 * finds length already moved past the new token.
 */
#include "automation/MacroFile.h"

#include <algorithm>
#include <cstring>

namespace kvd {

bool ReadMacroToken(const uint8_t* data, size_t length, size_t pos, MacroToken& token)
{
    if (pos >= length) return false;
    const MacroTokenSpec* spec = FindMacroToken(data[pos]);
    // pos is below length here, so the subtraction cannot wrap, as pos + size might.
    if (!spec || spec->size > length - pos) return false;
    token = MacroToken{};
    token.type = spec->type;
    token.size = spec->size;
    const uint8_t* fields = data + pos + 1;
    switch (spec->shape) {
    case SHAPE_TEXT: {
        const size_t width = spec->size - 1u;
        const void* end = std::memchr(fields, 0, width);
        token.text.assign(reinterpret_cast<const char*>(fields),
                          end ? static_cast<const uint8_t*>(end) - fields : width);
        break;
    }
    case SHAPE_BYTE: token.byte = fields[0]; break;
    case SHAPE_CELL:
        token.column = fields[0];
        token.row = fields[1];
        break;
    default: break;
    }
    return true;
}

bool AppendMacroToken(uint8_t* buffer, size_t& length, uint8_t type, std::string_view text, uint8_t first,
                      uint8_t second)
{
    const MacroTokenSpec* spec = FindMacroToken(type);
    if (!spec || length > kMacroFileMax || spec->size > kMacroFileMax - length) return false;
    uint8_t* token = buffer + length;
    // Clearing the whole token first supplies the padding and the terminator: a note of 300
    // characters is cut to 254, and byte 255 of the token stays zero.
    std::memset(token, 0, spec->size);
    token[0] = type;
    switch (spec->shape) {
    case SHAPE_TEXT: {
        // The last byte of the field stays the terminator.
        const size_t n = std::min<size_t>(text.size(), spec->size - 2u);
        std::memcpy(token + 1, text.data(), n);
        break;
    }
    case SHAPE_BYTE: token[1] = first; break;
    case SHAPE_CELL:
        token[1] = first;
        token[2] = second;
        break;
    default: break;
    }
    length += spec->size;
    return true;
}

}  // namespace kvd
