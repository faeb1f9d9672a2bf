/*
 * Shows a message table text, cut to 255 characters; an unknown number sounds the alarm even if
 * the caller asked for none.
 */
#include "app/core/MessageById.h"

#include <string>

#include "common/platform/Platform.h"
#include "resources/MessageTable.h"

namespace kvd {

int MessageById(int messageId, int style, bool alarm)
{
    const char* text = KvdMessageText(messageId);
    if (!text) {
        Plat().Alarm();
        return -1;
    }
    if (alarm) Plat().Alarm();
    return Plat().MessageBox("", std::string(text).substr(0, 255), style);
}

}  // namespace kvd
