#include "resources/AcceleratorTable.h"

namespace kvd {

namespace {

// Ctrl+S stands twice: the first entry (take over the page) wins, so paste
// has no working accelerator.
const Accelerator kAccelerators[] = {
    {KEY_F1, MOD_NONE, 94},
    {KEY_F3, MOD_NONE, 1010},
    {KEY_F4, MOD_NONE, 1015},
    {'S', MOD_CTRL, 1200},
    {'P', MOD_CTRL, 1062},
    {'C', MOD_CTRL, 1045},
    {'S', MOD_CTRL, 1050},
    {KEY_F5, MOD_NONE, 1080},
    {KEY_F6, MOD_NONE, 1085},
    {KEY_F7, MOD_SHIFT, 1100},
    {KEY_F8, MOD_NONE, 1163},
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
