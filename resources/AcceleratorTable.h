// The accelerator table of the main window (resource 1000) in a notation of
// its own: named keys and modifier bits, which the toolkit layer translates.
#pragma once

#include <span>

namespace kvd {

// A key: a letter is its upper-case character ('S'); named keys lie above.
enum AccelKey : int {
    KEY_F1 = 0x101,
    KEY_F2,
    KEY_F3,
    KEY_F4,
    KEY_F5,
    KEY_F6,
    KEY_F7,
    KEY_F8,
    KEY_F9,
    KEY_F10,
    KEY_F11,
    KEY_F12,
};

enum AccelModifier : unsigned {
    MOD_NONE = 0,
    MOD_SHIFT = 1,
    MOD_CTRL = 2,
    MOD_ALT = 4,
};

struct Accelerator {
    int key;
    unsigned modifiers;
    int command;
};

// The entries in table order.
std::span<const Accelerator> Accelerators();

// The command of the first entry for the key with exactly these modifiers, so
// that a key listed twice always gives the earlier command; 0 for none.
int AcceleratorCommand(int key, unsigned modifiers);

}  // namespace kvd
