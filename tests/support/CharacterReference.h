// What characters are, read from sources outside the program's own tables: the code tables of
// ../shared/charsets.md (the graphic sets and the letter + mark combinations) and the C
// library's converters for the host character sets (ISO 6937, DIN 66003, code page 437).
// Tests hold the program's tables against them instead of restating the tables.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

namespace kvd::test {

struct CharsetsReference {
    std::map<int, std::map<int, char32_t>> shown;  // set type (SET_…) → code 0x20..0x7F → character
    std::map<int, std::set<char32_t>> composed;    // mark 1..15 → precomposed letters with that mark
    bool Complete() const { return shown.size() == 4 && composed.size() >= 13; }
};

// charsets.md, read once; its sets and combinations stay empty when the file cannot be read.
const CharsetsReference& Charsets();

// The characters that the bytes stand for in the C library's character set (an iconv name);
// empty when they are not all characters of it.
std::u32string HostText(const char* charset, const std::string& bytes);
// The one character that the bytes stand for, or 0 when they stand for none or for more than one.
char32_t HostCharacter(const char* charset, const std::string& bytes);

// Letter with mark (1..15) as ISO 6937 writes it, mark code 0xC0 + mark before the letter; 0 when
// the pair is outside its repertoire.
char32_t Iso6937Composed(char letter, int mark);

// What a cell of code and set with mark (0 for none) shows, as charsets.md and ISO 6937 name it;
// 0 when they name nothing.
char32_t ShownCharacter(int code, int set, int mark);

}  // namespace kvd::test
