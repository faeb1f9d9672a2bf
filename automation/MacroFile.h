// The macro file ".MKO": the user's recorded actions as a stream of tokens,
// written by the recorder, read by the player and by the macro converter.
// Each token starts with its type byte and has a fixed size; text fields are
// zero-terminated in a field of fixed width. This header is all a reader of
// the format needs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kvd {

enum MacroTokenType : uint8_t {
    MACRO_END = 1,
    MACRO_TEXT = 2,           // a note; never executed
    MACRO_ACCESS = 3,         // the access the next dial token dials
    MACRO_PRINT_GRAPHIC = 7,  // option byte
    MACRO_PRINT_TEXT = 8,     // option byte
    MACRO_SAVE_TEXT = 9,
    MACRO_SAVE_OS2_BITMAP = 10,
    MACRO_SAVE_WIN_BITMAP = 11,
    MACRO_WAIT = 12,  // wait for the next page end
    MACRO_CODE = 13,  // one key code
    MACRO_DIAL = 14,
    MACRO_HANGUP = 15,
    MACRO_SAVE_PICTURE = 17,
    MACRO_CLIP_START = 18,  // column byte, row byte
    MACRO_CLIP_END = 19,
    MACRO_CLIP_DRAG = 20,  // column byte, row byte
    MACRO_LOAD_PICTURE = 21,
    MACRO_SHOW_PROTOCOL = 22,
    MACRO_COPY = 23,
    MACRO_ADVANCE_PROTOCOL = 24,
};

// Option bits of the two print tokens.
enum MacroPrintOption : uint8_t {
    MACRO_PRINT_WHOLE_PAGE = 0x01,
    MACRO_PRINT_KEEP_ASPECT = 0x02,  // graphic printing only
};

constexpr size_t kMacroFileMax = 65536;    // a file is read and recorded up to this many bytes
constexpr size_t kMacroTextField = 255;    // the file name and note fields
constexpr size_t kMacroAccessField = 256;  // the access-name field is one byte longer

enum MacroTokenShape : uint8_t { SHAPE_NONE, SHAPE_PLAIN, SHAPE_TEXT, SHAPE_BYTE, SHAPE_CELL };

struct MacroTokenSpec {
    uint8_t type;
    MacroTokenShape shape;
    uint16_t size;  // in bytes, the type byte included
};

// Every token of the format; a type not listed has no size and ends reading.
inline constexpr MacroTokenSpec kMacroTokens[] = {
    {MACRO_END, SHAPE_PLAIN, 1},
    {MACRO_TEXT, SHAPE_TEXT, 1 + kMacroTextField},
    {MACRO_ACCESS, SHAPE_TEXT, 1 + kMacroAccessField},
    {MACRO_PRINT_GRAPHIC, SHAPE_BYTE, 2},
    {MACRO_PRINT_TEXT, SHAPE_BYTE, 2},
    {MACRO_SAVE_TEXT, SHAPE_TEXT, 1 + kMacroTextField},
    {MACRO_SAVE_OS2_BITMAP, SHAPE_TEXT, 1 + kMacroTextField},
    {MACRO_SAVE_WIN_BITMAP, SHAPE_TEXT, 1 + kMacroTextField},
    {MACRO_WAIT, SHAPE_PLAIN, 1},
    {MACRO_CODE, SHAPE_BYTE, 2},
    {MACRO_DIAL, SHAPE_PLAIN, 1},
    {MACRO_HANGUP, SHAPE_PLAIN, 1},
    {MACRO_SAVE_PICTURE, SHAPE_TEXT, 1 + kMacroTextField},
    {MACRO_CLIP_START, SHAPE_CELL, 3},
    {MACRO_CLIP_END, SHAPE_PLAIN, 1},
    {MACRO_CLIP_DRAG, SHAPE_CELL, 3},
    {MACRO_LOAD_PICTURE, SHAPE_TEXT, 1 + kMacroTextField},
    {MACRO_SHOW_PROTOCOL, SHAPE_TEXT, 1 + kMacroTextField},
    {MACRO_COPY, SHAPE_PLAIN, 1},
    {MACRO_ADVANCE_PROTOCOL, SHAPE_PLAIN, 1},
};

constexpr const MacroTokenSpec* FindMacroToken(uint8_t type)
{
    for (const MacroTokenSpec& t : kMacroTokens)
        if (t.type == type) return &t;
    return nullptr;
}

// The size of a token of this type, type byte included; 0 for an unknown type.
constexpr size_t MacroTokenSize(uint8_t type)
{
    const MacroTokenSpec* t = FindMacroToken(type);
    return t ? t->size : 0;
}

// One token as read from a file.
struct MacroToken {
    uint8_t type = 0;
    size_t size = 0;
    std::string text;             // text tokens: up to the terminator or the field's end
    uint8_t byte = 0;             // option or code tokens
    uint8_t column = 0, row = 0;  // clip tokens
};

// Reads the token at pos of data[0, length); false for an unknown type or a
// token that runs past the end. Never reads outside the given bytes.
bool ReadMacroToken(const uint8_t* data, size_t length, size_t pos, MacroToken& token);

// Appends a token to a buffer of kMacroFileMax bytes holding length bytes;
// the text is cut to its field and zero-padded. False, with nothing written,
// when the token does not fit.
bool AppendMacroToken(uint8_t* buffer, size_t& length, uint8_t type, std::string_view text = {}, uint8_t first = 0,
                      uint8_t second = 0);

}  // namespace kvd
