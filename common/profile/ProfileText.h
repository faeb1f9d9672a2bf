// Searching and editing the text of a settings file: sections of key=value
// lines. A section header or a key counts only at the start of a line (after
// any blanks), so neither a key that ends in another key's name nor a "[" in
// a value is mistaken for it. Any character below 0x20 ends a line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kvd {

constexpr size_t kNoPos = std::string::npos;

bool IsLineEnd(char c);

// The "[" of the section's header line, or kNoPos.
size_t FindSectionHeader(const std::string& text, std::string_view section);
// The first line after the header line and any blank lines: the section body.
size_t SectionBody(const std::string& text, size_t header);
// The "[" of the next header line after body, or the end of the text.
size_t SectionEnd(const std::string& text, size_t body);
// The first character of the key's line in the section at body, or kNoPos.
size_t FindKey(const std::string& text, size_t body, std::string_view key);
// The value of the key line at keyPos, up to its line end.
std::string_view KeyValue(const std::string& text, size_t keyPos, size_t keySize);
// The keys of the section at body, in file order.
std::vector<std::string_view> SectionKeys(const std::string& text, size_t body);

// The keys of the section at body in file order, each with the value FindKey and KeyValue give
// it (that of its first line with "=", empty when there is none), in one pass over the section.
struct SectionEntry {
    std::string_view key;
    std::string_view value;
};
std::vector<SectionEntry> SectionEntries(const std::string& text, size_t body);

// Edits; each leaves the text a sequence of CR LF lines where it touched it.
void AppendSection(std::string& text, std::string_view section, std::string_view line);
void InsertLine(std::string& text, size_t body, std::string_view line);
// Removes the line at pos with its line end and the blank lines after it.
void RemoveLine(std::string& text, size_t pos);
// Puts line where the line at pos with its line end and blank lines was.
void ReplaceLine(std::string& text, size_t pos, std::string_view line);
void RemoveSection(std::string& text, size_t header);

}  // namespace kvd
