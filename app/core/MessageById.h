// The message box with a text from the message table, chosen by number.
#pragma once

namespace kvd {

// Returns the box's answer, or -1 when the table has no such message.
int MessageById(int messageId, int style, bool alarm);

}  // namespace kvd
