// Context passwords: texts the program sends by itself when a given page of a
// given provider shows its input cursor at a given place. The table lives in
// memory from start-up; its file holds the entries back to back with each
// password text scrambled.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kvd {

constexpr size_t kKontextPswSize = 518;
constexpr int kMaxKontextPsw = 1000;  // a damaged NumKontextPsw cannot make the table larger
constexpr const char* kDefaultKontextPswName = "KeinPsw";

struct KontextPsw {
    char name[128];      // empty: a free entry
    char password[128];  // sent with the command-text escapes
    uint16_t row;        // cursor place (from 0) at which the text is due
    uint16_t column;
    uint16_t autoSend;   // 1: sent without asking
    char provider[128];  // as taken from the page's header row, ISO 8859-1
    char page[128];      // as taken from the page's bottom row, with its last character
};

std::vector<KontextPsw>& KontextPasswords();

void EncodeKontextPsw(const KontextPsw& entry, uint8_t* bytes);  // kKontextPswSize bytes
void DecodeKontextPsw(const uint8_t* bytes, KontextPsw& entry);
KontextPsw DefaultKontextPsw();

// The table's size; a missing file gets the default entry and is written.
int LoadContextPasswords();
// The table's size, or 0 when it is empty or there is no file name to write.
int SaveContextPasswords();

// The first entry due at this cursor place of the page with this provider
// name and page number; an automatic check takes only entries that send by
// themselves. -1 when none.
int MatchContextPassword(int row, int column, std::string_view provider, std::string_view page, bool automatic);
int FirstFreeContextPassword();
// "PSW%02d": the name of an entry given none.
std::string AutomaticContextPswName(int index);
// A password whose scrambled form holds a zero byte would be cut short when
// read back; such a text cannot be stored.
bool ContextPasswordStorable(std::string_view text);

}  // namespace kvd
