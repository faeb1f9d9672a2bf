/*
 * Carries out reads and writes of settings on the text that OpenProfile keeps in memory for a file
 * name. The public calls fetch that text and leave searching and splicing to the text helpers,
 * which work with byte offsets into it. A write edits a copy and swaps it in, marked as modified,
 * when the result fits the size limit; changes reach the disk when the table is flushed. String
 * and integer reads share ReadFrom, while the whole-section read walks the entries itself.
 */
#include "common/profile/ProfileFile.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string_view>
#include <vector>

#include "common/profile/ProfileTable.h"
#include "common/profile/ProfileText.h"

namespace kvd {

namespace {

constexpr size_t kSectionNameMax = 253;
constexpr size_t kLineMax = 511;  // key, "=", value and CR LF
constexpr int kIntBufferMax = 254;

// The ceiling keeps every count within the int16_t results; a negative maximum becomes 0, which
// leaves room for the closing zero alone.
size_t ClampMaximum(int maximum) { return static_cast<size_t>(std::clamp(maximum, 0, INT16_MAX)); }

void CopyBounded(std::string_view text, char* destination, size_t maximum)
{
    size_t n = std::min(text.size(), maximum);
    std::memcpy(destination, text.data(), n);
    destination[n] = '\0';
}

int16_t ListKeys(const std::string& text, size_t body, char* destination, size_t maximum)
{
    size_t used = 0;
    for (std::string_view key : SectionKeys(text, body)) {
        // A key needs its size plus a zero byte. With maximum 6, "ab" and "cd" take 3 bytes each
        // and the list ends there; the final zero goes to destination[6], the last of the maximum
        // + 1 bytes.
        if (used + key.size() + 1 > maximum) break;
        std::memcpy(destination + used, key.data(), key.size());
        used += key.size();
        destination[used++] = '\0';
    }
    destination[used] = '\0';
    return static_cast<int16_t>(used);
}

int16_t ReadFrom(const std::string& text, const char* section, const char* key, const char* def, char* destination,
                 size_t maximum)
{
    // These two checks return with destination untouched; past them it is filled, with the default
    // where nothing is found.
    if (!section && !key) return PROFILE_NO_NAMES;
    if (!section || !*section || (key && !*key)) return PROFILE_NO_SECTION;
    size_t header = FindSectionHeader(text, section);
    size_t pos = kNoPos;
    if (header != kNoPos) {
        size_t body = SectionBody(text, header);
        if (!key) return ListKeys(text, body, destination, maximum);
        pos = FindKey(text, body, key);
    }
    if (pos == kNoPos) {
        CopyBounded(def ? def : "", destination, maximum);
        return header == kNoPos ? PROFILE_NO_SECTION : PROFILE_NO_KEY;
    }
    std::string_view value = KeyValue(text, pos, std::strlen(key));
    CopyBounded(value, destination, maximum);
    // Counts the bytes copied, not the value's full length: "abcdef" with maximum 4 gives "abcd"
    // and 4.
    return static_cast<int16_t>(std::min(value.size(), maximum));
}

// Leading white space, one optional sign, decimal digits up to the first
// other character; out-of-range values are held at the integer limits.
int ParseDecimal(const char* text)
{
    while (*text == ' ' || *text == '\t') ++text;
    bool negative = *text == '-';
    if (*text == '+' || *text == '-') ++text;
    long long value = 0;
    // Holding the value at INT_MAX + 1 keeps it from overflowing however many digits follow, and
    // still lets "-2147483648" come out exactly.
    for (; *text >= '0' && *text <= '9'; ++text)
        value = std::min<long long>(value * 10 + (*text - '0'), static_cast<long long>(INT_MAX) + 1);
    if (negative) value = -value;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// A null text holds none, as key and value may be absent. IsLineEnd takes any byte below 0x20, so
// a tab is refused too.
bool HoldsLineEnd(const char* text)
{
    for (; text && *text; ++text)
        if (IsLineEnd(*text)) return true;
    return false;
}

// Writes that the file format cannot hold: they would break the line
// structure or exceed the limits the next read relies on.
bool Acceptable(const char* section, const char* key, const char* value)
{
    if (HoldsLineEnd(section) || HoldsLineEnd(key) || HoldsLineEnd(value)) return false;
    if (std::strlen(section) > kSectionNameMax) return false;
    // The 3 stands for "=", CR and LF: a key of 8 bytes may have a value of 500, which makes 511,
    // but not 501.
    return !key || !value || std::strlen(key) + std::strlen(value) + 3 <= kLineMax;
}

std::string Line(const char* key, const char* value) { return std::string(key) + "=" + value + "\r\n"; }

// A missing section or key is no failure: ProfileWriteString still returns PROFILE_OK.
void DeleteKey(std::string& text, const char* section, const char* key)
{
    size_t header = FindSectionHeader(text, section);
    if (header == kNoPos) return;
    size_t pos = FindKey(text, SectionBody(text, header), key);
    if (pos != kNoPos) RemoveLine(text, pos);
}

void SetKey(std::string& text, const char* section, const char* key, const char* value)
{
    size_t header = FindSectionHeader(text, section);
    if (header == kNoPos) {
        AppendSection(text, section, Line(key, value));
        return;
    }
    size_t pos = FindKey(text, SectionBody(text, header), key);
    if (pos != kNoPos && !*value) {
        ReplaceLine(text, pos, Line(key, value));
        return;
    }
    // The old line lies after the header, so removing it leaves that offset valid. Setting b to 3
    // where a=1 and b=2 stand in this order gives b=3, then a=1.
    if (pos != kNoPos) RemoveLine(text, pos);
    InsertLine(text, SectionBody(text, header), Line(key, value));
}

void Edit(std::string& text, const char* section, const char* key, const char* value)
{
    if (!key) {
        size_t header = FindSectionHeader(text, section);
        if (header != kNoPos) RemoveSection(text, header);
    } else if (!value) {
        DeleteKey(text, section, key);
    } else {
        SetKey(text, section, key, value);
    }
}

}  // namespace

int16_t ProfileReadString(const char* section, const char* key, const char* def, char* destination, int maximum,
                          const char* fileName)
{
    // The table owns the file; the pointer holds until ProfileFlushAll frees the slot, so it must
    // not be kept beyond the call.
    CachedProfile* file = OpenProfile(fileName);
    if (!file) return 0;
    return ReadFrom(file->text, section, key, def, destination, ClampMaximum(maximum));
}

int ProfileReadInt(const char* section, const char* key, int def, const char* fileName)
{
    CachedProfile* file = OpenProfile(fileName);
    if (!file) return def;
    char buffer[kIntBufferMax + 2] = {};
    // A value that is present but empty returns 0, not a negative code, and goes on to
    // ParseDecimal.
    if (ReadFrom(file->text, section, key, "", buffer, kIntBufferMax) < 0) return def;
    return ParseDecimal(buffer);
}

int16_t ProfileWriteString(const char* section, const char* key, const char* value, const char* fileName)
{
    CachedProfile* file = OpenProfile(fileName);
    if (!file) return 0;
    if (!section && !key) return PROFILE_NO_NAMES;
    if (!section || !*section || (key && !*key)) return PROFILE_NO_SECTION;
    if (!Acceptable(section, key, value)) return PROFILE_REFUSED;
    // Without the copy, an edit refused for its size would already have changed the cached text.
    std::string edited = file->text;
    Edit(edited, section, key, value);
    if (edited.size() > kProfileTextMax) return PROFILE_REFUSED;
    file->text = std::move(edited);
    file->modified = true;
    return PROFILE_OK;
}

std::string ProfileReadText(const char* section, const char* key, const char* def, int maximum,
                            const std::string& fileName)
{
    // One byte more for the closing zero. The zero fill makes the result empty, not def, when the
    // file cannot be opened.
    std::vector<char> buffer(ClampMaximum(maximum) + 1, '\0');
    ProfileReadString(section, key, def, buffer.data(), maximum, fileName.c_str());
    return buffer.data();
}

std::vector<std::pair<std::string, std::string>> ProfileReadSection(const char* section, int maximum,
                                                                    const std::string& fileName)
{
    std::vector<std::pair<std::string, std::string>> entries;
    CachedProfile* file = OpenProfile(fileName.c_str());
    if (!file || !section || !*section) return entries;
    const size_t header = FindSectionHeader(file->text, section);
    if (header == kNoPos) return entries;
    // The entries are views into the cached text; emplace_back copies them into strings, so the
    // result outlives later edits.
    for (const SectionEntry& entry : SectionEntries(file->text, SectionBody(file->text, header)))
        entries.emplace_back(entry.key, entry.value.substr(0, ClampMaximum(maximum)));
    return entries;
}

}  // namespace kvd
