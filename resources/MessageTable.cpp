/*
 * Looks up messages by number with a linear search in which the first match wins, and offers a
 * shortcut that yields only the text from KVD's own table.
 */
#include "resources/MessageTable.h"

namespace kvd {

const MessageEntry* FindMessage(std::span<const MessageEntry> table, int id)
{
    for (const MessageEntry& m : table)
        if (m.id == id) return &m;
    return nullptr;
}

const char* KvdMessageText(int id)
{
    const MessageEntry* m = FindMessage(KvdMessages(), id);
    // An unknown number gives no entry, so the pointer is tested before its text is read.
    return m ? m->text : nullptr;
}

}  // namespace kvd
