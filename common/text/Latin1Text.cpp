/*
 * Converts text byte by byte between ISO 8859-1 and UTF-8, and recognises UTF-8 by its byte
 * patterns; the functions share no state.
 */
#include "common/text/Latin1Text.h"

namespace kvd {

std::string Utf8FromLatin1(const std::string& text)
{
    std::string out;
    for (unsigned char c : text) {
        if (c < 0x80) {
            out += char(c);
        } else {
            // The top two bits go into the lead byte, the low six into the second: 0xE4 becomes
            // 0xC3 0xA4.
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string Latin1FromUtf8(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out += char(c);
        } else if ((c == 0xC2 || c == 0xC3) && i + 1 < text.size()) {
            // Takes the second byte too, so 0xC3 0xA4 gives 0xE4.
            out += char(((c & 0x03) << 6) | (static_cast<unsigned char>(text[++i]) & 0x3F));
        } else if ((c & 0xC0) == 0xC0) {
            // One mark per lead byte; continuation bytes match no branch and vanish, so a
            // three-byte character leaves a single "?".
            out += '?';
        }
    }
    return out;
}

bool IsUtf8BeyondAscii(const std::string& text)
{
    bool beyond = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) continue;
        const size_t tail = c >= 0xC2 && c <= 0xDF ? 1 : c >= 0xE0 && c <= 0xEF ? 2 : c >= 0xF0 && c <= 0xF4 ? 3 : 0;
        // A sequence cut off by the end of the text fails too.
        if (tail == 0 || i + tail >= text.size()) return false;
        for (size_t k = 1; k <= tail; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += tail;
        beyond = true;
    }
    return beyond;
}

}  // namespace kvd
