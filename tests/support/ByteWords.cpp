/*
 * Scans a string of words once from left to right and appends the bytes each one stands for to a
 * single result. WordBytes tells blanks, quoted text and bare words apart, and AppendWord turns a
 * bare word into one byte. A failure travels as text through the error pointer; Words turns that
 * text into an exception, and Cept is Words with the table above it.
 */
#include "tests/support/ByteWords.h"

#include <algorithm>
#include <stdexcept>

#include "decoder/CeptCodes.h"

namespace kvd::test {

namespace {

using namespace cept;

const ByteName kCeptNames[] = {
    {"NUL", NUL}, {"APB", APB}, {"APF", APF}, {"APD", APD}, {"APU", APU}, {"CS", CS},   {"APR", APR},
    {"SO", SO},   {"SI", SI},   {"CON", CON}, {"RPT", RPT}, {"INI", INI}, {"COF", COF}, {"CAN", CAN},
    {"SS2", SS2}, {"DCT", DCT}, {"ESC", ESC}, {"TER", TER}, {"SS3", SS3}, {"APH", APH}, {"US", US},
    {"DEL", DEL}, {"FSH", FSH}, {"STD", STD}, {"EBX", EBX}, {"SBX", SBX}, {"NSZ", NSZ}, {"DBH", DBH},
    {"DBW", DBW}, {"DBS", DBS}, {"CDY", CDY}, {"SPL", SPL}, {"STL", STL}, {"CSI", CSI}, {"BBD", BBD},
    {"NBD", NBD}, {"HMS", HMS}, {"RMS", RMS}, {"NPO", NPO}, {"IPO", IPO}, {"TRB", TRB}, {"STC", STC},
};

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Appends the bytes of one word; false when it is no word.
bool AppendWord(std::string_view word, std::span<const ByteName> names, std::string& out)
{
    // Two hexadecimal digits win over the name table, so a name such as "AB" in a caller's table
    // would be out of reach. "41" gives 4 * 16 + 1 = 65.
    if (word.size() == 2 && HexDigit(word[0]) >= 0 && HexDigit(word[1]) >= 0) {
        out += char(HexDigit(word[0]) * 16 + HexDigit(word[1]));
        return true;
    }
    const auto named = std::find_if(names.begin(), names.end(), [word](const ByteName& n) { return n.name == word; });
    if (named == names.end()) return false;
    out += char(named->code);
    return true;
}

}  // namespace

std::span<const ByteName> CeptNames() { return kCeptNames; }

std::string WordBytes(std::string_view words, std::span<const ByteName> names, std::string* error)
{
    std::string out;
    size_t at = 0;
    while (at < words.size()) {
        if (IsSpace(words[at])) {
            ++at;
        } else if (words[at] == '"') {
            const size_t end = words.find('"', at + 1);
            if (end == std::string_view::npos) {
                if (error) *error = "text without its closing quote";
                return {};
            }
            out += words.substr(at + 1, end - at - 1);
            at = end + 1;
        } else {
            // A quote ends a bare word too, so US"A" is the word US followed by the text A. The
            // word holds at least one character here, which keeps the outer loop moving.
            size_t end = at;
            while (end < words.size() && !IsSpace(words[end]) && words[end] != '"') ++end;
            const std::string_view word = words.substr(at, end - at);
            if (!AppendWord(word, names, out)) {
                if (error) *error = "unknown word " + std::string(word);
                return {};
            }
            at = end;
        }
    }
    return out;
}

std::string Cept(std::string_view words) { return Words(words, CeptNames()); }

std::string Words(std::string_view words, std::span<const ByteName> names)
{
    std::string error;
    std::string bytes = WordBytes(words, names, &error);
    // The error text has to decide, not the bytes: an empty or blank string of words is valid and
    // also gives no bytes.
    if (!error.empty()) throw std::invalid_argument("bytes \"" + std::string(words) + "\": " + error);
    return bytes;
}

}  // namespace kvd::test
