// The message tables of the three programs: German texts chosen by number.
// Each program has a table of its own; their numbers overlap.
#pragma once

#include <span>

namespace kvd {

// The message box style its callers give, in the style words of the
// program's message boxes; 0 where the callers choose the style themselves.
constexpr int kMessageStyleError = 0x40;

struct MessageEntry {
    int id;
    const char* text;
    int style = 0;
};

// The tables, ordered by number.
std::span<const MessageEntry> KvdMessages();
std::span<const MessageEntry> SkriptorMessages();
std::span<const MessageEntry> InstallMessages();

// The entry with this number, or nullptr.
const MessageEntry* FindMessage(std::span<const MessageEntry> table, int id);

// KVD's text with this number, or nullptr when the table has none.
const char* KvdMessageText(int id);

}  // namespace kvd
