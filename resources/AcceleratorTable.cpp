#include "resources/AcceleratorTable.h"

#include "resources/CommandIds.h"

namespace kvd {

namespace {

// Ctrl+S stands twice: the first entry (take over the page) wins, so paste
// has no working accelerator.
const Accelerator kAccelerators[] = {
    {KEY_F1, MOD_NONE, CMD_HELP_OVERVIEW},
    {KEY_F3, MOD_NONE, CMD_DIAL},
    {KEY_F4, MOD_NONE, CMD_HANG_UP},
    {'S', MOD_CTRL, CMD_TAKE_OVER_PAGE},
    {'P', MOD_CTRL, CMD_CTRL_P},
    {'C', MOD_CTRL, CMD_COPY},
    {'S', MOD_CTRL, CMD_PASTE},
    {KEY_F5, MOD_NONE, CMD_REVEAL},
    {KEY_F6, MOD_NONE, CMD_BASIC_DISPLAY},
    {KEY_F7, MOD_SHIFT, CMD_RECORD_PROTOCOL},
    {KEY_F8, MOD_NONE, CMD_SEND_CONTEXT_PASSWORD},
};

}  // namespace

std::span<const Accelerator> Accelerators() { return kAccelerators; }

int AcceleratorCommand(int key, unsigned modifiers)
{
    for (const Accelerator& a : kAccelerators)
        if (a.key == key && a.modifiers == modifiers) return a.command;
    return 0;
}

}  // namespace kvd
