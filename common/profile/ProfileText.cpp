#include "common/profile/ProfileText.h"

#include <unordered_map>

namespace kvd {

namespace {

// The first character of the line starting at lineStart, past its blanks.
size_t LineContent(const std::string& text, size_t lineStart)
{
    while (lineStart < text.size() && text[lineStart] == ' ') ++lineStart;
    return lineStart;
}

// The start of the next line that holds something: past the line end of the
// line holding pos and past any blank lines.
size_t NextLine(const std::string& text, size_t pos)
{
    while (pos < text.size() && !IsLineEnd(text[pos])) ++pos;
    while (pos < text.size() && IsLineEnd(text[pos])) ++pos;
    return pos;
}

bool StartsWith(const std::string& text, size_t pos, std::string_view prefix)
{
    return text.compare(pos, prefix.size(), prefix) == 0;
}

// True when the text's last line holds more than blanks, so that anything
// appended must start a line of its own. A created file is a single blank.
bool LastLineOpen(const std::string& text)
{
    for (size_t i = text.size(); i > 0; --i) {
        if (IsLineEnd(text[i - 1])) return false;
        if (text[i - 1] != ' ') return true;
    }
    return false;
}

}  // namespace

bool IsLineEnd(char c) { return static_cast<unsigned char>(c) < 0x20; }

size_t FindSectionHeader(const std::string& text, std::string_view section)
{
    std::string header = "[" + std::string(section) + "]";
    for (size_t line = 0; line < text.size(); line = NextLine(text, line)) {
        size_t content = LineContent(text, line);
        if (StartsWith(text, content, header)) return content;
    }
    return kNoPos;
}

size_t SectionBody(const std::string& text, size_t header) { return NextLine(text, header); }

size_t SectionEnd(const std::string& text, size_t body)
{
    for (size_t line = body; line < text.size(); line = NextLine(text, line)) {
        size_t content = LineContent(text, line);
        if (content < text.size() && text[content] == '[') return content;
    }
    return text.size();
}

size_t FindKey(const std::string& text, size_t body, std::string_view key)
{
    size_t end = SectionEnd(text, body);
    for (size_t line = body; line < end; line = NextLine(text, line)) {
        size_t content = LineContent(text, line);
        if (content < end && StartsWith(text, content, key) && content + key.size() < text.size() &&
            text[content + key.size()] == '=')
            return content;
    }
    return kNoPos;
}

std::string_view KeyValue(const std::string& text, size_t keyPos, size_t keySize)
{
    size_t start = keyPos + keySize + 1;
    size_t end = start;
    while (end < text.size() && !IsLineEnd(text[end])) ++end;
    return std::string_view(text).substr(start, end - start);
}

std::vector<std::string_view> SectionKeys(const std::string& text, size_t body)
{
    std::vector<std::string_view> keys;
    size_t end = SectionEnd(text, body);
    for (size_t line = body; line < end; line = NextLine(text, line)) {
        size_t start = LineContent(text, line);
        size_t stop = start;
        while (stop < text.size() && !IsLineEnd(text[stop]) && text[stop] != '=') ++stop;
        if (stop > start) keys.push_back(std::string_view(text).substr(start, stop - start));
    }
    return keys;
}

std::vector<SectionEntry> SectionEntries(const std::string& text, size_t body)
{
    std::vector<SectionEntry> entries;
    std::unordered_map<std::string_view, std::string_view> first;
    const size_t end = SectionEnd(text, body);
    for (size_t line = body; line < end; line = NextLine(text, line)) {
        const size_t start = LineContent(text, line);
        size_t stop = start;
        while (stop < text.size() && !IsLineEnd(text[stop]) && text[stop] != '=') ++stop;
        if (stop == start) continue;
        const std::string_view key = std::string_view(text).substr(start, stop - start);
        // As in FindKey, only a line that starts before the section's end gives a value.
        if (start < end && stop < text.size() && text[stop] == '=')
            first.try_emplace(key, KeyValue(text, start, key.size()));
        entries.push_back({key, {}});
    }
    for (SectionEntry& entry : entries)
        if (const auto found = first.find(entry.key); found != first.end()) entry.value = found->second;
    return entries;
}

void AppendSection(std::string& text, std::string_view section, std::string_view line)
{
    if (LastLineOpen(text)) text += "\r\n";
    text += "[";
    text += section;
    text += "]\r\n";
    text += line;
}

void InsertLine(std::string& text, size_t body, std::string_view line)
{
    // A header on the text's last line without a line end gets one first.
    if (body > 0 && !IsLineEnd(text[body - 1])) {
        text.insert(body, "\r\n");
        body += 2;
    }
    text.insert(body, line);
}

void RemoveLine(std::string& text, size_t pos) { text.erase(pos, NextLine(text, pos) - pos); }

void ReplaceLine(std::string& text, size_t pos, std::string_view line)
{
    text.replace(pos, NextLine(text, pos) - pos, line);
}

void RemoveSection(std::string& text, size_t header)
{
    text.erase(header, SectionEnd(text, SectionBody(text, header)) - header);
}

}  // namespace kvd
